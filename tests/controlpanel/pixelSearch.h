#pragma once

#include "ofHeadlessContext.h"

// Whether any pixel of the columns x0..x1 and rows y0..y1 has the colour. Searching a small
// band instead of one pixel keeps tests independent of how a rasteriser rounds edges.
inline bool anyPixel(ofHeadlessContext& gl, int x0, int x1, int y0, int y1,
                     const ofHeadlessContext::rgb& color) {
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            if (gl.pixel(x, y) == color) return true;
        }
    }
    return false;
}
