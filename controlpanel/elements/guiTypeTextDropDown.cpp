#include "guiTypeTextDropDown.h"

#include "ofGraphics.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

int guiTypeTextDropDown::rowHeight = 15;

namespace {
// Rows are never lower than this, whatever the label's height.
const int MIN_ROW_HEIGHT = 15;
// Room right of the widest option's text.
const int TEXT_MARGIN = 5;
// An option's text starts this far right of the row's left edge, its baseline this far up
// from the row's bottom.
const float TEXT_X = 2;
const float TEXT_RAISE = 4;

// Without options any index up to the largest 32-bit count is in range, so a loaded one may
// lie beyond what an int holds: it is held at the largest int.
int toReportedIndex(float index) {
    return static_cast<int>(std::min<double>(index, std::numeric_limits<int>::max()));
}

bool isInRow(float dx, float dy, float top, float width, float height) {
    return dx >= 0 && dx <= width && dy >= top && dy <= top + height;
}
}  // namespace

guiTypeTextDropDown::guiTypeTextDropDown() : isOpen(false) {}

void guiTypeTextDropDown::setup(std::string dropDownName, int defaultIndex,
                                std::vector<std::string> choices) {
    options = std::move(choices);
    // The count is unsigned: no options give the largest 32-bit count as the maximum.
    uint32_t lastIndex = static_cast<uint32_t>(options.size()) - 1;
    value.addValue(static_cast<float>(defaultIndex), 0, static_cast<float>(lastIndex));
    name = std::move(dropDownName);
    deriveXmlName();
    updateRowHeight();
    isOpen = false;
    setHeight(static_cast<float>(rowHeight));
}

void guiTypeTextDropDown::updateRowHeight() {
    float textHeight = textRenderer.getTextHeight();
    rowHeight = textHeight < MIN_ROW_HEIGHT ? MIN_ROW_HEIGHT : static_cast<int>(textHeight);
}

void guiTypeTextDropDown::setHeight(float height) {
    boundingBox.height = hitArea.height = height;
}

void guiTypeTextDropDown::update() {
    updateRowHeight();
    setHeight(static_cast<float>(rowHeight));
    int widest = 0;
    for (const std::string& option : options) {
        float width = textRenderer.getStringWidth(option);
        if (width >= widest) widest = static_cast<int>(width);
    }
    // Only ever wider, so a choice never makes the column jump back.
    boundingBox.width =
        std::max(boundingBox.width, static_cast<float>(rowHeight + widest + TEXT_MARGIN));
    hitArea = boundingBox;
    updateText();
    if (isOpen) {
        setHeight(static_cast<float>(rowHeight) * options.size());
    } else {
        state = 0;
        setHeight(static_cast<float>(rowHeight));
        setNormal();
    }
}

void guiTypeTextDropDown::updateFromMouse(float x, float y, bool firstHit, bool) {
    if (!firstHit || state != 1) return;
    float dx = x - hitArea.x;
    float dy = y - hitArea.y;
    if (!isOpen) {
        if (isInRow(dx, dy, 0, boundingBox.width, rowHeight)) isOpen = true;
        return;
    }
    for (size_t i = 0; i < options.size(); i++) {
        if (!isInRow(dx, dy, static_cast<float>(rowHeight) * i, boundingBox.width, rowHeight)) {
            continue;
        }
        value.setValue(static_cast<float>(i), 0);
        isOpen = false;
        notify();
        return;
    }
}

void guiTypeTextDropDown::release() {
    if (state != 1) isOpen = false;
    state = 0;
}

bool guiTypeTextDropDown::hasChosenOption() const {
    float index = value.getIntValue(0);
    return index >= 0 && index < static_cast<float>(options.size());
}

void guiTypeTextDropDown::notify() {
    guiCallbackData data(name, xmlName);
    guiEventValue index;
    index.type = guiEventValue::TYPE_INT;
    index.intValue = toReportedIndex(value.getIntValue(0));
    data.values.push_back(index);
    if (hasChosenOption()) {
        guiEventValue text;
        text.type = guiEventValue::TYPE_STRING;
        text.stringValue = options[index.intValue];
        data.values.push_back(text);
    }
    ofNotifyEvent(changeEvent, data, this);
}

void guiTypeTextDropDown::render() {
    ofPushStyle();
    renderText();
    ofFill();
    glColor4fv(backgroundColor.getNormalColorF());
    ofRect(hitArea.x, hitArea.y, hitArea.width, hitArea.height);
    if (isOpen) {
        float chosen = value.getIntValue(0);
        for (size_t i = 0; i < options.size(); i++) {
            const float* fill = static_cast<float>(i) == chosen
                                    ? foregroundColor.getSelectedColorF()
                                    : backgroundColor.getNormalColorF();
            float top = hitArea.y + static_cast<float>(rowHeight) * i;
            drawRow(top, fill, i == 0);
            glColor4fv(textColor.getColorF());
            textRenderer.drawString(options[i], hitArea.x + TEXT_X, top + rowHeight - TEXT_RAISE);
        }
    } else {
        drawRow(hitArea.y, backgroundColor.getColorF(), true);
        glColor4fv(textColor.getColorF());
        if (hasChosenOption()) {
            textRenderer.drawString(options[static_cast<size_t>(value.getIntValue(0))],
                                    hitArea.x + TEXT_X, hitArea.y + rowHeight - TEXT_RAISE);
        }
    }
    ofPopStyle();
}

// A filled row, its frame, and the small square in its top right corner that marks the list.
void guiTypeTextDropDown::drawRow(float top, const float* fillColor, bool withCornerSquare) {
    float width = boundingBox.width;
    float height = static_cast<float>(rowHeight);
    ofFill();
    glColor4fv(fillColor);
    ofRect(hitArea.x, top, width, height);
    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(hitArea.x, top, width, height);
    if (!withCornerSquare) return;
    ofFill();
    ofRect(hitArea.x + width - height / 2, top, height / 2, height / 2);
}

void guiTypeTextDropDown::afterValuesLoaded() {
    notify();
}
