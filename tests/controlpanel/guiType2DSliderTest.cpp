/*
 * Tests guiType2DSlider, which holds two float values, x at index 0 and y at index 1, each with
 * its own range, in one rectangular area. A press or drag maps the pointer's fraction across the
 * area onto each range, clamps it, and reports both values in one event to the recorder. setValue
 * clamps silently and afterValuesLoaded reports. Drawing puts a square knob centred on the value's
 * point but kept inside the frame. Through the panel, add2DSlider binds both values under one
 * xmlName, so named getters, setters, saving and loading reach them by index.
 */
#include "changeRecorder.h"
#include "guiType2DSlider.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

const rgb KNOB(180, 180, 180);  // foreground, normal
const rgb KNOB_PRESSED(100, 140, 220);
const rgb FILL(12, 12, 12);  // background, drawn without blending

// A 2D slider as the panel makes it: x 0..100 and y -1..1, its 200 x 200 area at window
// x 20..220 and, below the 13-pixel label and the 5-pixel gap, y 38..238.
struct placed2DSlider : ::testing::Test {
    void SetUp() override {
        // setup takes the x value, x min and x max, then the same three for y.
        slider.setup("pos", 50, 0, 100, 0, -1, 1);
        slider.setXmlName("POS");
        slider.setDimensions(200, 200);
        slider.setPosition(20, 20);
        slider.updateText();
    }

    guiType2DSlider slider;
    // Declared after slider, so the recorder is built on an existing element; it collects every
    // event the slider fires.
    changeRecorder changes{slider};
};

// Flattens an event to its float values, checking that each value is marked float with its int and
// string parts left empty.
std::vector<float> floatsOf(const guiCallbackData& data) {
    std::vector<float> reported;
    for (const guiEventValue& v : data.values) {
        EXPECT_EQ(v.type, guiEventValue::TYPE_FLOAT);
        EXPECT_EQ(v.intValue, 0);
        EXPECT_EQ(v.stringValue, "");
        reported.push_back(v.floatValue);
    }
    return reported;
}
}  // namespace

TEST_F(placed2DSlider, setUpKeepsBothValuesWithTheirRangesAndShowsThemInTheLabel) {
    EXPECT_FLOAT_EQ(slider.knobSize, 6);
    EXPECT_EQ(slider.value.getNumValues(), 2);
    EXPECT_FLOAT_EQ(slider.value.getMax(0), 100);
    EXPECT_FLOAT_EQ(slider.value.getMin(1), -1);
    EXPECT_EQ(slider.labelString, "pos 50.0 0.0") << "both with the decimals of value 0's range";
    // 20 plus 13 for the label and 5 for the gap; the bounding box adds those 18 to the 200-pixel
    // height.
    EXPECT_FLOAT_EQ(slider.hitArea.y, 38);
    EXPECT_FLOAT_EQ(slider.boundingBox.height, 218);
}

TEST_F(placed2DSlider, pressesAndDragsPlaceTheKnobClampedToTheArea) {
    // Window points; the press test takes every edge of the area.
    struct step {
        const char* what;
        bool press;
        float x, y;
        float xValue, yValue;
    } steps[] = {
        {"press on the top left corner", true, 20, 38, 0, -1},
        {"drag to the bottom right corner", false, 220, 238, 100, 1},
        {"drag to the middle", false, 120, 138, 50, 0},
        {"drag beyond the left edge", false, -50, 88, 0, -0.5f},
        {"drag beyond the bottom edge", false, 170, 900, 75, 1},
        {"drag beyond the top right corner", false, 500, -500, 100, -1},
        {"drag beyond the bottom left corner", false, -1, 239, 0, 1},
    };
    // x is (x − 20) / 200 × 100 and y is −1 + (y − 38) / 200 × 2, each clamped. So (−50, 88) gives
    // x 0 and y −0.5, and (170, 900) gives 75 and 1. The first step is the press itself; every
    // later step is a drag.
    ASSERT_TRUE(slider.checkHit(steps[0].x, steps[0].y, false));
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        SCOPED_TRACE(steps[i].what);
        if (!steps[i].press) slider.updateFromMouse(steps[i].x, steps[i].y, false, false);
        EXPECT_NEAR(slider.value.getValue(0), steps[i].xValue, 1e-4);
        EXPECT_NEAR(slider.value.getValue(1), steps[i].yValue, 1e-6);
        ASSERT_EQ(changes.changes.size(), i + 1) << "one event per step";
        EXPECT_EQ(floatsOf(changes.changes[i]),
                  (std::vector<float>{slider.value.getValue(0), slider.value.getValue(1)}));
        EXPECT_EQ(changes.changes[i].xmlName, "POS");
    }
    EXPECT_EQ(slider.labelString, "pos 0.0 1.0") << "the label follows each step";
}

