#include "guiTypeFileLister.h"

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofMath.h"
#include "ofUtils.h"

#include <algorithm>
#include <cmath>

void guiTypeFileLister::setup(std::string name, fileListModel* model, float w, float h) {
    this->model = model;
    this->name = name;
    deriveXmlName();
    updateText();
    setDimensions(w, h);
    // Frames keep their look while the element is pressed.
    outlineColor.selected = outlineColor.normal;
}

void guiTypeFileLister::updateFromMouse(float x, float y, bool firstHit, bool relative) {
    if (firstHit && x < hitArea.x + barWidth) draggingBar = true;
    if (state != 1) return;
    if (draggingBar) {
        scrollTo(y, relative && !firstHit);
        return;
    }
    if (firstHit && x > hitArea.x + barWidth) pressRow(y);
}

// A press or an absolute drag maps the pointer's height over the part of the bar that the
// pointer can reach to the scroll range; a relative drag moves the scroll position by the same
// share of that part.
void guiTypeFileLister::scrollTo(float y, bool relative) {
    float share = shareOfReach(relative ? y : y - hitArea.y);
    scroll = ofClamp(relative ? scroll + share : share, 0, 1);
}

// The panel may hang below the window, and the pointer stops at its lowest row: the bar ends
// there, so that the end of the list stays within reach.
float guiTypeFileLister::reachableBarHeight() const {
    return std::min(hitArea.height, lowestWindowRow - hitArea.y);
}

// The part of the bar that the window shows: it reaches the lower edge of the window's lowest
// row, one pixel below where the pointer stops.
float guiTypeFileLister::shownBarHeight() const {
    return std::min(hitArea.height, lowestWindowRow + 1 - hitArea.y);
}

float guiTypeFileLister::shareOfReach(float offset) const {
    float reach = reachableBarHeight();
    // At most the bar's top row lies in the window: it stands for the whole range.
    if (reach <= 0) return offset < 0 ? 0 : 1;
    return offset / reach;
}

// Where the lister lies in the window shows only in the transformation it is drawn with: the
// panel and its pages place elements by translation alone, in window pixels.
void guiTypeFileLister::findLowestWindowRow() {
    int windowHeight = ofGetHeight();
    if (windowHeight <= 0) {
        lowestWindowRow = std::numeric_limits<float>::infinity();
        return;
    }
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    lowestWindowRow = static_cast<float>(windowHeight - 1) - modelview[13];
}

// Rows below the window count as not shown, so that a drawing never claims entries that the
// operator cannot see; a row counts while the top of its press band is in the window.
int guiTypeFileLister::rowsAboveWindowBottom(float listTop, float rowHeight) const {
    float rows = std::floor((lowestWindowRow - listTop) / rowHeight) + 1;
    return static_cast<int>(std::clamp(rows, 0.0f, static_cast<float>(model->entries.size())));
}

// Rows map through the last drawing, so a press picks what the operator saw.
void guiTypeFileLister::pressRow(float y) {
    int shownRows = endShown - firstShown;
    if (!model || model->entries.empty() || shownRows <= 0) return;

    float f = ofClamp((y - hitArea.y) / (lineHeight * shownRows), 0, 1);
    int row = std::min(firstShown + static_cast<int>(f * shownRows), endShown - 1);

    int now = ofGetElapsedTimeMillis();
    if (row == lastClickedIndex && now - lastClickMs < doubleClickMs) {
        selectedIndex = row;
        model->select(row);
        notify();
    }
    lastClickedIndex = row;
    lastClickMs = ofGetElapsedTimeMillis();  // the interval starts after the listeners ran
}

void guiTypeFileLister::release() {
    guiBaseObject::release();
    draggingBar = false;
}

void guiTypeFileLister::notify() {
    guiCallbackData data(name, xmlName);
    data.values.resize(3);
    data.values[0].type = guiEventValue::TYPE_INT;
    data.values[0].intValue = selectedIndex;
    data.values[1].type = guiEventValue::TYPE_STRING;
    data.values[1].stringValue = model ? model->getSelectedPath() : "";
    data.values[2].type = guiEventValue::TYPE_STRING;
    data.values[2].stringValue = model ? model->getSelectedName() : "";
    ofNotifyEvent(changeEvent, data, this);
}

void guiTypeFileLister::render() {
    findLowestWindowRow();
    ofPushStyle();
    glPushMatrix();

    ofFill();
    glColor4fv(backgroundColor.getColorF());
    ofRect(boundingBox.x, boundingBox.y, boundingBox.width, boundingBox.height);

    glColor4fv(textColor.getColorF());
    renderText();

    ofFill();
    glColor4fv(foregroundColor.getColorF());
    drawKnob();

    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(boundingBox.x, boundingBox.y, boundingBox.width, boundingBox.height);
    ofRect(hitArea.x, hitArea.y, barWidth, hitArea.height);

    glColor4fv(textColor.getColorF());
    if (model) {
        drawList(hitArea.x + barWidth + 5, hitArea.y, boundingBox.width - (barWidth + 5),
                 boundingBox.height);
    }

    glPopMatrix();
    ofPopStyle();
}

// The knob travels over the reachable part of the bar, as the pointer does, and stays inside
// the part of the bar that the window shows: where fewer rows than the knob's show, it fills
// them, and where none shows it is not drawn, so it never lies over the label above the bar.
void guiTypeFileLister::drawKnob() {
    const float knobHeight = 5;
    float shown = shownBarHeight();
    if (shown <= 0) return;
    float travel = std::max(0.0f, reachableBarHeight() - knobHeight);
    ofRect(hitArea.x, hitArea.y + travel * scroll, barWidth, std::min(knobHeight, shown));
}

void guiTypeFileLister::drawList(float x, float y, float w, float h) {
    int count = model ? static_cast<int>(model->entries.size()) : 0;
    if (count == 0) return;

    float charWidth = std::max(5.0f, textRenderer.stringWidth("abcdefg") / 7);
    float rowHeight = std::max(static_cast<float>(lineHeight), textRenderer.getLineHeight() + 2);
    lineHeight = static_cast<int>(rowHeight);

    ofPushStyle();
    firstShown = static_cast<int>((count - 1) * scroll);
    endShown = std::min({count, firstShown + static_cast<int>(h / rowHeight - 1),
                         firstShown + rowsAboveWindowBottom(y, rowHeight)});
    for (int i = firstShown; i < endShown; i++) {
        float baseline = y + (i - firstShown + 1) * rowHeight;
        float rowTop = baseline + 4 - rowHeight;
        if (i == selectedIndex) {
            ofPushStyle();
            ofFill();
            glColor4fv(foregroundColor.getSelectedColorF());
            ofRect(x, rowTop, w - 5, rowHeight);
            ofPopStyle();
        } else if (i == lastClickedIndex) {
            ofPushStyle();
            ofNoFill();
            glColor4fv(outlineColor.getColorF());
            ofRect(x, rowTop, w - 2, rowHeight);
            ofPopStyle();
        }
        glColor4fv(textColor.getColorF());
        textRenderer.drawString(fittedName(i, w, charWidth), x, baseline);
    }
    ofPopStyle();
}

// A name wider than the list keeps only the whole characters that fit, with no mark of the cut.
// A newline in a name would draw the rest over the next row: it shows as a blank.
std::string guiTypeFileLister::fittedName(int i, float w, float charWidth) const {
    std::string text = model->getName(i);
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() * charWidth > w) text.resize(std::max(0, static_cast<int>(w / charWidth)));
    return text;
}
