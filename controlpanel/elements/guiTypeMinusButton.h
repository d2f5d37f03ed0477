#pragma once

#include "guiTypeToggle.h"

// The button slider's step-down button: a toggle drawn as a minus sign.
class guiTypeMinusButton : public guiTypeToggle {
public:
    void render() override;
};

// The face both step buttons share: filled and framed area, then the sign in the foreground
// colour; the plus button adds a vertical stroke.
void renderStepButton(guiBaseObject& button, bool withVerticalStroke);
