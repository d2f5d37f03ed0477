#include "greyCellPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ofGraphics.h"
#include "ofImage.h"

namespace {

// The drawing coordinates the viewport shows, as the box [x0, x1) x [y0, y1).
struct area {
    double x0, y0, x1, y1;
};

const double unbounded = std::numeric_limits<double>::max();
const area everything{-unbounded, -unbounded, unbounded, unbounded};

// Every pixel centre lies half a pixel inside the viewport's edges, so an edge drawn a quarter
// pixel in keeps all pixels a shape can cover while float error in the matrices cannot add a row
// of cells beyond the window.
const double edgeInsetPixels = 0.25;

// Column-major 4 x 4 matrices as GL keeps them: m[column * 4 + row].
using matrix = std::array<double, 16>;

matrix product(const matrix& left, const matrix& right) {
    matrix result{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) {
                result[column * 4 + row] += left[k * 4 + row] * right[column * 4 + k];
            }
        }
    }
    return result;
}

// Maps the viewport back through projection and model-view onto the plane z = 0 where the
// program draws. A mapping that is not a plain 2D affine one shows everything, as far as this
// can tell.
area areaInView() {
    GLint viewport[4];
    matrix projection;
    matrix modelView;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
    const matrix m = product(projection, modelView);
    // On z = 0 only the columns of x, y and w act; with w constant the map is affine.
    const double w = m[15];
    if (m[3] != 0 || m[7] != 0 || w == 0 || viewport[2] <= 0 || viewport[3] <= 0) {
        return everything;
    }
    const double a = m[0] / w, b = m[4] / w, c = m[1] / w, d = m[5] / w;
    const double ex = m[12] / w, ey = m[13] / w;
    const double determinant = a * d - b * c;
    if (determinant == 0) return everything;
    const double insetX = 1 - 2 * edgeInsetPixels / viewport[2];
    const double insetY = 1 - 2 * edgeInsetPixels / viewport[3];
    area shown{unbounded, unbounded, -unbounded, -unbounded};
    for (double nx : {-insetX, insetX}) {
        for (double ny : {-insetY, insetY}) {
            const double x = (d * (nx - ex) - b * (ny - ey)) / determinant;
            const double y = (a * (ny - ey) - c * (nx - ex)) / determinant;
            shown = {std::min(shown.x0, x), std::min(shown.y0, y), std::max(shown.x1, x),
                     std::max(shown.y1, y)};
        }
    }
    return shown;
}

}  // namespace

greyCellPainter::greyCellPainter(ofImage& image, int cellSize) : cellSize(cellSize) {
    const area shown = areaInView();
    columns = cellsBetween(shown.x0, shown.x1, image.width, cellSize);
    rows = cellsBetween(shown.y0, shown.y1, image.height, cellSize);
    const unsigned char* pixels = image.getPixels();
    const int width = image.width;
    const int bytesPerPixel = image.getBytesPerPixel();
    greys.reserve(size_t(columns.count()) * size_t(rows.count()));
    for (int row = rows.first; row < rows.end; ++row) {
        const int y = row * cellSize;
        for (int column = columns.first; column < columns.end; ++column) {
            const int x = column * cellSize;
            greys.push_back(pixels[(size_t(y) * width + x) * bytesPerPixel]);
        }
    }
}

int greyCellPainter::cellsCovering(int pixels, int cellSize) {
    return (pixels + cellSize - 1) / cellSize;
}

// The cells of a grid over the given pixels that reach into the open range (from, to).
greyCellPainter::span greyCellPainter::cellsBetween(double from, double to, int pixels,
                                                    int cellSize) {
    const int cells = cellsCovering(pixels, cellSize);
    const double first = std::max(0.0, std::floor(from / cellSize));
    const double end = std::min(double(cells), std::ceil(to / cellSize));
    if (end <= first) return {0, 0};
    return {int(first), int(end)};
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
    return columns.count() <= maxSize && rows.count() <= maxSize;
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8, columns.count(), rows.count(), 0, GL_LUMINANCE,
                 GL_UNSIGNED_BYTE, greys.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    const float left = float(columns.first * cellSize);
    const float top = float(rows.first * cellSize);
    const float right = float(columns.end * cellSize);
    const float bottom = float(rows.end * cellSize);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(left, top);
    glTexCoord2f(1, 0);
    glVertex2f(right, top);
    glTexCoord2f(1, 1);
    glVertex2f(right, bottom);
    glTexCoord2f(0, 1);
    glVertex2f(left, bottom);
    glEnd();
    glDeleteTextures(1, &texture);
    glPopClientAttrib();
    glPopAttrib();
}

void greyCellPainter::drawEachCell() const {
    size_t cell = 0;
    for (int row = rows.first; row < rows.end; ++row) {
        for (int column = columns.first; column < columns.end; ++column) {
            const int grey = greys[cell++];
            ofSetColor(grey, grey, grey);
            ofRect(float(column * cellSize), float(row * cellSize), float(cellSize),
                   float(cellSize));
        }
    }
}
