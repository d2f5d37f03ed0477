/*
 * Drives a guiTypeSlider and a guiTypeToggle with the calls a page makes for mouse input, then
 * checks each one's stored value and the change events that changeRecorder catches. Slider cases
 * are tables of mouseStep entries that expectSliderFollows replays through play. play sends a
 * press to checkHit and every other step to updateFromMouse, at a height inside the bar. After
 * each step the test compares the fraction, the value and the number of events. The toggle tests
 * check that each press flips the toggle and that any non-zero value counts as on.
 */
#include "changeRecorder.h"
#include "guiTypeSlider.h"
#include "guiTypeToggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// One mouse event as the page hands it on: a press goes through checkHit with a position, a
// drag straight to updateFromMouse with a position, or a movement when relative.
struct mouseStep {
    bool press;
    float x;
    bool relative;
    // Expected state after the step: the slider's fraction of its range and its value.
    float fraction, value;
};

// A slider placed as the panel places it: bar at x 20, 180 x 10, below its label.
void placeSlider(guiTypeSlider& slider, float value, float min, float max) {
    slider.setup("PIXEL", value, min, max);
    slider.setDimensions(180, 10);
    slider.setPosition(20, 20);
    slider.updateText();
}

void play(guiBaseObject& element, const mouseStep& step) {
    // One pixel below the top of the hit area, so every step lands inside the bar whatever its x.
    float barY = element.hitArea.y + 1;
    // A press must go through checkHit so the element knows it is pressed; updateFromMouse only
    // acts after such a press, as reportsItsValueAndIgnoresDragsUnlessPressed shows.
    if (step.press) {
        element.checkHit(step.x, barY, step.relative);
    } else {
        element.updateFromMouse(step.x, barY, false, step.relative);
    }
}

void expectSliderFollows(float min, float max, float start, const std::vector<mouseStep>& steps) {
    guiTypeSlider slider;
    placeSlider(slider, start, min, max);
    // Attached after placeSlider, so the count starts with the first step.
    changeRecorder changes(slider);
    for (size_t i = 0; i < steps.size(); i++) {
        play(slider, steps[i]);
        EXPECT_NEAR(slider.value.getFraction(0), steps[i].fraction, 1e-5) << "step " << i;
        EXPECT_NEAR(slider.value.getValue(0), steps[i].value, 1e-4) << "step " << i;
        // Each step adds exactly one event, even when clamping leaves the value unchanged, as in
        // the first test's drags to -40 and then 20, which both give 0.
        EXPECT_EQ(changes.changes.size(), i + 1) << "every step fires, step " << i;
    }
}
}  // namespace

TEST(guiTypeSlider, followsThePointerPositionClampedToTheBar) {
    // The bar spans x 20 to 200. x 110 is (110 - 20) / 180 = 0.5, which is 127.5 of 0..255. 300
    // and -40 fall outside the bar and clamp to 1 and 0. The edges 20 and 200 give exactly 0 and
    // 1.
    expectSliderFollows(0, 255, 0,
                        {{true, 110, false, 0.5f, 127.5f},
                         {false, 300, false, 1, 255},
                         {false, -40, false, 0, 0},
                         {false, 20, false, 0, 0},
                         {false, 200, false, 1, 255}});
}

TEST(guiTypeSlider, relativeDragMovesAFiftiethOfTheRangePerBarWidth) {
    // Relative x is a movement. 9 pixels is 9 / 180 = 0.05 of the bar, which moves the fraction by
    // 0.05 / 50 = 0.001, from 0.5 to 0.501. -180 is a whole bar, -0.02, giving 0.481. 1e6 clamps
    // at 1. The press alone leaves 50.
    expectSliderFollows(0, 100, 50,
                        {{true, 110, true, 0.5f, 50},
                         {false, 9, true, 0.501f, 50.1f},
                         {false, -180, true, 0.481f, 48.1f},
                         {false, 1e6f, true, 1, 100}});
}

TEST(guiTypeSlider, emptyRangeKeepsTheValueButStillFires) {
    // With min equal to max the fraction reads 0 and the value stays 5 for absolute and relative
    // drags alike.
    expectSliderFollows(5, 5, 5,
                        {{true, 110, false, 0, 5},
                         {false, 300, false, 0, 5},
                         {false, 9, true, 0, 5}});
}

TEST(guiTypeSlider, aBarWithoutWidthKeepsItsValueAndStillFires) {
    guiTypeSlider slider;
    placeSlider(slider, 40, 0, 100);
    // Width 0 after placing: no absolute or relative step moves 40 of 0..100 from its fraction
    // 0.4.
    slider.setDimensions(0, 10);
    changeRecorder changes(slider);
    const mouseStep steps[] = {{true, 20, false, 0.4f, 40},
                               {false, 20, false, 0.4f, 40},
                               {false, 300, false, 0.4f, 40},
                               {false, 0, true, 0.4f, 40},
                               {false, -9, true, 0.4f, 40}};
    for (const mouseStep& step : steps) {
        play(slider, step);
        EXPECT_FLOAT_EQ(slider.value.getFraction(0), step.fraction) << step.x;
        EXPECT_FLOAT_EQ(slider.value.getValue(0), step.value) << step.x;
    }
    EXPECT_EQ(changes.changes.size(), std::size(steps));
}

