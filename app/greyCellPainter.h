#pragma once

#include <vector>

class ofImage;

// Draws an image as a grid of flat grey squares: each cell of cellSize x cellSize takes the first
// byte of the pixel at its top left corner. One GL call per cell is far too slow in software GL,
// so the greys become one texel each of a texture that is stretched over the grid without
// filtering; the pixels are the same as drawing every cell as its own rectangle.
class greyCellPainter {
public:
    greyCellPainter(ofImage& image, int cellSize);

    // Cells of cellSize needed to cover a length of pixels; the last one may stick out.
    static int cellsCovering(int pixels, int cellSize);

    void draw() const;
    void drawAsTexture() const;
    void drawEachCell() const;

private:
    bool fitsInTexture() const;

    int cellSize;
    int gridColumns;
    int gridRows;
    std::vector<unsigned char> greys;  // row by row from the top, one byte a cell
};
