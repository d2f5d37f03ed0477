/*
 * Tests guiTypeButtonSlider, an element with its own value and three parts that are not its
 * children: a minus button, an inner slider bar and a plus button. update lays the parts out in
 * one row. A button press steps the value by a two-hundredth of the range, and a held button
 * repeats that step on later updates, timed by the manual clock. Dragging moves the bar and copies
 * its value to the own value only off the buttons. setValue and loaded settings write both copies
 * silently. The panel binds only the own value and gives its font only to the element's label.
 */
#include "changeRecorder.h"
#include "guiTypeButtonSlider.h"
#include "guiTypeMinusButton.h"
#include "guiTypePlusButton.h"
#include "ofManualClock.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

// Points on the parts of an element at (0, 0), 210 wide, after an update: each part's hit area
// spans y 18..28; the minus button x 0..10, the bar 15..195, the plus button 200..210.
const float ROW = 23;
const float ON_MINUS = 5;
const float ON_PLUS = 205;
// 12 lies between the minus button's right edge at 10 and the bar's start at 15.
const float IN_GAP = 12;

// A button slider of range 0..100 at value 50, set up and laid out as the panel does it.
struct placedButtonSlider : ::testing::Test {
    void SetUp() override {
        // The arguments are width 210, height 15, value 50, range 0..100, and false for a value
        // with decimals. update lays out the parts, so the hit points above hold only after it.
        element.setup("step", 210, 15, 50, 0, 100, false);
        element.setXmlName("STEP");
        element.update();
    }
    void press(float x) {
        ASSERT_TRUE(element.checkHit(x, ROW, false)) << "press at " << x;
    }
    // The element keeps its own copy of the value apart from the inner bar's, and tests compare
    // both.
    float own() const { return element.value.getValue(0); }
    float inner() const { return element.slider->value.getValue(0); }

    // The manual clock starts at the 1.0 s the repeat test counts from.
    ofManualClock clock{1000000};
    guiTypeButtonSlider element;
    changeRecorder changes{element};
};
}  // namespace

TEST_F(placedButtonSlider, setUpBuildsAndLaysOutThreePartsThatAreNotChildren) {
    struct Part {
        const char* what;
        guiBaseObject* part;
        std::string name;
        float x, y, w, h;
    } parts[] = {
        {"inner slider", element.slider, "step", 15, 18, 180, 10},
        {"minus", element.minusButton, "step1", 0, 18, 10, 10},
        {"plus", element.plusButton, "step2", 200, 18, 10, 10},
        {"element", &element, "step", 0, 18, 210, 15},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.part->name, p.name);
        EXPECT_FLOAT_EQ(p.part->hitArea.x, p.x);
        EXPECT_FLOAT_EQ(p.part->hitArea.y, p.y);
        EXPECT_FLOAT_EQ(p.part->hitArea.width, p.w);
        EXPECT_FLOAT_EQ(p.part->hitArea.height, p.h);
    }
    EXPECT_FALSE(element.minusButton->showText);
    EXPECT_EQ(element.minusButton->dataType, 2);
    EXPECT_TRUE(element.slider->showText);
    EXPECT_TRUE(element.children.empty());
    EXPECT_EQ(element.slider->labelString, "step 50.0");

    // The parts follow only after the next update: 40 + 200 = 240, and 100 + 18 = 118.
    element.setPosition(40, 100);
    element.update();
    EXPECT_FLOAT_EQ(element.plusButton->hitArea.x, 240) << "the parts follow the element";
    EXPECT_FLOAT_EQ(element.minusButton->hitArea.y, 118);
}

