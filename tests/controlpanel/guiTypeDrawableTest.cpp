/*
 * Checks in a headless GL context that a guiTypeDrawable sets up as a labelled black area, draws
 * its picture stretched over its hit area with blending off and the style restored, and only
 * selects on a press. It also checks that a drawableStacker draws its layers in order, in white,
 * into one rectangle. The fixture builds the drawable at (30, 20) with a 150 x 150 picture area,
 * so the hit area starts 18 px lower, at y 38. recordingLayer stands in for a layer and logs each
 * call as text, which the stacker tests compare line by line.
 */
#include "changeRecorder.h"
#include "drawableStacker.h"
#include "guiTypeDrawable.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "pixelSearch.h"
#include "ofImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;
// The colour left by gl.clear(); pixels just outside the hit area must still have it after a
// render.
const rgb cleared(200, 200, 200);
// PROJECT_SOURCE_DIR comes from the build; sample pictures are read from its data/images folder.
const std::string sampleImages = std::string(PROJECT_SOURCE_DIR) + "/data/images/";

// Remembers every draw with the rectangle and the GL colour in force.
class recordingLayer : public ofBaseDraws {
public:
    // Holds the log by reference, so the vector must outlive the layer; the stacker fixture
    // declares log before both layers for that reason.
    recordingLayer(std::vector<std::string>& log, std::string tag) : log(log), tag(tag) {}
    void draw(float x, float y) override { record("at", x, y, 0, 0); }
    void draw(float x, float y, float w, float h) override { record("into", x, y, w, h); }
    // Fixed sizes that differ from every rectangle the tests pass, so a logged 7x9 would show a
    // layer drawn at its own size.
    float getWidth() override { return 7; }
    float getHeight() override { return 9; }

private:
    void record(const char* how, float x, float y, float w, float h) {
        float color[4];
        // Reads the colour in force at the moment of the call, so the log shows whether the
        // stacker set white before drawing.
        glGetFloatv(GL_CURRENT_COLOR, color);
        std::ostringstream line;
        // The three floats are streamed with no separator, so white (1, 1, 1) appears as "rgb
        // 111".
        line << tag << " " << how << " " << x << "," << y << " " << w << "x" << h << " rgb "
             << color[0] << color[1] << color[2];
        log.push_back(line.str());
    }
    std::vector<std::string>& log;
    std::string tag;
};

class guiTypeDrawableTest : public ::testing::Test {
protected:
    // Setup, position and updateText in this order give the layout checked below: hit area at y 20
    // + 18 = 38, bounding box 150 + 18 = 168 high.
    guiTypeDrawableTest() : gl(300, 300) {
        gl.clear();
        drawable.setup("Base Texture", &image, 150, 150);
        drawable.setPosition(30, 20);
        drawable.updateText();
    }

    // A grey image has one byte per pixel, which is repeated into all three channels.
    rgb imagePixel(int x, int y) {
        const unsigned char* p = image.getPixels() + (y * image.width + x) * image.getBytesPerPixel();
        return image.getBytesPerPixel() == 1 ? rgb(p[0], p[0], p[0]) : rgb(p[0], p[1], p[2]);
    }
    // True when the 3 x 3 neighbourhood, clamped at the image borders, has one colour; samples
    // there can be compared exactly even though stretching blends neighbouring source pixels.
    bool uniformAround(int x, int y) {
        for (int dy = -1; dy <= 1; dy++) {
            for (int dx = -1; dx <= 1; dx++) {
                int nx = std::min(std::max(x + dx, 0), image.width - 1);
                int ny = std::min(std::max(y + dy, 0), image.height - 1);
                if (imagePixel(nx, ny) != imagePixel(x, y)) return false;
            }
        }
        return true;
    }
    // Allows up to 2 levels of difference per channel between drawn and source colours.
    static bool near(const rgb& a, const rgb& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }

    ofHeadlessContext gl;
    ofImage image;
    guiTypeDrawable drawable;
};

TEST_F(guiTypeDrawableTest, SetupGivesANamedOpaqueBlackAreaWithoutXmlName) {
    EXPECT_EQ(drawable.labelString, "Base Texture");
    EXPECT_EQ(drawable.xmlName, "");
    EXPECT_EQ(drawable.drawable, &image);
    EXPECT_FLOAT_EQ(drawable.hitArea.y, 38);
    EXPECT_FLOAT_EQ(drawable.hitArea.width, 150);
    EXPECT_FLOAT_EQ(drawable.boundingBox.height, 168);
    for (int state : {0, 1}) {
        drawable.backgroundColor.setState(state);
        const float* color = drawable.backgroundColor.getColorF();
        EXPECT_EQ(std::vector<float>(color, color + 4), (std::vector<float>{0, 0, 0, 1})) << state;
    }
}

