/*
 * Reuses the minus button's face, adding the vertical stroke that turns it into a plus.
 */
#include "guiTypePlusButton.h"

#include "guiTypeMinusButton.h"

void guiTypePlusButton::render() {
    renderStepButton(*this, true);
}
