#include "ofBitmapFont.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"

#include <gtest/gtest.h>

namespace {
using rgb = ofHeadlessContext::rgb;
const rgb background(200, 200, 200);
const rgb red(255, 0, 0);
const rgb blue(0, 0, 255);

class ofGraphicsTest : public ::testing::Test {
protected:
    ofGraphicsTest() : gl(200, 100) { gl.clear(); }
    ofHeadlessContext gl;
};
}  // namespace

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
