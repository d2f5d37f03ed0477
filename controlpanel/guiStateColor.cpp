/*
 * Keeps three colours and a state number. The selected and disabled setters also mark that colour
 * as present, and getColor returns a state's colour only when it was marked, else the normal one.
 */
#include "guiStateColor.h"

void guiStateColor::setNormalColor(int r, int g, int b, int a) {
    normal.set(r, g, b, a);
}

void guiStateColor::setNormalColorHex(int packed) {
    normal.setHex(packed);
}

void guiStateColor::setSelectedColor(int r, int g, int b, int a) {
    selected.set(r, g, b, a);
    // Without this flag, getColor would go on returning normal in state 1.
    hasSelected = true;
}

void guiStateColor::setSelectedColorHex(int packed) {
    selected.setHex(packed);
    hasSelected = true;
}

void guiStateColor::setDisabledColor(int r, int g, int b, int a) {
    disabled.set(r, g, b, a);
    hasDisabled = true;
}

void guiStateColor::setDisabledColorHex(int packed) {
    disabled.setHex(packed);
    hasDisabled = true;
}

void guiStateColor::setState(int newState) {
    state = newState;
}

const guiRgbaColor& guiStateColor::getColor() const {
    if (state == 1 && hasSelected) return selected;
    if (state == 2 && hasDisabled) return disabled;
    return normal;
}

const float* guiStateColor::getColorF() const {
    return getColor().getColorF();
}

// Skips the fallback: when never set, this is the default opaque white, not the normal colour.
const float* guiStateColor::getSelectedColorF() const {
    return selected.getColorF();
}

const float* guiStateColor::getNormalColorF() const {
    return normal.getColorF();
}
