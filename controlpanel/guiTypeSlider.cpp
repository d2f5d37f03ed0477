#include "guiTypeSlider.h"

#include "ofGraphics.h"

#include <utility>

namespace {
// A relative drag across the whole bar moves the value by a fiftieth of its range.
const float RELATIVE_DRAG_GAIN = 0.02f;
}  // namespace

void guiTypeSlider::setup(std::string sliderName, float startValue, float min, float max) {
    value.addValue(startValue, min, max);
    name = std::move(sliderName);
}

void guiTypeSlider::updateFromMouse(float x, float, bool firstHit, bool relative) {
    if (state != 1) return;
    // A bar without width has no position on it: dividing by its width would give NaN.
    if (hitArea.width > 0) followPointer(x, firstHit, relative);
    // Listeners hear every press and drag, even one the store refused.
    notify();
}

void guiTypeSlider::followPointer(float x, bool firstHit, bool relative) {
    if (!relative) {
        value.setFraction((x - hitArea.x) / hitArea.width, 0);
    } else if (!firstHit) {
        value.setFraction(value.getFraction(0) + x * RELATIVE_DRAG_GAIN / hitArea.width, 0);
    }
}

void guiTypeSlider::render() {
    ofPushStyle();
    glPushMatrix();
    renderText();
    fillHitArea(backgroundColor);
    // Still filled. Not clamped: a value set up beyond its max draws past the end of the bar.
    glColor4fv(foregroundColor.getColorF());
    ofRect(hitArea.x, hitArea.y, value.getFraction(0) * hitArea.width, hitArea.height);
    frameHitArea(outlineColor);
    glPopMatrix();
    ofPopStyle();
}

void guiTypeSlider::afterValuesLoaded() {
    notify();
}
