#include "guiTypeFileLister.h"

#include "ofMath.h"
#include "ofUtils.h"

#include <algorithm>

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

// A press or an absolute drag maps the pointer's height over the hit area to the scroll range;
// a relative drag moves the scroll position by the same share of the hit area.
void guiTypeFileLister::scrollTo(float y, bool relative) {
    float share = relative ? y / hitArea.height : (y - hitArea.y) / hitArea.height;
    scroll = ofClamp(relative ? scroll + share : share, 0, 1);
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
    lastClickMs = ofGetElapsedTimeMillis();  // after the listeners ran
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

// Drawn once the graphics layer is in.
void guiTypeFileLister::render() {}

void guiTypeFileLister::drawList(float, float, float, float) {}