TEST_F(guiTypeDrawableTest, ShowsTheImageStretchedOverTheWholeHitArea) {
    ASSERT_TRUE(image.loadImage(sampleImages + "pattern.png"));
    drawable.render();

    const int left = 30, top = 38, size = 150;
    int compared = 0;
    // Samples every 7th pixel, at most 22 x 22 = 484 points; over 100 of them must land on flat
    // areas of the picture.
    for (int dy = 0; dy < size; dy += 7) {
        for (int dx = 0; dx < size; dx += 7) {
            // Maps the centre of screen pixel dx onto the source: for a 50-pixel-wide image, dx 7
            // gives 7.5 * 50 / 150 = 2.5, so column 2.
            int sx = static_cast<int>((dx + 0.5f) * image.width / size);
            int sy = static_cast<int>((dy + 0.5f) * image.height / size);
            if (!uniformAround(sx, sy)) continue;
            compared++;
            EXPECT_PRED2(near, gl.pixel(left + dx, top + dy), imagePixel(sx, sy))
                << "at " << dx << "," << dy;
        }
    }
    EXPECT_GT(compared, 100);
    // The label lies in the 18 rows above the hit area.
    EXPECT_TRUE(anyPixel(gl, left, left + 100, 20, 37, rgb(255, 255, 255)));  // the label
    // One pixel left of, right of and below the hit area must stay untouched.
    for (auto [x, y] : {std::pair{left - 2, top + 75}, std::pair{left + size + 1, top + 75},
                        std::pair{left + 75, top + size + 1}}) {
        EXPECT_EQ(gl.pixel(x, y), cleared) << x << "," << y;
    }
}

TEST_F(guiTypeDrawableTest, WithoutADrawableOnlyTheBackgroundShows) {
    drawable.drawable = nullptr;
    drawable.render();
    // (105, 113) is the middle of the hit area: 30 + 75 and 38 + 75.
    EXPECT_EQ(gl.pixel(105, 113), rgb(0, 0, 0));
}

// The panel draws with blending on; the picture must still show its own colours.
TEST_F(guiTypeDrawableTest, DrawsThePictureWithoutBlendingAndRestoresTheStyle) {
    // A fully transparent red pixel drawn in green with blending on would be tinted or vanish;
    // pure red shows that blending and tint were both off for the picture.
    const unsigned char transparentRed[] = {255, 0, 0, 0};
    image.setFromPixels(transparentRed, 1, 1, OF_IMAGE_COLOR_ALPHA);
    ofEnableAlphaBlending();
    ofSetColor(0, 255, 0);
    drawable.render();
    EXPECT_EQ(gl.pixel(105, 113), rgb(255, 0, 0));
    // Afterwards the style again has blending on and the green the test set.
    EXPECT_TRUE(ofGetStyle().blending);
    EXPECT_EQ(ofGetStyle().red, 0);
}

TEST_F(guiTypeDrawableTest, PressesOnlySelectUntilTheRelease) {
    changeRecorder recorder(drawable);
    // The press is accepted and only raises the state; the absolute and relative drags and the
    // release send no change and leave the label as it was.
    EXPECT_TRUE(drawable.checkHit(105, 113, false));
    EXPECT_EQ(drawable.state, 1);
    drawable.updateFromMouse(40, 60, false, false);
    drawable.updateFromMouse(5, 5, false, true);
    drawable.release();
    EXPECT_EQ(drawable.state, 0);
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_EQ(drawable.labelString, "Base Texture");
}

class drawableStackerTest : public ::testing::Test {
protected:
    drawableStackerTest() : gl(50, 50) {}
    ofHeadlessContext gl;
    std::vector<std::string> log;
    recordingLayer lower{log, "lower"};
    recordingLayer upper{log, "upper"};
    drawableStacker stacker;
};

TEST_F(drawableStackerTest, WithoutLayersOnlyTheColourTurnsWhite) {
    // Even with no layers, drawing sets the current colour to white.
    ofSetColor(255, 0, 0);
    stacker.draw(1, 2, 3, 4);
    EXPECT_TRUE(log.empty());
    float color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(std::vector<float>(color, color + 3), (std::vector<float>{1, 1, 1}));
}

TEST_F(drawableStackerTest, LayersDrawInOrderIntoTheSameRectangleInWhite) {
    stacker.addDrawable(&lower);
    // The null layer is dropped but a repeat of the same layer is kept, leaving three entries that
    // draw in the order they were added.
    stacker.addDrawable(nullptr);
    stacker.addDrawable(&upper);
    stacker.addDrawable(&lower);
    EXPECT_EQ(stacker.drawables.size(), 3u);
    ofSetColor(255, 0, 0);
    stacker.draw(1, 2, 30, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"lower into 1,2 30x40 rgb 111",
                                             "upper into 1,2 30x40 rgb 111",
                                             "lower into 1,2 30x40 rgb 111"}));
}

TEST_F(drawableStackerTest, DrawAtAPointUsesTheStackersOwnSize) {
    stacker.addDrawable(&lower);
    stacker.setWidth(40);
    stacker.setHeight(30);
    EXPECT_FLOAT_EQ(stacker.getWidth(), 40);
    EXPECT_FLOAT_EQ(stacker.getHeight(), 30);
    // Drawing at a point uses the stacker's own 40 x 30, not the layer's 7 x 9.
    stacker.draw(5, 6);
    EXPECT_EQ(log, std::vector<std::string>{"lower into 5,6 40x30 rgb 111"});
}

}  // namespace
