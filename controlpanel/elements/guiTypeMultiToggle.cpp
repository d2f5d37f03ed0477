#include "guiTypeMultiToggle.h"

#include "ofGraphics.h"

#include <cstdint>
#include <utility>

namespace {
// Box i spans BOX_SIDE pixels from x 0 and from y BOX_PITCH * i of the hit area.
const float BOX_SIDE = 14;
const float BOX_PITCH = 16;
// A label's text starts this far right of its box's left edge, at this baseline below its top.
const float LABEL_X = 16;
const float LABEL_BASELINE = 12;
}  // namespace

void guiTypeMultiToggle::setup(std::string toggleName, int defaultIndex,
                               std::vector<std::string> toggleLabels) {
    labels = std::move(toggleLabels);
    // The count is unsigned: no labels give the largest 32-bit count as the maximum.
    uint32_t lastIndex = static_cast<uint32_t>(labels.size()) - 1;
    value.addValue(static_cast<float>(defaultIndex), 0, static_cast<float>(lastIndex));
    name = std::move(toggleName);
    growToFitLabels();
}

void guiTypeMultiToggle::growToFitLabels() {
    for (const std::string& label : labels) {
        float width = textRenderer.stringWidth(label) + LABEL_X;
        if (width > hitArea.width) {
            boundingBox.width += width - hitArea.width;
            hitArea.width = width;
        }
    }
    float height = 0;
    for (const std::string& label : labels) height += textRenderer.getStringHeight(label);
    if (height > hitArea.height) {
        boundingBox.height += height - hitArea.height;
        hitArea.height = height;
    }
}

void guiTypeMultiToggle::updateFromMouse(float x, float y, bool firstHit, bool) {
    if (!firstHit || state != 1) return;
    float dx = x - hitArea.x;
    float dy = y - hitArea.y;
    for (size_t i = 0; i < labels.size(); i++) {
        float top = BOX_PITCH * i;
        if (dx >= 0 && dx <= BOX_SIDE && dy >= top && dy <= top + BOX_SIDE) {
            value.setValue(static_cast<float>(i), 0);
            break;
        }
    }
    notify();
}

void guiTypeMultiToggle::notify() {
    notifyFloat(value.getIntValue(0));
}

void guiTypeMultiToggle::render() {
    ofPushStyle();
    renderText();
    fillHitArea(backgroundColor);
    // Compared as floats: a loaded index may lie far beyond what an int holds.
    float chosen = value.getIntValue(0);
    for (size_t i = 0; i < labels.size(); i++) {
        float boxX = hitArea.x;
        float boxY = hitArea.y + BOX_PITCH * i;
        if (static_cast<float>(i) == chosen) {
            ofFill();
        } else {
            ofNoFill();
        }
        glColor4fv(foregroundColor.getColorF());
        ofRect(boxX, boxY, BOX_SIDE, BOX_SIDE);
        ofNoFill();
        glColor4fv(outlineColor.getColorF());
        ofRect(boxX, boxY, BOX_SIDE, BOX_SIDE);
        glColor4fv(textColor.getColorF());
        textRenderer.drawString(labels[i], boxX + LABEL_X, boxY + LABEL_BASELINE);
    }
    ofPopStyle();
}

void guiTypeMultiToggle::afterValuesLoaded() {
    notify();
}
