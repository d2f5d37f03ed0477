#pragma once

#include "guiBaseObject.h"

#include <string>

// A horizontal bar over one value with a range. Reacts to the mouse only while pressed.
class guiTypeSlider : public guiBaseObject {
public:
    // The value is stored as given, not clamped into min..max.
    void setup(std::string sliderName, float startValue, float min, float max);

    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void render() override;
    void afterValuesLoaded() override;

private:
    // x is a position on the bar, or a movement when relative.
    void followPointer(float x, bool firstHit, bool relative);
};
