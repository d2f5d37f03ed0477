#include "guiTypePanel.h"
#include "guiTypeSlider.h"
#include "guiTypeToggle.h"
#include "ofHeadlessContext.h"

#include <gtest/gtest.h>

namespace {
using rgb = ofHeadlessContext::rgb;

const rgb BAR(180, 180, 180);    // foreground, normal
const rgb FILL(12, 12, 12);      // background, drawn without blending
const rgb WHITE(255, 255, 255);  // text, outline and padlock body
const rgb LOCKED_BACK(200, 0, 0);
const rgb UNLOCKED_BACK(0, 0, 0);

// A page at the window's corner, 250 x 150, holding a slider at half its range in column 0
// and a toggle below it. In window pixels the slider's bar spans x 20..200, y 56..66, its label
// stands above it from y 38, the toggle's box spans x 20..34, y 100..114 with its inner box at
// 23..31, 103..111; the padlock spans x 221..237, y 13..29.
struct renderedPage : ::testing::Test {
    void SetUp() override {
        page.setup("control", 20, 20);
        page.setDimensions(250, 150);
        slider.setup("PIXEL", 5, 0, 10);
        slider.setDimensions(180, 10);
        page.addElement(&slider);
        toggle.setup("LAUNCH", false);
        toggle.setDimensions(14, 14);
        page.addElement(&toggle);
    }
    void draw() {
        page.update();
        gl.clear();
        page.render();
    }
    // Pixels of the given colour in the rectangle [x0, x1) x [y0, y1).
    int count(const rgb& color, int x0, int y0, int x1, int y1) {
        int found = 0;
        for (int y = y0; y < y1; y++) {
            for (int x = x0; x < x1; x++) found += gl.pixel(x, y) == color;
        }
        return found;
    }

    ofHeadlessContext gl{300, 200};
    guiTypePanel page;
    guiTypeSlider slider;
    guiTypeToggle toggle;
};
}  // namespace

TEST_F(renderedPage, sliderFillsItsBarUpToItsFraction) {
    draw();
    EXPECT_EQ(gl.pixel(25, 61), BAR);
    EXPECT_EQ(gl.pixel(107, 61), BAR);
    EXPECT_EQ(gl.pixel(113, 61), FILL);
    EXPECT_EQ(gl.pixel(195, 61), FILL);
    EXPECT_EQ(gl.pixel(110, 52), FILL) << "between the label and the bar";
}

TEST_F(renderedPage, sliderSetUpBeyondItsMaxFillsPastTheEndOfItsBar) {
    slider.value = guiValueStore();
    slider.setup("PIXEL", 15, 0, 10);
    draw();
    EXPECT_EQ(gl.pixel(195, 61), BAR);
    EXPECT_EQ(gl.pixel(285, 61), BAR) << "1.5 bar widths reach x 290";
    EXPECT_NE(gl.pixel(295, 61), BAR);
}

TEST_F(renderedPage, pressedSliderDrawsInItsSelectedColours) {
    slider.setSelected();
    draw();
    EXPECT_EQ(gl.pixel(25, 61), rgb(100, 140, 220));
}

TEST_F(renderedPage, labelInkStandsAboveTheBar) {
    draw();
    EXPECT_GT(count(WHITE, 20, 38, 100, 52), 20) << "PIXEL 5.0";
    EXPECT_EQ(count(WHITE, 110, 38, 200, 52), 0) << "the label ends after 9 characters";
    EXPECT_GT(count(WHITE, 0, 0, 60, 14), 20) << "the page's name";
}

TEST_F(renderedPage, hiddenLabelGivesItsPlaceToTheBarAndIsNotDrawn) {
    slider.setShowText(false);
    draw();
    EXPECT_EQ(gl.pixel(25, 43), BAR) << "the bar moved up to y 38";
    // A label drawn anyway would hide under the bar but for the foot of its letters below it.
    EXPECT_EQ(count(WHITE, 20, 49, 120, 52), 0) << "no label ink";
}

TEST_F(renderedPage, toggleInnerBoxIsFilledWhenOnAndFramedWhenOff) {
    struct Case {
        bool on;
        int centreBarPixels;
    };
    for (const Case& c : {Case{true, 16}, Case{false, 0}}) {
        toggle.setValue(c.on ? 1 : 0, 0);
        draw();
        EXPECT_EQ(count(BAR, 25, 105, 29, 109), c.centreBarPixels) << "centre, on " << c.on;
        EXPECT_GT(count(BAR, 22, 102, 32, 112), 20) << "the inner box's frame, on " << c.on;
        EXPECT_EQ(count(BAR, 18, 98, 36, 116) - count(BAR, 21, 101, 33, 113), 0)
            << "nothing of the inner box beyond 3 px in, on " << c.on;
        EXPECT_EQ(gl.pixel(21, 107), FILL) << "the toggle's fill between frame and inner box";
    }
}

TEST_F(renderedPage, padlockShowsTheLockState) {
    struct Case {
        bool locked;
        rgb back;
    };
    for (const Case& c : {Case{true, LOCKED_BACK}, Case{false, UNLOCKED_BACK}}) {
        c.locked ? page.lock() : page.unlock();
        draw();
        EXPECT_EQ(gl.pixel(222, 27), c.back) << "corner of the button, locked " << c.locked;
        EXPECT_EQ(gl.pixel(235, 14), c.back) << "corner of the button, locked " << c.locked;
        EXPECT_EQ(gl.pixel(229, 24), WHITE) << "body, locked " << c.locked;
        EXPECT_EQ(gl.pixel(229, 12), FILL) << "above the button, locked " << c.locked;
    }
}

TEST_F(renderedPage, openShackleHasAGapAtItsLeftFoot) {
    // The shackle's inside, and on the open face the cut at its left foot, show the back colour.
    page.unlock();
    draw();
    EXPECT_EQ(gl.pixel(225, 19), UNLOCKED_BACK);
    page.lock();
    draw();
    EXPECT_EQ(gl.pixel(225, 19), WHITE);
}
