/*
 * Holds the behaviour every panel element shares: a class-wide colour scheme copied into each new
 * element, hit testing with selection colouring on press and release, label text built from the
 * stored values, and the change event. A press flows from checkHit into updateFromMouse and then
 * into each child, with the point shifted into this element's hit area; release resets state and
 * colours down the same tree. updateText rebuilds the label and then calls updateBoundingBox, so
 * hitArea.y and boundingBox.height follow the label after every update.
 */
#include "guiBaseObject.h"

#include "ofGL.h"
#include "ofGraphics.h"
#include "ofUtils.h"

#include <cctype>
#include <cmath>
#include <utility>

guiStateColor guiBaseObject::defaultForegroundColor;
guiStateColor guiBaseObject::defaultBackgroundColor;
guiStateColor guiBaseObject::defaultOutlineColor;
guiStateColor guiBaseObject::defaultTextColor;
// Set by fillDefaultColors, so only the first constructed element fills the scheme and later ones
// just copy it.
bool guiBaseObject::defaultColorsFilled = false;

namespace {
enum { DATA_FLOAT = 0, DATA_INT = 1, DATA_BOOL = 2 };
}  // namespace

void guiBaseObject::fillDefaultColors() {
    defaultForegroundColor.setNormalColor(180, 180, 180, 255);
    defaultForegroundColor.setSelectedColor(100, 140, 220, 255);
    defaultBackgroundColor.setNormalColor(12, 12, 12, 200);
    defaultBackgroundColor.setSelectedColor(12, 12, 12, 200);
    defaultOutlineColor.setNormalColor(255, 255, 255, 180);
    defaultOutlineColor.setSelectedColor(255, 255, 255, 255);
    defaultTextColor.setNormalColor(255, 255, 255, 255);
    defaultTextColor.setSelectedColor(255, 255, 255, 255);
    defaultColorsFilled = true;
}

guiBaseObject::guiBaseObject()
    : numDecimals(2),
      locked(false),
      keepColumnWidth(false),
      titleSpacing(5.0f),
      showText(true),
      readOnly(false),
      state(0),
      dataType(DATA_FLOAT) {
    // Each element copies the scheme at construction, so a default changed afterwards reaches only
    // elements built later.
    if (!defaultColorsFilled) fillDefaultColors();
    foregroundColor = defaultForegroundColor;
    backgroundColor = defaultBackgroundColor;
    outlineColor = defaultOutlineColor;
    textColor = defaultTextColor;
}

guiBaseObject::~guiBaseObject() = default;

void guiBaseObject::setXmlName(std::string newXmlName) {
    xmlName = std::move(newXmlName);
}

void guiBaseObject::setFont(ofTrueTypeFont* font) {
    textRenderer.setFont(font);
}

bool guiBaseObject::checkHit(float x, float y, bool relative) {
    // A read-only element, or a point outside the hit area, takes no press, and its children are
    // not asked either.
    if (readOnly || !isInsideHitArea(x, y)) return false;
    state = 1;
    setSelected();
    updateFromMouse(x, y, true, relative);
    // Every child is offered the press, whatever the others answer.
    for (guiBaseObject* child : children) {
        // Shifted by hitArea.x and hitArea.y, so each child sees the point relative to this
        // element's hit area.
        child->checkHit(x - hitArea.x, y - hitArea.y, relative);
    }
    return true;
}

void guiBaseObject::updateFromMouse(float, float, bool, bool) {}

void guiBaseObject::release() {
    state = 0;
    setNormal();
    for (guiBaseObject* child : children) child->release();
}

void guiBaseObject::saveSettingsAs(std::string) {}

void guiBaseObject::reloadSettings() {}

void guiBaseObject::saveSettings() {}

void guiBaseObject::loadSettings(std::string) {}

void guiBaseObject::lock() {
    locked = true;
}

void guiBaseObject::unlock() {
    locked = false;
}