TEST_F(placed2DSlider, pressOnTheRightAndBottomEdgesGivesTheMaxima) {
    ASSERT_TRUE(slider.checkHit(220, 238, false));
    EXPECT_FLOAT_EQ(slider.value.getValue(0), 100);
    EXPECT_FLOAT_EQ(slider.value.getValue(1), 1);
}

TEST_F(placed2DSlider, missesAndUnpressedDragsChangeNothing) {
    EXPECT_FALSE(slider.checkHit(100, 30, false)) << "the label above the area";
    EXPECT_FALSE(slider.checkHit(221, 100, false));
    // Drags before any press are ignored, as is one after release, which also returns state to 0.
    slider.updateFromMouse(20, 38, false, false);
    slider.updateFromMouse(20, 38, true, false);
    ASSERT_TRUE(slider.checkHit(120, 138, false));
    slider.release();
    slider.updateFromMouse(20, 38, false, false);
    EXPECT_FLOAT_EQ(slider.value.getValue(0), 50);
    EXPECT_FLOAT_EQ(slider.value.getValue(1), 0);
    EXPECT_EQ(changes.changes.size(), 1u) << "only the press";
    EXPECT_EQ(slider.state, 0);
}

TEST_F(placed2DSlider, relativeDragsMoveTheKnobFinelyAndStillReport) {
    // A movement over the whole area moves a value by a fiftieth of its range.
    ASSERT_TRUE(slider.checkHit(120, 138, true));
    slider.updateFromMouse(20, -100, false, true);
    EXPECT_NEAR(slider.value.getValue(0), 50.2f, 1e-4);
    EXPECT_NEAR(slider.value.getValue(1), -0.02f, 1e-6);
    // A pointer far outside the area only reaches the maxima through clamping.
    slider.updateFromMouse(1e6f, 1e6f, false, true);
    EXPECT_FLOAT_EQ(slider.value.getValue(0), 100);
    EXPECT_FLOAT_EQ(slider.value.getValue(1), 1);
    EXPECT_EQ(changes.changes.size(), 3u);
    EXPECT_EQ(slider.labelString, "pos 100.0 1.0");
}

// An axis without extent has no position on it: its value stays, the other axis follows.
TEST(guiType2DSliderArea, anAxisWithoutExtentKeepsItsValueAndTheOtherFollows) {
    // With a zero width, x stays at 50 and only y moves; with a zero height, y stays at 0 and only
    // x moves. state is set to 1 by hand to stand for a press.
    struct { float width, height, x, y; } areas[] = {{0, 200, 50, 0.354f}, {200, 0, 76.7f, 0}};
    for (const auto& area : areas) {
        SCOPED_TRACE(testing::Message() << area.width << " x " << area.height);
        guiType2DSlider slider;
        slider.setup("pos", 50, 0, 100, 0, -1, 1);
        slider.setDimensions(area.width, area.height);
        slider.setPosition(20, 20);
        slider.updateText();
        changeRecorder changes{slider};
        slider.state = 1;
        slider.updateFromMouse(170, 170, true, false);
        slider.updateFromMouse(170, 170, false, true);
        EXPECT_NEAR(slider.value.getValue(0), area.x, 1e-3);
        EXPECT_NEAR(slider.value.getValue(1), area.y, 1e-3);
        EXPECT_EQ(changes.changes.size(), 2u) << "every press and drag still reports";
    }
}

TEST_F(placed2DSlider, settingAValueClampsItPerAxisAndFiresNothing) {
    EXPECT_TRUE(slider.setValue(150, 0));
    EXPECT_TRUE(slider.setValue(-3, 1));
    // Index 2 lies past the two values, so it is refused.
    EXPECT_FALSE(slider.setValue(1, 2));
    EXPECT_FLOAT_EQ(slider.value.getValue(0), 100);
    EXPECT_FLOAT_EQ(slider.value.getValue(1), -1);
    EXPECT_TRUE(changes.changes.empty());
    // Only afterValuesLoaded reports, carrying both values as already clamped.
    slider.afterValuesLoaded();
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_EQ(floatsOf(changes.changes[0]), (std::vector<float>{100, -1}));
}

