#pragma once

#include <string>

// The framework's own bitmap font, drawn as GL quads (no GLUT, so it also works headless).
// Every character has a cell of 8 x 13 pixels: for the i-th character of a line whose baseline
// is at y, columns x + 8i ... x + 8i + 7 and rows y - 10 ... y + 2. Glyphs are 5 x 7 pixels
// standing on the baseline (rows y - 7 ... y - 1) with descenders in rows y and y + 1.
// Characters outside printable ASCII advance without ink.
class ofBitmapFont {
public:
    static const int cellWidth = 8;
    static const int lineHeight = 13;
    static const int cellRowsAboveBaseline = 10;

    // Draws in the current colour; "\n" starts a new line lineHeight lower, at x again.
    static void draw(const std::string& text, float x, float y);
};