TEST_F(placedButtonSlider, eachButtonPressStepsAFiveThousandthOfTheRange) {
    struct Case {
        const char* what;
        float start, x, y, after;
    } cases[] = {
        {"minus from the middle", 50, ON_MINUS, ROW, 49.5f},
        {"plus back", 49.5f, ON_PLUS, ROW, 50},
        {"minus at the minimum", 0, ON_MINUS, ROW, 0},
        {"plus at the maximum", 100, ON_PLUS, ROW, 100},
        {"plus near the maximum", 99.8f, ON_PLUS, ROW, 100},
        {"the gap between minus and the bar", 30, IN_GAP, ROW, 30},
        {"the bar", 30, 105, ROW, 50},
        {"below the parts", 30, 105, 31, 30},
    };
    // One press moves 100 / 200 = 0.5, and near the max 99.8 + 0.5 clamps to 100. A press on the
    // bar at 105 sets (105 − 15) / 180 × 100 = 50. y 31 is inside the element's 18..33 but below
    // the parts, so it is a hit that changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        element.setValue(c.start, 0);
        changes.changes.clear();
        ASSERT_TRUE(element.checkHit(c.x, c.y, false));
        element.release();
        EXPECT_NEAR(own(), c.after, 1e-4);
        EXPECT_NEAR(inner(), c.after, 1e-4);
        ASSERT_EQ(changes.changes.size(), 1u) << "one event, also when nothing changed";
        EXPECT_EQ(changes.changes[0].xmlName, "STEP");
        EXPECT_EQ(changes.changes[0].values.size(), 1u);
        EXPECT_EQ(changes.changes[0].values[0].type, guiEventValue::TYPE_FLOAT);
        EXPECT_NEAR(changes.changes[0].values[0].floatValue, c.after, 1e-4);
    }
}

TEST_F(placedButtonSlider, aHeldButtonRepeatsItsStepAfterATenthOfASecondUntilReleased) {
    press(ON_PLUS);  // stepped at 1.0 s, the time of the last update
    struct Frame {
        int advanceMillis;
        float value;
    } frames[] = {{50, 50.5f}, {40, 50.5f}, {20, 51}, {60, 51}, {60, 51.5f}, {500, 52}};
    for (const Frame& f : frames) {
        clock.advanceMillis(f.advanceMillis);
        element.update();
        EXPECT_NEAR(own(), f.value, 1e-4) << "after " << f.advanceMillis << " ms more";
    }
    EXPECT_EQ(changes.changes.size(), 4u) << "the press and three repeats";
    element.release();
    clock.advanceMillis(500);
    element.update();
    EXPECT_NEAR(own(), 52, 1e-4) << "the release stops it at once";
    EXPECT_EQ(changes.changes.size(), 4u);
}

// Judged on exact times: a float count of seconds since the start cannot tell 100 ms from
// 101 ms once the program has run for a while.
TEST_F(placedButtonSlider, aHeldButtonRepeatsOnlyStrictlyMoreThanATenthOfASecondLater) {
    const uint64_t startSeconds[] = {1, 300, 1000, 4000, 100000};
    float expected = 50;
    for (uint64_t start : startSeconds) {
        SCOPED_TRACE(start);
        // Updating first stamps the coming press with this start time.
        clock.setMillis(start * 1000);
        element.update();
        press(ON_PLUS);
        expected += 0.5f;
        struct Frame {
            uint64_t afterMillis;
            float steps;
        } frames[] = {{100, 0}, {101, 1}, {201, 1}, {202, 2}};
        for (const Frame& f : frames) {
            clock.setMillis(start * 1000 + f.afterMillis);
            element.update();
            EXPECT_NEAR(own(), expected + 0.5f * f.steps, 1e-3) << f.afterMillis << " ms";
        }
        element.release();
        // The reached value carries into the next start.
        expected = own();
    }
}

TEST_F(placedButtonSlider, aDragFromAButtonMovesTheBarButTheOwnValueOnlyOffTheButtons) {
    press(ON_MINUS);
    struct Step {
        float x;
        float inner, own;
        size_t events;
    } steps[] = {
        {3, 0, 49.5f, 1},      // over minus: the bar goes to its minimum, no event
        {-20, 0, 0, 2},        // left of everything
        {105, 50, 50, 3},      // on the bar
        {ON_PLUS, 100, 50, 3},  // over plus
        {300, 100, 100, 4},
    };
    // The bar always follows the pointer, clamped to its range. The own value and an event follow
    // only when the pointer is off both buttons, so over plus the bar reads 100 while the own
    // value stays 50.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        element.updateFromMouse(s.x, ROW, false, false);
        EXPECT_NEAR(inner(), s.inner, 1e-4);
        EXPECT_NEAR(own(), s.own, 1e-4);
        EXPECT_EQ(changes.changes.size(), s.events);
    }
}