// ---- drawing ----

struct drawn2DSlider : placed2DSlider {
    void draw() {
        // Clearing before each render keeps an earlier knob from lingering in the buffer.
        gl.clear();
        slider.render();
    }
    // The knob covers [x0, x1) x [y0, y1) in window pixels: inside it is the knob colour,
    // the area just beside it the fill.
    void expectKnob(int x0, int y0, int x1, int y1, const rgb& knob) {
        EXPECT_TRUE(anyPixel(gl, x0 + 1, x0 + 1, y0 + 1, y0 + 1, knob)) << x0 << "," << y0;
        EXPECT_TRUE(anyPixel(gl, x1 - 2, x1 - 2, y1 - 2, y1 - 2, knob)) << x1 << "," << y1;
        // The neighbour checks are skipped near the frame edges, where the pixel beside the knob
        // would not be fill.
        if (x1 + 2 < 219) {
            EXPECT_EQ(gl.pixel(x1 + 2, (y0 + y1) / 2), FILL) << "right of it";
        }
        if (y0 - 3 > 39) {
            EXPECT_EQ(gl.pixel((x0 + x1) / 2, y0 - 3), FILL) << "above it";
        }
    }

    ofHeadlessContext gl{260, 260};
};

TEST_F(drawn2DSlider, knobStaysInsideTheFrameAtEveryFraction) {
    struct Case {
        float xValue, yValue;
        int x0, y0;  // top left of the 6 x 6 knob
    } cases[] = {
        {0, -1, 20, 38},
        {100, 1, 214, 232},
        {50, 0, 117, 135},
        {100, -1, 214, 38},
    };
    // The top left is the value's point minus half the knob, clamped into the area. x 50 gives 20
    // + 100 − 3 = 117, while x 100 gives 220 − 6 = 214 rather than 217.
    for (const Case& c : cases) {
        slider.setValue(c.xValue, 0);
        slider.setValue(c.yValue, 1);
        draw();
        expectKnob(c.x0, c.y0, c.x0 + 6, c.y0 + 6, KNOB);
    }
    EXPECT_EQ(gl.pixel(100, 150), FILL);
    EXPECT_TRUE(anyPixel(gl, 19, 21, 150, 150, rgb(255, 255, 255))) << "the frame";
}

TEST_F(drawn2DSlider, knobAsWideAsTheAreaKeepsItsCentreOnTheMiddleLine) {
    // A knob as large as the area cannot move, so both of its sides stay lit at either end of x.
    slider.setKnobSize(200);
    for (float x : {0.0f, 100.0f}) {
        slider.setValue(x, 0);
        draw();
        EXPECT_EQ(gl.pixel(22, 138), KNOB) << "x " << x;
        EXPECT_EQ(gl.pixel(218, 138), KNOB) << "x " << x;
    }
}

TEST_F(drawn2DSlider, pressedKnobDrawsInTheSelectedColourUntilReleased) {
    // The press alone, without a release, switches the knob to the pressed colour.
    ASSERT_TRUE(slider.checkHit(120, 138, false));
    draw();
    expectKnob(117, 135, 123, 141, KNOB_PRESSED);
    slider.release();
    draw();
    expectKnob(117, 135, 123, 141, KNOB);
}

// ---- in the panel ----

using panel2DSlider = applicationPanelTest;

