#include "guiTypeToggle.h"

#include <utility>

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
    renderText();
}

void guiTypeToggle::afterValuesLoaded() {
    notify();
}
