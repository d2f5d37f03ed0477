/*
 * Checks the free drawing calls by reading pixels back from an offscreen headless context. Each
 * fixture test gets a fresh 200 x 100 context, draws, then samples single pixels with gl.pixel or
 * scans rectangles with anyInk against the grey background and pure colours. Colour, fill, rect
 * mode, line width and blending are set by free calls that hold for every later draw until changed
 * or popped. Sample points mostly sit a pixel or two inside or outside an edge, so rounding at the
 * border cannot decide a result.
 */
#include "ofAppRunner.h"
#include "ofBitmapFont.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;
const rgb background(200, 200, 200);
const rgb red(255, 0, 0);
const rgb blue(0, 0, 255);

// A 200 x 100 context cleared to the frame loop's grey, in the starting style.
class ofGraphicsTest : public ::testing::Test {
protected:
    ofGraphicsTest() : gl(200, 100) { gl.clear(); }

    // Ink: any pixel in the rectangle that is not background.
    bool anyInk(int left, int top, int right, int bottom) {
        // Pixels are four bytes each, row by row: pixel (3, 2) of a 200-wide context starts at
        // byte (2 * 200 + 3) * 4 = 1612. Both bounds are inclusive and unchecked, so callers keep
        // them inside the context; alpha is ignored.
        const std::vector<unsigned char>& rgba = gl.pixels();
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const unsigned char* p = &rgba[(y * gl.getWidth() + x) * 4];
                if (rgb(p[0], p[1], p[2]) != background) return true;
            }
        }
        return false;
    }

    ofHeadlessContext gl;
};
}  // namespace

// A 30 x 40 rect at (10, 20) covers x 10..39 and y 20..59; each probe is two pixels in from or out
// past an edge.
TEST_F(ofGraphicsTest, filledRectCoversItsInsideOnly) {
    ofSetColor(255, 0, 0);
    ofRect(10, 20, 30, 40);
    EXPECT_EQ(gl.pixel(11, 21), red);
    EXPECT_EQ(gl.pixel(38, 58), red);
    EXPECT_EQ(gl.pixel(25, 40), red);
    EXPECT_EQ(gl.pixel(8, 40), background);
    EXPECT_EQ(gl.pixel(42, 40), background);
    EXPECT_EQ(gl.pixel(25, 18), background);
    EXPECT_EQ(gl.pixel(25, 62), background);
}

TEST_F(ofGraphicsTest, outlinedRectDrawsItsEdgesAndLeavesTheInside) {
    ofNoFill();
    ofSetLineWidth(4);
    ofSetColor(255, 0, 0);
    ofRect(10, 20, 60, 40);
    EXPECT_EQ(gl.pixel(40, 40), background);
    EXPECT_EQ(gl.pixel(40, 20), red);  // the middle of each edge, inside the 4-pixel line
    EXPECT_EQ(gl.pixel(40, 59), red);
    EXPECT_EQ(gl.pixel(10, 40), red);
    EXPECT_EQ(gl.pixel(69, 40), red);
    EXPECT_EQ(gl.pixel(40, 5), background);
}

// If the pop had not undone the translation, the centre-mode rect would land at 120..139, so blue
// at (30, 30) shows the matrix was restored.
TEST_F(ofGraphicsTest, translationAndCentreModeMoveTheRect) {
    ofSetColor(0, 0, 255);
    ofPushMatrix();
    ofTranslate(100, 50);
    ofRect(0, 0, 20, 20);
    ofPopMatrix();
    ofSetRectMode(OF_RECTMODE_CENTER);
    ofRect(30, 30, 20, 20);
    // The centre-mode rect spans 20..39 on both axes, which the probes at 22, 38 and 42 bracket.
    ofSetRectMode(OF_RECTMODE_CORNER);
    EXPECT_EQ(gl.pixel(110, 60), blue);
    EXPECT_EQ(gl.pixel(5, 5), background);
    EXPECT_EQ(gl.pixel(30, 30), blue);
    EXPECT_EQ(gl.pixel(22, 22), blue);
    EXPECT_EQ(gl.pixel(38, 38), blue);
    EXPECT_EQ(gl.pixel(42, 30), background);
}

