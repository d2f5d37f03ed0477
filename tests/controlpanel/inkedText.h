#pragma once

#include "ofHeadlessContext.h"

#include <algorithm>

// How many bitmap-font characters a line drawn at x on the baseline y shows, told by its
// rightmost inked column (8 pixels a character): 0 when nothing differs from the background
// between x and right. The band of rows holds one line only, so lines 13 or more pixels apart
// are told apart.
inline int charactersInked(ofHeadlessContext& gl, int x, int right, float baseline,
                           const ofHeadlessContext::rgb& background) {
    int bottom = static_cast<int>(baseline + 0.5f);
    int rightmost = -1;
    for (int row = bottom - 8; row <= bottom; row++) {
        for (int column = x; column < right; column++) {
            if (gl.pixel(column, row) != background) rightmost = std::max(rightmost, column);
        }
    }
    return rightmost < 0 ? 0 : (rightmost - x) / 8 + 1;
}
