#pragma once

#include "guiBaseObject.h"
#include "ofPoint.h"

#include <string>

class guiTypeSlider;
class guiTypeToggle;
class guiTypeMinusButton;
class guiTypePlusButton;

// One value set by dragging an inner slider or stepped by a minus button left of it and a plus
// button right of it, each press moving it by 0.005 of the range; a held button repeats. The
// panel binds the element's own value, which follows the inner slider's after each handled
// press, drag or repeat. The element drives its three parts itself and owns them.
class guiTypeButtonSlider : public guiBaseObject {
public:
    guiTypeButtonSlider();
    ~guiTypeButtonSlider() override;
    guiTypeButtonSlider(const guiTypeButtonSlider&) = delete;
    guiTypeButtonSlider& operator=(const guiTypeButtonSlider&) = delete;

    // The inner slider is 180 x 10; the buttons 10 x 10 without labels.
    void setup(std::string sliderName, float w, float h, float startValue, float min, float max,
               bool isInt);

    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void release() override;
    // Lays the parts out and repeats a held button's step.
    void update() override;
    void render() override;
    // Sets the inner slider, then copies its value; fires nothing.
    bool setValue(float v, int index) override;

    guiTypeSlider* slider;
    guiTypeMinusButton* minusButton;
    guiTypePlusButton* plusButton;
    ofPoint lastPress;
    // Milliseconds of ofGetElapsedTimeMillis.
    int now;
    int lastStepTime;

private:
    void pressSlider(float x, float y, bool firstHit, bool relative);
    void step(guiTypeToggle& button, float x, float y, bool relative, float fractionStep);
    void layOutParts();
    void repeatHeldButton();
};