// Each case redraws the same 50..69 by 30..49 rect and checks its centre at once, so a later case
// overwrites an earlier one; 0x3366cc splits into 51, 102, 204.
TEST_F(ofGraphicsTest, colourFormsGiveTheSameColour) {
    struct Case {
        void (*setColor)();
        rgb expected;
    };
    const Case cases[] = {
        {[] { ofSetColor(0x3366cc); }, rgb(0x33, 0x66, 0xcc)},
        {[] { ofSetColor(51, 102, 204); }, rgb(0x33, 0x66, 0xcc)},
        {[] { ofSetColor(51, 102, 204, 10); }, rgb(0x33, 0x66, 0xcc)},  // blending is off
        {[] { ofSetColor(0xffffff); }, rgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        c.setColor();
        ofRect(50, 30, 20, 20);
        EXPECT_EQ(gl.pixel(60, 40), c.expected);
    }
}

// Black at alpha 128 over grey 200 gives 200 * 127 / 255, about 99.6, hence 100 within 2.
TEST_F(ofGraphicsTest, blendingMixesOnlyWhileEnabled) {
    ofSetColor(0, 0, 0, 128);
    ofEnableAlphaBlending();
    ofRect(10, 10, 20, 20);
    ofDisableAlphaBlending();
    ofRect(50, 10, 20, 20);
    rgb mixed = gl.pixel(20, 20);
    EXPECT_NEAR(mixed.r, 100, 2);
    EXPECT_NEAR(mixed.g, 100, 2);
    EXPECT_EQ(gl.pixel(60, 20), rgb(0, 0, 0));
}

// The red is set before the push, so after the pop the rect must be opaque red; in centre mode it
// would cover only 0..19 and miss (20, 20).
TEST_F(ofGraphicsTest, popStyleRestoresColourFillModeWidthAndBlending) {
    ofSetColor(255, 0, 0);
    ofPushStyle();
    ofSetColor(0, 0, 255, 100);
    ofNoFill();
    ofSetRectMode(OF_RECTMODE_CENTER);
    ofSetLineWidth(3);
    ofEnableAlphaBlending();
    ofPopStyle();

    const ofStyle& style = ofGetStyle();
    EXPECT_TRUE(style.filled);
    EXPECT_EQ(style.rectMode, OF_RECTMODE_CORNER);
    EXPECT_FLOAT_EQ(style.lineWidth, 1);
    EXPECT_FALSE(style.blending);
    ofRect(10, 10, 20, 20);
    EXPECT_EQ(gl.pixel(20, 20), red);  // filled, opaque red, at the corner
    EXPECT_EQ(gl.pixel(12, 12), red);
}

// A pop with nothing pushed leaves the current blue and no-fill in place instead of resetting to
// the starting style.
TEST_F(ofGraphicsTest, popWithoutPushKeepsTheStyle) {
    ofSetColor(0, 0, 255);
    ofNoFill();
    ofPopStyle();
    EXPECT_FALSE(ofGetStyle().filled);
    EXPECT_EQ(ofGetStyle().blue, 255);
}

// The ellipse spans x 10..50 and y 40..60; at y 50 the triangle's sides are 5 pixels either side
// of x 100, so x 85 lies outside it.
TEST_F(ofGraphicsTest, filledShapesCoverTheirInside) {
    ofSetColor(255, 0, 0);
    ofEllipse(30, 50, 40, 20);
    ofTriangle(80, 80, 120, 80, 100, 40);
    ofBeginShape();
    ofVertex(150, 20);
    ofVertex(190, 20);
    ofVertex(190, 60);
    ofVertex(150, 60);
    ofEndShape();
    EXPECT_EQ(gl.pixel(30, 50), red);
    EXPECT_EQ(gl.pixel(47, 50), red);
    EXPECT_EQ(gl.pixel(30, 38), background);  // above the flat ellipse
    EXPECT_EQ(gl.pixel(100, 70), red);
    EXPECT_EQ(gl.pixel(85, 50), background);  // beside the triangle's tip
    EXPECT_EQ(gl.pixel(170, 40), red);
}

// The line is drawn before ofNoFill; the open shape's missing edge from (190, 80) to (110, 20)
// crosses y 50 at x 150.
TEST_F(ofGraphicsTest, linesAndOpenShapesLeaveTheirInsideEmpty) {
    ofSetColor(0, 0, 255);
    ofSetLineWidth(3);
    ofLine(10, 50, 90, 50);
    ofNoFill();
    ofBeginShape();
    ofVertex(110, 20);
    ofVertex(190, 20);
    ofVertex(190, 80);
    ofEndShape();
    EXPECT_EQ(gl.pixel(50, 50), blue);
    EXPECT_EQ(gl.pixel(50, 45), background);
    EXPECT_EQ(gl.pixel(150, 20), blue);
    EXPECT_EQ(gl.pixel(190, 50), blue);
    EXPECT_EQ(gl.pixel(170, 30), background);  // inside the open polyline
    EXPECT_EQ(gl.pixel(150, 50), background);  // on the missing closing edge
}

// Each character takes a cell 8 pixels wide and 13 rows tall starting cellRowsAboveBaseline rows
// above the baseline; the four false checks cover everything outside the two cells.
TEST_F(ofGraphicsTest, bitmapStringInksInsideItsCells) {
    ofSetColor(0, 0, 0);
    const float x = 40, baseline = 30;
    ofDrawBitmapString("HI", x, baseline);
    const int above = ofBitmapFont::cellRowsAboveBaseline;
    EXPECT_TRUE(anyInk(40, 30 - above, 47, 30 - above + 12));  // H
    EXPECT_TRUE(anyInk(48, 30 - above, 55, 30 - above + 12));  // I
    EXPECT_FALSE(anyInk(0, 0, 199, 30 - above - 1));
    EXPECT_FALSE(anyInk(56, 0, 199, 99));
    EXPECT_FALSE(anyInk(0, 30 - above + 13, 199, 99));
    EXPECT_FALSE(anyInk(0, 0, 39, 99));
}

// The leading newline leaves the first row of cells blank and starts "A" 13 rows lower, back at x
// 40.
TEST_F(ofGraphicsTest, bitmapNewlineStartsThirteenPixelsLowerAtTheSameX) {
    ofSetColor(0, 0, 0);
    ofDrawBitmapString("\nA", 40, 30);
    const int top = 30 - ofBitmapFont::cellRowsAboveBaseline;
    EXPECT_FALSE(anyInk(0, 0, 199, top + 12));
    EXPECT_TRUE(anyInk(40, top + 13, 47, top + 25));
    EXPECT_FALSE(anyInk(48, 0, 199, 99));
}

// Covers the 94 characters from '!' to '~'; clearing before each one keeps ink from the previous
// character out of the checks.
TEST_F(ofGraphicsTest, everyPrintableCharacterStaysInItsCell) {
    ofSetColor(0, 0, 0);
    std::string printable;
    for (char c = '!'; c <= '~'; ++c) printable += c;
    for (size_t i = 0; i < printable.size(); ++i) {
        gl.clear();
        ofDrawBitmapString(printable.substr(i, 1), 40, 30);
        const int top = 30 - ofBitmapFont::cellRowsAboveBaseline;
        EXPECT_TRUE(anyInk(40, top, 47, top + 12)) << printable[i];
        EXPECT_FALSE(anyInk(0, 0, 199, top - 1) || anyInk(0, top + 13, 199, 99) ||
                     anyInk(0, 0, 39, 99) || anyInk(48, 0, 199, 99))
            << printable[i];
    }
}

TEST_F(ofGraphicsTest, sizeOfTheHeadlessWindow) {
    EXPECT_EQ(ofGetWidth(), 200);
    EXPECT_EQ(ofGetHeight(), 100);
}

// No fixture context is live here; each loop pass builds and destroys its own context, and the
// test passes when none of the 20 crashes or hangs.
TEST(ofHeadlessContext, endsCleanlyRightAfterDrawingWithoutAReadBack) {
    for (int i = 0; i < 20; ++i) {
        ofHeadlessContext gl(300, 300);
        ofFill();
        ofRect(1, 1, 290, 290);
    }
    SUCCEED();
}
