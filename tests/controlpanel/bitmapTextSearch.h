#pragma once

#include "ofGraphics.h"
#include "ofHeadlessContext.h"

#include <cmath>
#include <string>

// Whether the pixels of `color` in the character cells of `text` at baseline (x, y), and in
// `extraCells` cells after them, are exactly the ink the bitmap font gives that text. The
// reference is drawn at (spareX, spareY), plus x's and y's fractions, on a part of the context
// it may paint over. Only the ink's own colour counts, so give the text a colour nothing else uses.
inline bool showsBitmapText(ofHeadlessContext& gl, const std::string& text, float x, float y,
                            const ofHeadlessContext::rgb& color, int spareX, int spareY,
                            int extraCells = 0) {
    const int left = static_cast<int>(std::floor(x));
    const int baseline = static_cast<int>(std::floor(y));
    const int width = 8 * static_cast<int>(text.size() + extraCells);
    ofPushStyle();
    ofFill();
    ofSetColor(0, 0, 0);  // over any earlier reference
    ofRect(spareX - 2, spareY - 10, width + 4, 14);
    ofSetColor(color.r, color.g, color.b);
    ofDrawBitmapString(text, spareX + (x - left), spareY + (y - baseline));
    ofPopStyle();
    for (int dy = -8; dy <= 2; dy++) {
        for (int dx = -1; dx <= width; dx++) {
            bool shown = gl.pixel(left + dx, baseline + dy) == color;
            bool expected = gl.pixel(spareX + dx, spareY + dy) == color;
            if (shown != expected) return false;
        }
    }
    return true;
}
