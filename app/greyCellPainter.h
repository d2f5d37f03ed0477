#pragma once

#include <vector>

class ofImage;

// Draws an image as a grid of flat grey squares: each cell of cellSize x cellSize takes the first
// byte of the pixel at its top left corner. Only the cells that the GL viewport shows under the
// current matrices are sampled and drawn, so a frame costs what the window shows, however large
// the picture. One GL call per cell is far too slow in software GL, so the greys become one
// texel each of a texture that is stretched over those cells without filtering; the pixels are
// the same as drawing every cell as its own rectangle.
class greyCellPainter {
public:
    greyCellPainter(ofImage& image, int cellSize);

    // Cells of cellSize needed to cover a length of pixels; the last one may stick out.
    static int cellsCovering(int pixels, int cellSize);

    void draw() const;

private:
    // The cells of one axis in view: first, and one past the last.
    struct span {
        int first;
        int end;
        int count() const { return end - first; }
    };

    static span cellsBetween(double from, double to, int pixels, int cellSize);
    bool fitsInTexture() const;
    void drawAsTexture() const;
    void drawEachCell() const;

    int cellSize;
    span columns;
    span rows;
    std::vector<unsigned char> greys;  // the cells in view, row by row from the top, a byte each
};
