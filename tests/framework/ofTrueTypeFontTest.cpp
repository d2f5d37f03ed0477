/*
 * Checks the font class against the DejaVu Sans file on disk. A failed load, even one after a good
 * load, leaves the font unloaded and measuring zero. Widths add up glyph by glyph and stop at a
 * newline, and heights grow with descenders and with extra lines. Drawing in a headless context
 * inks the current colour only above the baseline.
 */
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "ofTrueTypeFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// From fonts-dejavu-core.
const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

TEST(ofTrueTypeFont, aFailedLoadLeavesItUnloaded) {
    ofTrueTypeFont font;
    EXPECT_FALSE(font.isLoaded());
    EXPECT_FALSE(font.loadFont("no-such-font.ttf", 12));
    EXPECT_FALSE(font.bLoadedOk);
    EXPECT_FALSE(font.loadFont(std::string(PROJECT_SOURCE_DIR) + "/data/images/pattern.png", 12));
    EXPECT_FLOAT_EQ(font.stringWidth("abc"), 0);
    ASSERT_TRUE(font.loadFont(sans, 12));
    // A failed load after a successful one still clears the loaded state, so the font does not
    // keep the earlier face.
    EXPECT_FALSE(font.loadFont("no-such-font.ttf", 12));
    EXPECT_FALSE(font.isLoaded());
}

TEST(ofTrueTypeFont, measuresByGlyphs) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(sans, 20));
    EXPECT_TRUE(font.bLoadedOk);
    EXPECT_FLOAT_EQ(font.stringWidth(""), 0);
    EXPECT_GT(font.stringWidth("W"), font.stringWidth("i"));
    EXPECT_FLOAT_EQ(font.stringWidth("ab"), font.stringWidth("a") + font.stringWidth("b"));
    EXPECT_FLOAT_EQ(font.stringWidth("ab\na"), font.stringWidth("ab"));

    float capital = font.stringHeight("A");
    EXPECT_GT(capital, 10);
    EXPECT_LT(capital, 20);  // the letter's own height, below the em size
    EXPECT_GT(font.stringHeight("Ag"), capital);  // the descender reaches lower
    // Two lines measure more than two stacked capitals, because the line height exceeds a
    // capital's own height.
    EXPECT_GT(font.stringHeight("A\nA"), 2 * capital);
    EXPECT_FLOAT_EQ(font.stringHeight(""), 0);
}

TEST(ofTrueTypeFont, drawsAboveTheBaselineInTheCurrentColour) {
    ofHeadlessContext gl(200, 100);
    gl.clear();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(sans, 40));
    ofSetColor(0, 0, 255);
    font.drawString("I", 50, 60);
    // The stem of a sans-serif I: a few pixels right of x, from the baseline up.
    int inked = 0;
    // Row 45 is 15 pixels above the baseline at y 60, inside the stem of a 40-size I. Scanning x
    // from 50 to 69 allows for the glyph's left bearing.
    for (int x = 50; x < 70; ++x) {
        if (gl.pixel(x, 45) == ofHeadlessContext::rgb(0, 0, 255)) ++inked;
    }
    EXPECT_GT(inked, 2);
    EXPECT_EQ(gl.pixel(60, 65), ofHeadlessContext::rgb(200, 200, 200));  // below the baseline
    EXPECT_EQ(gl.pixel(60, 10), ofHeadlessContext::rgb(200, 200, 200));  // above the letter
}