void guiBaseObject::deriveXmlName() {
    xmlName = name;
    for (char& c : xmlName) {
        if (c == ' ') c = '_';
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

void guiBaseObject::setShowText(bool show) {
    showText = show;
}

void guiBaseObject::setTypeInt() {
    dataType = DATA_INT;
}

void guiBaseObject::setTypeFloat() {
    dataType = DATA_FLOAT;
}

void guiBaseObject::setTypeBool() {
    dataType = DATA_BOOL;
}

void guiBaseObject::setPosition(float x, float y) {
    // Box and hit area start at the same corner; updateBoundingBox later moves hitArea.y down
    // below the label.
    boundingBox.x = hitArea.x = x;
    boundingBox.y = hitArea.y = y;
}

void guiBaseObject::setDimensions(float width, float height) {
    boundingBox.width = hitArea.width = width;
    boundingBox.height = hitArea.height = height;
}

float guiBaseObject::getPosX() {
    return boundingBox.x;
}

float guiBaseObject::getPosY() {
    return boundingBox.y;
}

float guiBaseObject::getWidth() {
    return boundingBox.width;
}

float guiBaseObject::getHeight() {
    return boundingBox.height;
}

void guiBaseObject::update() {
    updateText();
}

void guiBaseObject::notify() {
    // Reports only the first value, as a float, whatever the data type.
    notifyFloat(value.getValue(0));
}

void guiBaseObject::setDecimalsFromRange() {
    // Computed in double. Example: min 0 and max 0.5 give a range of 0.5, under 1, so three
    // decimals; a range of 100 gives one.
    double range = std::fabs(static_cast<double>(value.getMax(0)) - value.getMin(0));
    if (range < 0.001) {
        numDecimals = 6;
    } else if (range < 0.01) {
        numDecimals = 5;
    } else if (range < 0.1) {
        numDecimals = 4;
    } else if (range < 1) {
        numDecimals = 3;
    } else if (range < 10) {
        numDecimals = 2;
    } else {
        numDecimals = 1;
    }
}

void guiBaseObject::updateText() {
    labelString = name;
    // One space-separated number per stored value follows the name, with the decimals always taken
    // from the first value's range. Example: a float "gain" holding 0.25 with range 0 to 0.5 reads
    // "gain 0.250".
    for (unsigned int i = 0; i < static_cast<unsigned int>(value.getNumValues()); i++) {
        if (dataType == DATA_FLOAT) {
            setDecimalsFromRange();
            labelString += " " + ofToString(value.getValue(i), numDecimals);
        } else if (dataType == DATA_INT) {
            labelString += " " + ofToString(value.getIntValue(i), 0);
        } else if (dataType == DATA_BOOL) {
            labelString += " " + ofToString(value.getBoolValue(i), 0);
        }
    }
    textRenderer.setText(labelString);
    updateBoundingBox();
}

void guiBaseObject::updateBoundingBox() {
    // Without a label the hit area sits at the top of the box, and boundingBox.height is left as
    // it was.
    if (!showText) {
        hitArea.y = boundingBox.y;
        return;
    }
    float textHeight = textRenderer.getTextHeight();
    // Example: text height 12, spacing 5 and hit height 10 put the hit area 17 below the box top
    // and make the box 27 tall.
    hitArea.y = boundingBox.y + textHeight + titleSpacing;
    boundingBox.height = textHeight + hitArea.height + titleSpacing;
}

void guiBaseObject::renderText() {
    if (!showText) return;
    glColor4fv(textColor.getColorF());
    // Drawn on the baseline, one line height below the box top.
    textRenderer.drawText(boundingBox.x, boundingBox.y + textRenderer.getLineHeight());
}

void guiBaseObject::render() {}

void guiBaseObject::setSelected() {
    // State 1 picks each colour's selected variant; setNormal puts back state 0.
    foregroundColor.setState(1);
    backgroundColor.setState(1);
    outlineColor.setState(1);
    textColor.setState(1);
}

void guiBaseObject::setNormal() {
    foregroundColor.setState(0);
    backgroundColor.setState(0);
    outlineColor.setState(0);
    textColor.setState(0);
}

void guiBaseObject::setForegroundColor(int r, int g, int b, int a) {
    foregroundColor.setNormalColor(r, g, b, a);
}

void guiBaseObject::setForegroundSelectedColor(int r, int g, int b, int a) {
    foregroundColor.setSelectedColor(r, g, b, a);
}

void guiBaseObject::setBackgroundColor(int r, int g, int b, int a) {
    backgroundColor.setNormalColor(r, g, b, a);
}

void guiBaseObject::setBackgroundSelectedColor(int r, int g, int b, int a) {
    backgroundColor.setSelectedColor(r, g, b, a);
}

void guiBaseObject::setOutlineColor(int r, int g, int b, int a) {
    outlineColor.setNormalColor(r, g, b, a);
}

void guiBaseObject::setOutlineSelectedColor(int r, int g, int b, int a) {
    outlineColor.setSelectedColor(r, g, b, a);
}

void guiBaseObject::setTextColor(int r, int g, int b, int a) {
    textColor.setNormalColor(r, g, b, a);
}

void guiBaseObject::setTextSelectedColor(int r, int g, int b, int a) {
    textColor.setSelectedColor(r, g, b, a);
}

bool guiBaseObject::setValue(float v, int index) {
    return value.setValue(v, static_cast<unsigned int>(index));
}

void guiBaseObject::afterValuesLoaded() {}

bool guiBaseObject::isLocked() {
    return locked;
}

bool guiBaseObject::isInsideHitArea(float x, float y) const {
    return x >= hitArea.x && x <= hitArea.x + hitArea.width && y >= hitArea.y &&
           y <= hitArea.y + hitArea.height;
}

void guiBaseObject::fillHitArea(const guiStateColor& color) {
    ofFill();
    drawHitArea(color);
}

void guiBaseObject::frameHitArea(const guiStateColor& color) {
    ofNoFill();
    drawHitArea(color);
}

void guiBaseObject::drawHitArea(const guiStateColor& color) {
    glColor4fv(color.getColorF());
    ofRect(hitArea.x, hitArea.y, hitArea.width, hitArea.height);
}

void guiBaseObject::notifyFloat(float reported) {
    // The event carries both names and a single float value, and is fired with this element as the
    // sender.
    guiCallbackData data(name, xmlName);
    guiEventValue reportedValue;
    reportedValue.type = guiEventValue::TYPE_FLOAT;
    reportedValue.floatValue = reported;
    data.values.push_back(reportedValue);
    ofNotifyEvent(changeEvent, data, this);
}