TEST(guiTypeSlider, reportsItsValueAndIgnoresDragsUnlessPressed) {
    guiTypeSlider slider;
    placeSlider(slider, 3, 0, 10);
    slider.setXmlName("PIXEL");
    changeRecorder changes(slider);
    // No checkHit has happened, so this drag to the far end is ignored and fires nothing.
    slider.updateFromMouse(200, 0, false, false);
    EXPECT_FLOAT_EQ(slider.value.getValue(0), 3);
    EXPECT_TRUE(changes.changes.empty());

    // Loading reports the current value once, with both the display name and the xml name.
    slider.afterValuesLoaded();
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_EQ(changes.changes[0].name, "PIXEL");
    EXPECT_EQ(changes.changes[0].xmlName, "PIXEL");
    EXPECT_EQ(changes.floatsReported(), std::vector<float>{3});

    // The press at x 110 alone sets 5 of 0..10. After release, the drag to x 200 would give 10 but
    // is ignored.
    slider.checkHit(110, slider.hitArea.y, false);
    slider.release();
    slider.updateFromMouse(200, 0, false, false);
    EXPECT_FLOAT_EQ(slider.value.getValue(0), 5) << "released: the drag is ignored";
}

TEST(guiTypeSlider, setUpAboveItsMaxKeepsAndShowsTheValueUntilSetAgain) {
    guiTypeSlider slider;
    placeSlider(slider, 300, 0, 255);
    // Set-up neither clamps 300 into 0..255 nor hides it: the label shows it with one decimal, and
    // the fraction exceeds 1.
    EXPECT_EQ(slider.labelString, "PIXEL 300.0");
    EXPECT_GT(slider.value.getFraction(0), 1);
    // setValue does clamp, to 255, and returns true.
    EXPECT_TRUE(slider.setValue(300, 0));
    EXPECT_FLOAT_EQ(slider.value.getValue(0), 255);
}

TEST(guiTypeToggle, eachPressFlipsItAndDragsDoNothing) {
    guiTypeToggle toggle;
    toggle.setup("LAUNCH", false);
    toggle.setXmlName("LAUNCH");
    toggle.setDimensions(14, 14);
    toggle.updateText();
    changeRecorder changes(toggle);

    std::vector<float> seen;
    for (int press = 0; press < 3; press++) {
        // The third press passes relative as true and flips the toggle all the same.
        ASSERT_TRUE(toggle.checkHit(5, toggle.hitArea.y + 5, press == 2));
        // Drags, absolute and relative, leave the value as the press set it.
        for (bool relative : {false, true}) toggle.updateFromMouse(3, 3, false, relative);
        seen.push_back(toggle.value.getValue(0));
        toggle.release();
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 0, 1}));
    EXPECT_EQ(changes.floatsReported(), (std::vector<float>{1, 0, 1}));
    EXPECT_EQ(changes.changes[0].xmlName, "LAUNCH");

    toggle.updateFromMouse(3, 3, true, false);
    EXPECT_EQ(changes.changes.size(), 3u) << "a press without checkHit (state 0) does nothing";
}

TEST(guiTypeToggle, anyNonZeroValueSetOrLoadedIsOnAndTheNextPressTurnsItOff) {
    struct Case {
        float set, on;
    } cases[] = {{0.7f, 1}, {-1, 1}, {1e-6f, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        guiTypeToggle toggle;
        // Starts from the opposite state, so the result can only come from setValue and
        // afterValuesLoaded.
        toggle.setup("CONSOLE", c.on == 0);
        toggle.setDimensions(14, 14);
        changeRecorder changes(toggle);

        ASSERT_TRUE(toggle.setValue(c.set, 0));
        // afterValuesLoaded turns the set value into 0 or 1 and reports it once; 0.7, -1 and 1e-6
        // all become 1.
        toggle.afterValuesLoaded();
        EXPECT_EQ(toggle.value.getValue(0), c.on);
        EXPECT_EQ(changes.floatsReported(), std::vector<float>{c.on});

        // The press flips the normalized value, not the raw one: 0.7 becomes 0, not 0.3.
        toggle.checkHit(5, 5, false);
        EXPECT_EQ(toggle.value.getValue(0), 1 - c.on);
        EXPECT_EQ(changes.floatsReported(), (std::vector<float>{c.on, 1 - c.on}));
    }
}