TEST_F(panel2DSlider, addBindsBothValuesToOneNameInAnAreaOf200) {
    panel.keepColumnWidth = true;
    // Both start values first, then the range of x, then that of y.
    guiType2DSlider* slider = panel.add2DSlider("pos", "POS", 3, 40, 0, 10, 20, 60, true);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->name, "pos");
    EXPECT_EQ(slider->xmlName, "POS");
    // The final true gives dataType 1, which shows the label without decimals as "pos 3 40"; false
    // gives 0.
    EXPECT_EQ(slider->dataType, 1);
    EXPECT_TRUE(slider->keepColumnWidth);
    EXPECT_FLOAT_EQ(slider->value.getValue(0), 3);
    EXPECT_FLOAT_EQ(slider->value.getMax(0), 10);
    EXPECT_FLOAT_EQ(slider->value.getValue(1), 40);
    EXPECT_FLOAT_EQ(slider->value.getMin(1), 20);
    EXPECT_FLOAT_EQ(slider->value.getMax(1), 60);
    EXPECT_FLOAT_EQ(slider->hitArea.width, 200);
    EXPECT_FLOAT_EQ(slider->hitArea.height, 200);
    ASSERT_EQ(panel.xmlBindings.size(), 1u);
    EXPECT_EQ(panel.xmlBindings[0].element, slider);
    // One binding covers two values, so indices 0 and 1 both resolve through it.
    EXPECT_EQ(panel.xmlBindings[0].count, 2);
    EXPECT_EQ(panel.elements.back(), slider);
    EXPECT_EQ(panel.panels[0]->children.back(), slider);
    EXPECT_EQ(slider->labelString, "pos 3 40");
    EXPECT_EQ(panel.add2DSlider("f", "F", 0, 0, 0, 1, 0, 1, false)->dataType, 0);
}

TEST_F(panel2DSlider, withoutAValidTargetPageNothingIsCreated) {
    for (int target : {-1, 1}) {
        // Only page 0 exists, so -1 and 1 both miss.
        panel.targetPanel = target;
        EXPECT_EQ(panel.add2DSlider("pos", "POS", 0, 0, 0, 1, 0, 1, false), nullptr);
    }
    EXPECT_EQ(panel.elements.size(), 1u) << "the page alone";
    EXPECT_TRUE(panel.xmlBindings.empty());
}

TEST_F(panel2DSlider, namedGettersAndSettersReachXAtIndexZeroAndYAtOne) {
    guiType2DSlider* slider = panel.add2DSlider("pos", "POS", 3, 40, 0, 10, 20, 60, false);
    changeRecorder changes(*slider);
    EXPECT_FLOAT_EQ(panel.getFloatValue("POS", 0), 3);
    EXPECT_FLOAT_EQ(panel.getFloatValue("POS", 1), 40);
    panel.setFloatValue("POS", 99, 1);
    // 99 is clamped to y's max of 60.
    EXPECT_FLOAT_EQ(panel.getFloatValue("POS", 1), 60);
    EXPECT_TRUE(changes.changes.empty()) << "a setter fires nothing";
    // An index past the two values returns 0 and logs the missing parameter under the element's
    // xmlName.
    EXPECT_FLOAT_EQ(panel.getFloatValue("POS", 2), 0);
    EXPECT_NE(log.text().find("parameter requested POS doesn't exist"), std::string::npos);
}

TEST_F(panel2DSlider, settingsHoldBothValuesAndALoadReportsThemOnce) {
    guiType2DSlider* slider = panel.add2DSlider("pos", "POS", 3, 40, 0, 10, 20, 60, false);
    changeRecorder changes(*slider);
    // Written to the default settings file, one tag per value with six decimals.
    panel.saveSettings();
    EXPECT_EQ(data.read("controlPanelSettings.xml"),
              "<POS>\n    <val_0>3.000000</val_0>\n    <val_1>40.000000</val_1>\n</POS>\n");

    struct Case {
        const char* what;
        const char* content;
        std::vector<float> loaded;
    } cases[] = {
        {"both values, y beyond its max", "<POS><val_0>7.5</val_0><val_1>75</val_1></POS>",
         {7.5f, 60}},
        {"only y", "<POS><val_1>25</val_1></POS>", {7.5f, 25}},
        {"no tags of the element", "<OTHER><val_0>1</val_0></OTHER>", {7.5f, 25}},
    };
    // Tags missing from a file leave the current values, carried over from the previous case.
    // Every load still reports both values exactly once, and y 75 is clamped to 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changes.changes.clear();
        data.write("load.xml", c.content);
        panel.loadSettings("load.xml");
        EXPECT_FLOAT_EQ(slider->value.getValue(0), c.loaded[0]);
        EXPECT_FLOAT_EQ(slider->value.getValue(1), c.loaded[1]);
        ASSERT_EQ(changes.changes.size(), 1u);
        EXPECT_EQ(floatsOf(changes.changes[0]), c.loaded);
    }
}
