#pragma once

#include "guiBaseObject.h"

#include <string>

// Two values set together by one square knob in a square area: value 0 follows the knob's
// horizontal position (left edge = min), value 1 its vertical position (top edge = min).
class guiType2DSlider : public guiBaseObject {
public:
    guiType2DSlider();

    // Values stored as given, not clamped; sets no size.
    void setup(std::string sliderName, float xValue, float xMin, float xMax, float yValue,
               float yMin, float yMax);
    void setKnobSize(float edge);

    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    // Both values as floats, x first.
    void notify() override;
    void render() override;
    void afterValuesLoaded() override;

    float knobSize;

private:
    void followPointer(float at, float start, float extent, bool absolute, unsigned int axis);
    void drawKnob();
};
