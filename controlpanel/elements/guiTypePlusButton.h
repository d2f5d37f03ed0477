#pragma once

#include "guiTypeToggle.h"

// The button slider's step-up button: a toggle drawn as a plus sign.
class guiTypePlusButton : public guiTypeToggle {
public:
    void render() override;
};
