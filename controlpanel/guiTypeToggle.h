#pragma once

#include "guiBaseObject.h"

#include <string>

// An on/off box over one value of range 0..1; each press flips it.
class guiTypeToggle : public guiBaseObject {
public:
    void setup(std::string toggleName, bool startValue);

    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    // Reports the whole-number copy, which the store holds at exactly 0 or 1.
    void notify() override;
    void render() override;
    void afterValuesLoaded() override;
};