TEST_F(placedButtonSlider, releaseClearsThePressOfTheElementAndAllItsParts) {
    press(ON_PLUS);
    EXPECT_EQ(element.plusButton->state, 1);
    EXPECT_EQ(element.slider->foregroundColor.state, 1) << "the bar shows the press";
    element.updateFromMouse(105, ROW, false, false);
    EXPECT_EQ(element.slider->state, 1);
    element.release();
    // The release reaches every part, resetting both the press state and the colour state.
    for (guiBaseObject* part : {static_cast<guiBaseObject*>(&element),
                                static_cast<guiBaseObject*>(element.slider),
                                static_cast<guiBaseObject*>(element.minusButton),
                                static_cast<guiBaseObject*>(element.plusButton)}) {
        EXPECT_EQ(part->state, 0) << part->name;
        EXPECT_EQ(part->foregroundColor.state, 0) << part->name;
    }
    element.updateFromMouse(0, ROW, false, false);
    EXPECT_EQ(changes.changes.size(), 2u) << "a drag after the release does nothing";
}

TEST_F(placedButtonSlider, unpressedOrReadOnlyElementIgnoresTheMouse) {
    element.updateFromMouse(ON_PLUS, ROW, true, false);
    element.readOnly = true;
    EXPECT_FALSE(element.checkHit(ON_PLUS, ROW, false));
    // Forcing state to 1 shows that readOnly blocks drags as well as the press.
    element.state = 1;
    element.updateFromMouse(ON_PLUS, ROW, true, false);
    EXPECT_FLOAT_EQ(own(), 50);
    EXPECT_TRUE(changes.changes.empty());
}

TEST_F(placedButtonSlider, setValueSetsBothCopiesClampedAndSilently) {
    EXPECT_TRUE(element.setValue(130, 0));
    EXPECT_FLOAT_EQ(inner(), 100);
    EXPECT_FLOAT_EQ(own(), 100);
    // Index 1 lies past the single value, so it is refused.
    EXPECT_FALSE(element.setValue(5, 1));
    EXPECT_FLOAT_EQ(own(), 100);
    EXPECT_TRUE(changes.changes.empty());
}

// ---- drawing ----

TEST_F(placedButtonSlider, drawsTheBarAndTheSignsButNothingOfItsOwn) {
    const rgb SIGN(180, 180, 180);
    const rgb FILL(12, 12, 12);
    const rgb CLEAR(200, 200, 200);
    // A 220 × 40 context is enough to cover the element's row.
    ofHeadlessContext gl(220, 40);
    gl.clear();
    element.render();
    // The bar spans x 15..195 and is filled to half, up to 105, so x 100 has the sign colour and x
    // 110 the fill.
    EXPECT_EQ(gl.pixel(100, ROW), SIGN) << "the bar half filled";
    EXPECT_EQ(gl.pixel(110, ROW), FILL);
    EXPECT_TRUE(anyPixel(gl, 2, 8, 22, 23, SIGN)) << "the minus stroke";
    EXPECT_EQ(gl.pixel(5, 20), FILL) << "no vertical stroke on minus";
    EXPECT_TRUE(anyPixel(gl, 202, 208, 22, 23, SIGN)) << "the plus's horizontal stroke";
    EXPECT_TRUE(anyPixel(gl, 204, 205, 20, 20, SIGN)) << "the plus's vertical stroke";
    // Below the parts but inside the element's hit area, the clear colour shows that the element
    // draws no background.
    EXPECT_EQ(gl.pixel(12, 31), CLEAR) << "no background of the element's own";
    EXPECT_EQ(gl.pixel(100, 31), CLEAR);
}

// ---- in the panel ----

using panelButtonSlider = applicationPanelTest;

TEST(guiTypeButtonSlider, twoHundredPressesSpanTheWholeRangeExactly) {
    const struct Range {
        float min, max;
    } ranges[] = {{0, 100}, {0, 255}, {-1, 0.3f}, {0.1f, 0.7f}, {-1000, 1000}, {100, 0}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << r.min << ".." << r.max);
        guiTypeButtonSlider element;
        // Each range starts at its min and is compared exactly, so rounding left over after 200
        // steps would fail. The reversed 100..0 range is included.
        element.setup("step", 210, 15, r.min, r.min, r.max, false);
        element.update();
        struct Run {
            float button, end;
        } runs[] = {{ON_PLUS, r.max}, {ON_MINUS, r.min}};
        for (const Run& run : runs) {
            for (int press = 0; press < 200; press++) {
                ASSERT_TRUE(element.checkHit(run.button, ROW, false));
                element.release();
            }
            EXPECT_EQ(element.value.getValue(0), run.end);
            EXPECT_EQ(element.slider->value.getValue(0), run.end);
        }
    }
}

