#include "guiTypeToggle.h"

#include "ofGraphics.h"

#include <utility>

namespace {
// The inner box stands this far in from each side of the hit area.
const float INNER_INSET = 3;
}  // namespace

void guiTypeToggle::setup(std::string toggleName, bool startValue) {
    value.addBoolValue(startValue);
    name = std::move(toggleName);
}

void guiTypeToggle::updateFromMouse(float, float, bool firstHit, bool) {
    // Only the press flips it; the drags that follow must not flip it back and forth.
    if (!firstHit || state != 1) return;
    value.setValue(value.getIntValue(0) == 0 ? 1.0f : 0.0f, 0);
    notify();
}

void guiTypeToggle::notify() {
    notifyFloat(value.getIntValue(0));
}

void guiTypeToggle::render() {
    ofPushStyle();
    glPushMatrix();
    renderText();
    fillHitArea(backgroundColor);
    frameHitArea(outlineColor);
    if (value.getIntValue(0) == 1) {
        ofFill();
    } else {
        ofNoFill();
    }
    glColor4fv(foregroundColor.getColorF());
    ofRect(hitArea.x + INNER_INSET, hitArea.y + INNER_INSET, hitArea.width - 2 * INNER_INSET,
           hitArea.height - 2 * INNER_INSET);
    glPopMatrix();
    ofPopStyle();
}

void guiTypeToggle::afterValuesLoaded() {
    notify();
}
