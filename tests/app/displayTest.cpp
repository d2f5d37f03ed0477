/*
 * Draws the app on a headless 1024 x 768 canvas and checks single pixels: the source image at half
 * width, its grey cells from the top left, a red indicator on the current cell, dark squares, and
 * the panel over them. Each test gets a fresh data folder with a 20 x 10 ramp and settings of cell
 * size 7, and a new app built from them. drawFrame clears the canvas before each draw, so only
 * that frame's pixels are checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "appUnderTest.h"
#include "ofHeadlessContext.h"
#include "tempDataFolder.h"

namespace {

using rgb = ofHeadlessContext::rgb;

// A 20 x 10 colour image: red rises to the right, green and blue are fixed.
std::vector<unsigned char> rampImage() {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Red is 10 x, so x 0, 7, 14 and 19 read 0, 70, 140 and 190.
            bytes.push_back(static_cast<unsigned char>(10 * x));
            bytes.push_back(77);
            bytes.push_back(33);
        }
    }
    return bytes;
}

class display : public testing::Test {
protected:
    void SetUp() override {
        folder.writeColourImage("ramp.ppm", 20, 10, rampImage());
        folder.writeSettings({{"PIXEL", 7}, {"SPACING", 5}, {"SERVO", 10}});
        // The image and settings are written before the app is built; the checks rely on the
        // 7-pixel grid they give, 3 columns by 2 rows over 20 x 10.
        run = std::make_unique<appUnderTest>();
    }

    void drawFrame() {
        gl.clear();
        run->app().draw();
    }

    ofHeadlessContext gl{1024, 768};
    tempDataFolder folder;
    std::unique_ptr<appUnderTest> run;
};

TEST_F(display, ShowsTheImageAtHalfWidthAndItsGreyCellsAtTheTopLeft) {
    run->app().panel.hide();
    drawFrame();
    EXPECT_EQ(gl.pixel(512, 0), rgb(0, 77, 33));
    EXPECT_EQ(gl.pixel(512 + 19, 9), rgb(190, 77, 33));
    // (511, 0) lies just left of the image, on the background.
    EXPECT_EQ(gl.pixel(511, 0), rgb(200, 200, 200));
    // Cells take the red byte of their top left pixel; the first lies under the indicator.
    EXPECT_EQ(gl.pixel(12, 12), rgb(70, 70, 70));
    EXPECT_EQ(gl.pixel(14, 3), rgb(140, 140, 140));
    EXPECT_EQ(gl.pixel(14, 13), rgb(140, 140, 140));
    // (5, 12) lies in the cell at (0, 7), whose top left pixel has red 0.
    EXPECT_EQ(gl.pixel(5, 12), rgb(0, 0, 0));
    EXPECT_EQ(gl.pixel(20, 3), rgb(140, 140, 140)) << "the last cell keeps its full size";
    // The cell at x 14 spans 14 to 20 although the image ends at 19, so x 21 is the first
    // background column.
    EXPECT_EQ(gl.pixel(21, 3), rgb(200, 200, 200));
}

TEST_F(display, DrawsTheIndicatorAndTheJogSquaresUnderThePanel) {
    testApp& app = run->app();
    app.panel.hide();
    drawFrame();
    EXPECT_EQ(gl.pixel(0, 0), rgb(100, 20, 20));
    EXPECT_EQ(gl.pixel(9, 9), rgb(100, 20, 20));
    EXPECT_EQ(gl.pixel(10, 3), rgb(70, 70, 70)) << "the indicator is 10 x 10 whatever the cell size";
    // Five 20 x 20 squares, checked at corners and inside; (60, 40) is one past the first square's
    // bottom right corner.
    for (const auto& [x, y] : {std::pair{40, 20}, {59, 39}, {40, 80}, {10, 50}, {70, 50}, {50, 110}, {69, 129}}) {
        EXPECT_EQ(gl.pixel(x, y), rgb(20, 20, 20)) << x << "," << y;
    }
    EXPECT_EQ(gl.pixel(60, 40), rgb(200, 200, 200));

    // Right to left: the indicator starts at the right end of the row.
    app.scanForward = 0;
    // Row 1 run backwards puts the indicator on the cell at (14, 7), covering 14..23 by 7..16.
    app.rowIndex = 1;
    drawFrame();
    EXPECT_EQ(gl.pixel(14, 7), rgb(100, 20, 20));
    EXPECT_EQ(gl.pixel(23, 16), rgb(100, 20, 20));

    app.panel.show();
    drawFrame();
    EXPECT_NE(gl.pixel(50, 30), rgb(20, 20, 20)) << "the panel is drawn last, over the squares";
}

TEST_F(display, TheCellsFollowANewImageAndANewCellSizeAtOnce) {
    testApp& app = run->app();
    app.panel.hide();
    // Launching and stepping a frame collects the 3 x 2 grid's six cells before the image and cell
    // size change.
    app.panel.setBoolValue("LAUNCH", true, 0);
    run->stepFrame();
    ASSERT_TRUE(app.cellsCollected);

    std::vector<unsigned char> white(4 * 4 * 3, 255);
    app.sourceImage.setFromPixels(white.data(), 4, 4, OF_IMAGE_COLOR);
    // A 4 x 4 image at cell size 2 has cells only over 0..3, so the next drawing shows the new
    // grid while the collected list keeps its six cells.
    app.panel.setIntValue("PIXEL", 2, 0);
    run->stepFrame();
    drawFrame();
    EXPECT_EQ(gl.pixel(3, 3), rgb(100, 20, 20)) << "indicator at the first cell";
    EXPECT_EQ(gl.pixel(12, 12), rgb(200, 200, 200)) << "the old image's cells are gone";
    EXPECT_EQ(app.cells.size(), 6u) << "the run keeps the cells it collected";
}

}  // namespace