TEST_F(panelButtonSlider, addBindsTheOwnValueAndTypesOnlyTheOwnLabel) {
    panel.keepColumnWidth = true;
    guiTypeButtonSlider* element = panel.addButtonSlider("step", "STEP", 50, 0, 100, true);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->xmlName, "STEP");
    // The true makes the own value's dataType 1, shown without decimals.
    EXPECT_EQ(element->dataType, 1);
    EXPECT_EQ(element->slider->dataType, 0) << "the inner slider keeps decimals";
    EXPECT_TRUE(element->keepColumnWidth);
    EXPECT_FLOAT_EQ(element->hitArea.width, 210);
    EXPECT_FLOAT_EQ(element->hitArea.height, 15);
    ASSERT_EQ(panel.xmlBindings.size(), 1u);
    EXPECT_EQ(panel.xmlBindings[0].element, element);
    EXPECT_EQ(panel.xmlBindings[0].count, 1);
    EXPECT_EQ(panel.panels[0]->children.back(), element);
    // The own label is built on update, giving "step 50" beside the bar's "step 50.0".
    panel.update();
    EXPECT_EQ(element->labelString, "step 50");
    EXPECT_EQ(element->slider->labelString, "step 50.0");
    EXPECT_EQ(panel.addButtonSlider("f", "F", 1, 0, 2, false)->dataType, 0);
}

TEST_F(panelButtonSlider, withoutAValidTargetPageNothingIsCreated) {
    for (int target : {-1, 1}) {
        panel.targetPanel = target;
        EXPECT_EQ(panel.addButtonSlider("step", "STEP", 50, 0, 100, false), nullptr);
    }
    EXPECT_EQ(panel.elements.size(), 1u) << "the page alone";
    EXPECT_TRUE(panel.xmlBindings.empty());
}

TEST_F(panelButtonSlider, loadSetsBothCopiesWithoutAnEventAndSavesTheLoadedValue) {
    guiTypeButtonSlider* element = panel.addButtonSlider("step", "STEP", 50, 0, 100, false);
    changeRecorder changes(*element);
    data.write("load.xml", "<STEP><val_0>12.5</val_0></STEP>");
    panel.loadSettings("load.xml");
    EXPECT_FLOAT_EQ(panel.getFloatValue("STEP", 0), 12.5f);
    EXPECT_FLOAT_EQ(element->slider->value.getValue(0), 12.5f) << "the value shown";
    // Unlike the 2D slider, a load here reports nothing.
    EXPECT_TRUE(changes.changes.empty());
    // saveSettings writes to the file last loaded.
    panel.saveSettings();
    EXPECT_EQ(data.read("load.xml"), "<STEP>\n    <val_0>12.500000</val_0>\n</STEP>\n");
}

TEST_F(panelButtonSlider, aNamedSetterWritesTheOwnValueUntilTheNextPressReplacesIt) {
    guiTypeButtonSlider* element = panel.addButtonSlider("step", "STEP", 50, 0, 100, false);
    // The setter writes only the own value and the bar keeps 50. The next plus press steps from
    // the bar, giving 50.5 and discarding the 80.
    panel.setFloatValue("STEP", 80, 0);
    EXPECT_FLOAT_EQ(panel.getFloatValue("STEP", 0), 80);
    EXPECT_FLOAT_EQ(element->slider->value.getValue(0), 50);
    panel.update();
    ASSERT_TRUE(element->checkHit(element->plusButton->hitArea.x + 5,
                                  element->plusButton->hitArea.y + 5, false));
    EXPECT_FLOAT_EQ(panel.getFloatValue("STEP", 0), 50.5f);
}

TEST_F(panelButtonSlider, thePanelFontReachesOnlyTheElementsOwnLabel) {
    ConsoleCapture console;  // the font lines
    panel.loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 30);
    // Drains the captured font output.
    console.text();
    ASSERT_TRUE(panel.usingTTF);
    guiTypeButtonSlider* element = panel.addButtonSlider("step", "STEP", 50, 0, 100, false);
    EXPECT_TRUE(element->textRenderer.usingTTF);
    EXPECT_FALSE(element->slider->textRenderer.usingTTF) << "set up before the font came";
    EXPECT_FALSE(element->minusButton->textRenderer.usingTTF);
}
