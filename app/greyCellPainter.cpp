#include "greyCellPainter.h"

#include "ofGraphics.h"
#include "ofImage.h"

greyCellPainter::greyCellPainter(ofImage& image, int cellSize)
    : cellSize(cellSize),
      gridColumns(cellsCovering(image.width, cellSize)),
      gridRows(cellsCovering(image.height, cellSize)) {
    const unsigned char* pixels = image.getPixels();
    const int width = image.width;
    const int bytesPerPixel = image.getBytesPerPixel();
    greys.reserve(size_t(gridColumns) * size_t(gridRows));
    for (int row = 0; row < gridRows; ++row) {
        const int y = row * cellSize;
        for (int column = 0; column < gridColumns; ++column) {
            const int x = column * cellSize;
            greys.push_back(pixels[(size_t(y) * width + x) * bytesPerPixel]);
        }
    }
}

int greyCellPainter::cellsCovering(int pixels, int cellSize) {
    return (pixels + cellSize - 1) / cellSize;
}

void greyCellPainter::draw() const {
    if (greys.empty()) return;
    if (fitsInTexture()) {
        drawAsTexture();
    } else {
        drawEachCell();
    }
}

bool greyCellPainter::fitsInTexture() const {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return gridColumns <= maxSize && gridRows <= maxSize;
}

// Nearest sampling maps every pixel centre inside cell (i, j) to texel (i, j), exactly the pixels
// a c x c rectangle at (i c, j c) covers; replace mode gives each the texel's grey unchanged.
void greyCellPainter::drawAsTexture() const {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8, gridColumns, gridRows, 0, GL_LUMINANCE,
                 GL_UNSIGNED_BYTE, greys.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    const float right = float(gridColumns * cellSize);
    const float bottom = float(gridRows * cellSize);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(right, 0);
    glTexCoord2f(1, 1);
    glVertex2f(right, bottom);
    glTexCoord2f(0, 1);
    glVertex2f(0, bottom);
    glEnd();
    glDeleteTextures(1, &texture);
    glPopClientAttrib();
    glPopAttrib();
}

void greyCellPainter::drawEachCell() const {
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            const int grey = greys[size_t(row) * gridColumns + column];
            ofSetColor(grey, grey, grey);
            ofRect(float(column * cellSize), float(row * cellSize), float(cellSize), float(cellSize));
        }
    }
}
