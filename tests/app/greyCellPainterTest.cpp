/*
 * Checks the grey cell painter against a slow reference that draws one rectangle per cell,
 * comparing whole headless canvases byte for byte. Pictures are pseudo-random noise from a fixed
 * seed, in grey, colour and colour-with-alpha layouts, at cell sizes from 1 to larger than the
 * picture, with and without a translated view. Two more cases check that the painter leaves later
 * drawing untouched and draws nothing for an empty image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "greyCellPainter.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "ofImage.h"
#include "ofPoint.h"

namespace {

ofImage noiseImage(int width, int height, int type, int bytesPerPixel) {
    std::vector<unsigned char> pixels(size_t(width) * height * bytesPerPixel);
    // A fixed seed makes every run draw the same picture; the cast keeps bits 16 to 23 of each
    // state.
    unsigned int state = 12345;
    for (unsigned char& byte : pixels) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    ofImage image;
    image.setFromPixels(pixels.data(), width, height, type);
    return image;
}

// Drawing coordinates moved by the given offset, as a translated view of a picture is.
void clearAndScroll(ofHeadlessContext& gl, const ofPoint& scroll) {
    gl.clear();
    ofTranslate(scroll.x, scroll.y, 0);
}

// What drawing every cell of the picture as its own rectangle gives, the slow way.
std::vector<unsigned char> cellByCell(ofHeadlessContext& gl, ofImage& image, int c,
                                      const ofPoint& scroll = ofPoint()) {
    clearAndScroll(gl, scroll);
    const unsigned char* pixels = image.getPixels();
    const int bytesPerPixel = image.getBytesPerPixel();
    for (int x = 0; x < image.width; x += c) {
        for (int y = 0; y < image.height; y += c) {
            // A cell's grey is the first byte of its top left pixel, the red one for colour types,
            // so the other channels never count.
            const int g = pixels[(y * image.width + x) * bytesPerPixel];
            ofSetColor(g, g, g);
            // Every rectangle is a full c x c, so the last column and row run past the picture: a
            // 37-wide picture at c 10 has its last column at 30, drawn out to 39.
            ofRect(float(x), float(y), float(c), float(c));
        }
    }
    return gl.pixels();
}

std::vector<unsigned char> painted(ofHeadlessContext& gl, ofImage& image, int c,
                                   const ofPoint& scroll = ofPoint()) {
    clearAndScroll(gl, scroll);
    // Back to white, so the colour the reference's last rectangle set does not carry into the
    // painter's drawing.
    ofSetColor(0xFFFFFF);
    greyCellPainter(image, c).draw();
    return gl.pixels();
}

struct paintCase {
    int width, height, type, bytesPerPixel;
    std::vector<int> cellSizes;
};

TEST(greyCellPainter, PaintsTheSamePixelsAsOneRectanglePerCell) {
    ofHeadlessContext gl(1024, 768);
    // Cell size 100 on 37 x 23 makes one cell larger than the whole picture; 512 x 768 at size 1
    // fills the canvas's full height with one-pixel cells.
    const paintCase cases[] = {
        {37, 23, OF_IMAGE_GRAYSCALE, 1, {1, 2, 3, 7, 10, 100}},
        {100, 61, OF_IMAGE_COLOR, 3, {1, 7, 13}},
        {9, 5, OF_IMAGE_COLOR_ALPHA, 4, {2, 4}},
        {512, 768, OF_IMAGE_COLOR, 3, {1, 7}},
    };
    for (const paintCase& test : cases) {
        ofImage image = noiseImage(test.width, test.height, test.type, test.bytesPerPixel);
        for (int c : test.cellSizes) {
            SCOPED_TRACE(testing::Message() << test.width << " x " << test.height << " at " << c);
            EXPECT_TRUE(painted(gl, image, c) == cellByCell(gl, image, c));
        }
    }
}

// Only the cells in view are painted; the window must still show what the whole grid gives,
// cells cut by its right and bottom edges included, also when the view is scrolled.
TEST(greyCellPainter, PaintsAWindowOnALargerPictureAsTheWholeGridDoes) {
    ofHeadlessContext gl(1024, 768);
    ofImage image = noiseImage(1500, 1100, OF_IMAGE_COLOR, 3);
    // At size 100, {-650, -500} starts the view halfway into the cells at x 600 and y 500, and
    // {40, 30} leaves background bands along the left and top.
    const struct {
        int cellSize;
        ofPoint scroll;
    } cases[] = {
        {1, {}}, {7, {}}, {100, {}}, {1, {-333, -217}}, {7, {-333, -217}}, {100, {-650, -500}},
        {13, {40, 30}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "cell size " << test.cellSize << ", view moved by "
                                        << test.scroll.x << ", " << test.scroll.y);
        EXPECT_TRUE(painted(gl, image, test.cellSize, test.scroll) ==
                    cellByCell(gl, image, test.cellSize, test.scroll));
    }
}

TEST(greyCellPainter, LeavesTheDrawingStateAsItFoundIt) {
    ofHeadlessContext gl(200, 100);
    ofImage image = noiseImage(20, 20, OF_IMAGE_GRAYSCALE, 1);
    painted(gl, image, 5);
    ofSetColor(10, 200, 30);
    // Drawn right after the painter, this rectangle must come out in exactly its own colour; any
    // colour, texture or blending the painter left set would change (5, 5).
    ofRect(2, 2, 10, 10);
    EXPECT_EQ(gl.pixel(5, 5), ofHeadlessContext::rgb(10, 200, 30));
}

TEST(greyCellPainter, AnEmptyImageDrawsNothing) {
    ofHeadlessContext gl(64, 64);
    ofImage empty;
    // The comma runs clear before reading, and painted clears again, so equality means the empty
    // image added nothing.
    const std::vector<unsigned char> before = (gl.clear(), gl.pixels());
    EXPECT_TRUE(painted(gl, empty, 7) == before);
}

}  // namespace
