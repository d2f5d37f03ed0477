#include "panelTestSupport.h"

#include "ofHeadlessContext.h"

#include <cstdlib>

namespace {
using rgb = ofHeadlessContext::rgb;

const rgb clearGrey(200, 200, 200);
// The panel's translucent near-black (12, 12, 12, alpha 200) over the grey, once and twice.
const rgb panelFill(53, 53, 53);
const rgb pageFill(21, 21, 21);
// An element's own background over the page.
const rgb elementFill(13, 13, 13);
const rgb buttonGrey(180, 180, 180);
const rgb heldBlue(100, 140, 220);

bool near(const rgb& actual, const rgb& expected) {
    return std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
           std::abs(actual.b - expected.b) <= 3;
}

// The application's panel with one page, a slider that reaches past the right edge of the
// clipping rectangle (its column starts at x 106 in the window, the bar is 180 wide, the clip
// ends at 250) and a toggle, drawn in a window tall enough to hold it all.
class PanelDrawing : public testing::Test {
protected:
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
        panel.setTargetColumn(1);
        slider = panel.addSlider("pixel", "PIXEL", 100, 1, 100, true);
        panel.setTargetColumn(0);
        toggle = panel.addToggle("launch", "LAUNCH", true);
        panel.update();
    }

    void drawFrame() {
        gl.clear();
        panel.update();
        panel.draw();
    }

    // A window point in the middle of a rectangle given in the page's element coordinates.
    int windowX(const ofRectangle& r, float fromLeft) const {
        return static_cast<int>(panel.hitArea.x + panel.panels[0]->hitArea.x + r.x + fromLeft);
    }
    int windowY(const ofRectangle& r) const {
        return static_cast<int>(panel.hitArea.y + panel.panels[0]->hitArea.y + r.y + r.height / 2);
    }

    struct PixelCase {
        const char* what;
        int x, y;
        rgb expected;
    };
    void expectPixels(const std::vector<PixelCase>& cases) {
        for (const PixelCase& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_PRED2(near, gl.pixel(c.x, c.y), c.expected);
        }
    }

    bool anyPixel(int x0, int y0, int x1, int y1, bool (*test)(const rgb&)) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (test(gl.pixel(x, y))) return true;
            }
        }
        return false;
    }

    ofHeadlessContext gl{400, 900};
    guiControlPanel panel;
    guiTypeSlider* slider;
    guiTypeToggle* toggle;
};

bool isWhite(const rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; }
// The translucent white frame (alpha 180) over the grey of a button.
bool isFrameOnButton(const rgb& c) { return near(c, rgb(233, 233, 233)); }
bool isBright(const rgb& c) { return c.r > 150 && c.g > 150 && c.b > 150; }
}  // namespace

TEST_F(PanelDrawing, theFullPanelShowsFrameTitleBarButtonsSelectedTabAndTheClippedPage) {
    drawFrame();
    expectPixels({
        {"frame fill left of the page", 15, 500, panelFill},
        {"frame fill between title and save", 140, 25, panelFill},
        {"save button", 187, 16, buttonGrey},
        {"restore button beyond the box", 267, 20, buttonGrey},
        {"selected tab", 32, 45, heldBlue},
        {"right of the only tab", 60, 45, panelFill},
        {"page", 150, 700, pageFill},
        {"outside the panel", 300, 500, clearGrey},
        {"below the panel", 100, 850, clearGrey},
    });
    // The title bar's lower edge at y 30 and the title's white letters left of "save".
    EXPECT_TRUE(anyPixel(100, 29, 100, 31, isBright));
    EXPECT_TRUE(anyPixel(12, 12, 130, 26, isWhite));

    // A full slider: its bar is drawn up to the clip at x 250 and nowhere right of it.
    int barY = windowY(slider->hitArea);
    EXPECT_PRED2(near, gl.pixel(240, barY), buttonGrey);
    EXPECT_PRED2(near, gl.pixel(255, barY), panelFill);
    EXPECT_PRED2(near, gl.pixel(275, barY), clearGrey);
    // The toggle is on: its inner box is filled.
    EXPECT_PRED2(near, gl.pixel(windowX(toggle->hitArea, 7), windowY(toggle->hitArea)), buttonGrey);
}

TEST_F(PanelDrawing, heldButtonsTurnBlueUntilTheRelease) {
    panel.saveDown = panel.restoreDown = true;
    drawFrame();
    EXPECT_PRED2(near, gl.pixel(187, 16), heldBlue);
    EXPECT_PRED2(near, gl.pixel(267, 20), heldBlue);
}

TEST_F(PanelDrawing, aMinimisedPanelShowsOnlyItsTitleBar) {
    panel.setMinimized(true);
    drawFrame();
    expectPixels({
        {"frame fill in the title bar", 140, 25, panelFill},
        {"save button", 187, 16, buttonGrey},
        {"restore button", 267, 20, buttonGrey},
        {"where the tab was", 32, 45, clearGrey},
        {"where the page was", 150, 700, clearGrey},
        {"where the slider was", 200, windowY(slider->hitArea), clearGrey},
    });
    EXPECT_TRUE(anyPixel(100, 29, 100, 31, isBright));
    EXPECT_TRUE(anyPixel(12, 12, 130, 26, isWhite));
}

// The restore button reaches under the minimise box (x 236 to 256, y 14 to 24), which takes
// the presses there: its white frame must show on the grey button, minimised or not.
TEST_F(PanelDrawing, theMinimiseBoxIsDrawnOverTheRestoreButton) {
    for (bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimised" : "open");
        panel.setMinimized(minimized);
        drawFrame();
        EXPECT_PRED2(near, gl.pixel(246, 19), buttonGrey) << "inside the box: the button";
        EXPECT_TRUE(anyPixel(235, 17, 237, 21, isFrameOnButton)) << "its left edge";
        EXPECT_TRUE(anyPixel(243, 23, 249, 25, isFrameOnButton)) << "its lower edge";
    }
}

TEST_F(PanelDrawing, aToggleSetToAnyNonZeroValueIsDrawnOn) {
    struct Case {
        float set;
        rgb innerBox;
    } cases[] = {{0.7f, buttonGrey}, {-2, buttonGrey}, {0, elementFill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        panel.setFloatValue("LAUNCH", c.set, 0);
        drawFrame();
        EXPECT_PRED2(near, gl.pixel(windowX(toggle->hitArea, 7), windowY(toggle->hitArea)),
                     c.innerBox);
    }
}

TEST_F(PanelDrawing, aHiddenPanelDrawsNothing) {
    panel.hide();
    drawFrame();
    for (int y : {16, 25, 45, 500}) {
        for (int x : {15, 32, 187, 267}) EXPECT_EQ(gl.pixel(x, y), clearGrey) << x << "," << y;
    }
}
