#pragma once

#include "guiRgbaColor.h"

// An element colour with a variant per state: 0 normal, 1 selected, 2 disabled. A state whose
// colour was never set falls back to the normal colour.
class guiStateColor {
public:
    constexpr guiStateColor() : state(0), hasDisabled(false), hasSelected(false) {}

    void setNormalColor(int r, int g, int b, int a);
    void setNormalColorHex(int packed);
    void setSelectedColor(int r, int g, int b, int a);
    void setSelectedColorHex(int packed);
    void setDisabledColor(int r, int g, int b, int a);
    void setDisabledColorHex(int packed);
    // Any number is taken; one without a colour of its own draws the normal colour.
    void setState(int newState);

    const guiRgbaColor& getColor() const;
    const float* getColorF() const;
    const float* getSelectedColorF() const;
    const float* getNormalColorF() const;

    guiRgbaColor normal;
    guiRgbaColor selected;
    guiRgbaColor disabled;
    int state;
    bool hasDisabled;
    bool hasSelected;
};
