/*
 * Tests a multi-toggle that draws one box per label and keeps the chosen index in its value store.
 * Pressing a box chooses it, every press reports the index through the change callback, and
 * loading clamps an out-of-range index. The placedMultiToggle fixture sizes the element as the
 * panel does and presses at offsets from the first box, while a changeRecorder collects the
 * reports. Later tests check the sizing done by setup, the drawn boxes, and adding the element
 * through the application panel, where it is bound to an XML name.
 */
#include "changeRecorder.h"
#include "guiTypeMultiToggle.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

const std::vector<std::string> threeLabels = {"fast", "medium", "slow"};

// A multi-toggle as the panel sizes it, at (0, 0): below its 13-pixel label and the 5-pixel
// gap, box i spans x 0..14 and y 18 + 16 i .. 32 + 16 i.
struct placedMultiToggle : ::testing::Test {
    void place(int defaultIndex, std::vector<std::string> labels) {
        toggle.setup("speed", defaultIndex, labels);
        // The height is 16 pixels per box plus 2, as the panel gives it: three labels make 50.
        toggle.setDimensions(180, 16 * labels.size() + 2);
        toggle.setXmlName("SPEED");
        toggle.setTypeInt();
        toggle.updateText();
    }
    // A press at (dx, dy) from the top left of the boxes, released again.
    void click(float dx, float dy) {
        // Released only when hit, so a press that misses leaves nothing to release.
        if (toggle.checkHit(dx, 18 + dy, false)) toggle.release();
    }
    // The index is read as a float from slot 0 of the value store.
    float index() const { return toggle.value.getValue(0); }

    guiTypeMultiToggle toggle;
    changeRecorder changes{toggle};
};
}  // namespace

// Box i covers dy 16 i to 16 i + 14, and the gap after it still counts as box i: dy 31 gives 1, 32
// gives 2 and 46 gives 2. A press on a label's text changes nothing, yet it is still reported.
TEST_F(placedMultiToggle, aPressOnABoxChoosesItsIndexAndEveryPressReportsTheIndex) {
    place(0, threeLabels);
    struct Case {
        const char* what;
        float dx, dy;
        float index;
    } cases[] = {
        {"bottom right corner of box 1", 14, 30, 1},
        {"the gap below box 1", 14, 31, 1},
        {"top left corner of box 2", 0, 32, 2},
        {"the label text of box 0", 40, 5, 2},
        {"top left corner of box 0", 0, 0, 0},
        {"box 0 again", 7, 7, 0},
        {"bottom edge of the last box", 7, 46, 2},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        SCOPED_TRACE(cases[i].what);
        click(cases[i].dx, cases[i].dy);
        EXPECT_FLOAT_EQ(index(), cases[i].index);
        ASSERT_EQ(changes.changes.size(), i + 1);
        const guiCallbackData& data = changes.changes[i];
        EXPECT_EQ(data.name, "speed");
        EXPECT_EQ(data.xmlName, "SPEED");
        ASSERT_EQ(data.values.size(), 1u);
        // The index is reported as a float, with the int field left at 0.
        EXPECT_EQ(data.values[0].type, guiEventValue::TYPE_FLOAT);
        EXPECT_FLOAT_EQ(data.values[0].floatValue, cases[i].index);
        EXPECT_EQ(data.values[0].intValue, 0);
    }
    toggle.update();
    // The label shows the index only after update.
    EXPECT_EQ(toggle.labelString, "speed 2");
}

TEST_F(placedMultiToggle, dragsAndUnpressedPressesChangeNothing) {
    place(1, threeLabels);
    ASSERT_TRUE(toggle.checkHit(7, 18 + 7, false));
    // Dragging across the boxes while pressed does not move the choice.
    for (float dy : {7.0f, 23.0f, 39.0f}) toggle.updateFromMouse(7, 18 + dy, false, false);
    toggle.release();
    // A first hit on the released toggle changes nothing either; only the checkHit press, which
    // chose box 0, took effect.
    toggle.updateFromMouse(7, 18 + 39, true, false);
    EXPECT_FLOAT_EQ(index(), 0);
    EXPECT_EQ(changes.changes.size(), 1u) << "the press alone";
    EXPECT_FALSE(toggle.checkHit(7, 10, false)) << "the label above the boxes";
}

TEST_F(placedMultiToggle, tooFewLabelsToChooseKeepTheDefaultButStillReport) {
    struct Case {
        const char* what;
        int defaultIndex;
        std::vector<std::string> labels;
        float dy;
    } cases[] = {
        {"one label", 0, {"only"}, 7},
        {"one label, default beyond it", 3, {"only"}, 7},
        {"no labels", 4, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh value store and recorder, because setup runs again on the
        // same toggle.
        toggle.value = guiValueStore();
        changes.changes.clear();
        place(c.defaultIndex, c.labels);
        click(7, c.dy);
        click(7, c.dy);
        // With fewer than two labels the default stays, even one lying past the labels, and both
        // presses still report it.
        EXPECT_FLOAT_EQ(index(), c.defaultIndex);
        EXPECT_EQ(changes.floatsReported(), std::vector<float>(2, c.defaultIndex));
    }
    // The maximum is the label count less one in unsigned arithmetic, so zero labels give
    // 4294967295.
    EXPECT_FLOAT_EQ(toggle.value.getMax(0), 4294967295.0f) << "an unsigned count less one";
}

TEST_F(placedMultiToggle, aDefaultBeyondTheLabelsIsKeptUntilAPressOrALoad) {
    place(7, threeLabels);
    EXPECT_FLOAT_EQ(index(), 7);
    EXPECT_EQ(toggle.labelString, "speed 7");
    // setValue accepts 5 though only three labels exist. afterValuesLoaded then clamps it to the
    // last index, 2, and reports once.
    EXPECT_TRUE(toggle.setValue(5, 0));
    toggle.afterValuesLoaded();
    EXPECT_FLOAT_EQ(index(), 2);
    EXPECT_EQ(changes.floatsReported(), std::vector<float>{2});
}

TEST(guiTypeMultiToggle, setUpGrowsTheAreaToItsWidestLabelAndItsLines) {
    struct Case {
        std::vector<std::string> labels;
        float startWidth, startHeight;
        float width, height;
    } cases[] = {
        // Bitmap text: 7.995 pixels a character, 13 a line.
        {{"ab", "abcdefghij"}, 0, 0, 79.95f + 16, 26},
        {{"ab", "two\nlines"}, 0, 0, 71.955f + 16, 39},
        {{"ab"}, 200, 100, 200, 100},
        {{}, 0, 0, 0, 0},
    };
    // Width grows to the widest label at 7.995 pixels a character plus 16, counting the newline as
    // a character: "two\nlines" is 9 characters, or 71.955. Height is 13 per line across all
    // labels, so "ab" plus two lines make 39. A larger starting size is kept.
    for (const Case& c : cases) {
        guiTypeMultiToggle toggle;
        toggle.setDimensions(c.startWidth, c.startHeight);
        // The bounding box starts 5 wider than the hit area, which shows it grows by the same
        // amount rather than being set.
        toggle.boundingBox.width += 5;
        toggle.setup("m", 0, c.labels);
        EXPECT_NEAR(toggle.hitArea.width, c.width, 1e-3);
        EXPECT_NEAR(toggle.boundingBox.width, c.width + 5, 1e-3) << "grows by as much";
        EXPECT_FLOAT_EQ(toggle.hitArea.height, c.height);
        EXPECT_FLOAT_EQ(toggle.boundingBox.height, c.height);
        EXPECT_EQ(toggle.labels, c.labels);
        EXPECT_EQ(toggle.labelString, "") << "set-up builds no label";
    }
}

// ---- drawing ----

TEST_F(placedMultiToggle, drawsOneBoxPerLabelWithOnlyTheChosenOneFilled) {
    const rgb BOX(180, 180, 180);
    const rgb FILL(12, 12, 12);
    const rgb WHITE(255, 255, 255);
    place(1, threeLabels);
    ofHeadlessContext gl(200, 80);
    // Index 7 is beyond the three labels, so no box is filled.
    for (float chosen : {1.0f, 7.0f}) {
        SCOPED_TRACE(chosen);
        toggle.value.values[0] = chosen;
        toggle.value.intValues[0] = chosen;
        gl.clear();
        toggle.render();
        for (int i = 0; i < 3; i++) {
            int top = 18 + 16 * i;
            // The chosen box's centre takes the box colour; the others show the fill.
            EXPECT_EQ(gl.pixel(7, top + 7), i == chosen ? BOX : FILL) << "centre of box " << i;
            EXPECT_TRUE(anyPixel(gl, 13, 15, top + 7, top + 7, WHITE)) << "frame of box " << i;
            EXPECT_TRUE(anyPixel(gl, 16, 40, top + 2, top + 12, WHITE)) << "text of box " << i;
            EXPECT_FALSE(anyPixel(gl, 16, 40, top + 13, top + 15, WHITE)) << "gap below " << i;
        }
        EXPECT_TRUE(anyPixel(gl, 0, 60, 0, 13, WHITE)) << "the element's label";
        EXPECT_EQ(gl.pixel(150, 40), FILL) << "the background spans the area";
    }
}

// ---- in the panel ----

using panelMultiToggle = applicationPanelTest;

TEST_F(panelMultiToggle, addSizesTheAreaBySixteenPixelsALabelAndBindsTheIndex) {
    // The panel's keepColumnWidth is copied to the new element.
    panel.keepColumnWidth = true;
    guiTypeMultiToggle* toggle = panel.addMultiToggle("speed", "SPEED", 1, threeLabels);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->xmlName, "SPEED");
    EXPECT_EQ(toggle->dataType, 1);
    EXPECT_TRUE(toggle->keepColumnWidth);
    EXPECT_FLOAT_EQ(toggle->hitArea.width, 180);
    // The height is 3 x 16 + 2 = 50.
    EXPECT_FLOAT_EQ(toggle->hitArea.height, 50);
    ASSERT_EQ(panel.xmlBindings.size(), 1u);
    EXPECT_EQ(panel.xmlBindings[0].element, toggle);
    // One XML value is bound, the index, which reads back as an int.
    EXPECT_EQ(panel.xmlBindings[0].count, 1);
    EXPECT_EQ(panel.panels[0]->children.back(), toggle);
    EXPECT_EQ(toggle->labelString, "speed 1");
    EXPECT_EQ(panel.getIntValue("SPEED", 0), 1);

    guiTypeMultiToggle* empty = panel.addMultiToggle("none", "NONE", 0, {});
    EXPECT_FLOAT_EQ(empty->hitArea.width, 180);
    // With no labels only the 2-pixel margin is left.
    EXPECT_FLOAT_EQ(empty->hitArea.height, 2);
}

TEST_F(panelMultiToggle, withoutAValidTargetPageNothingIsCreated) {
    // The panel holds one page, so both -1 and 1 miss it.
    for (int target : {-1, 1}) {
        panel.targetPanel = target;
        EXPECT_EQ(panel.addMultiToggle("speed", "SPEED", 0, threeLabels), nullptr);
    }
    EXPECT_EQ(panel.elements.size(), 1u) << "the page alone";
    EXPECT_TRUE(panel.xmlBindings.empty());
}

TEST_F(panelMultiToggle, aLoadClampsTheIndexAndReportsItOnceAndASaveWritesIt) {
    guiTypeMultiToggle* toggle = panel.addMultiToggle("speed", "SPEED", 1, threeLabels);
    changeRecorder changes(*toggle);
    data.write("load.xml", "<SPEED><val_0>5</val_0></SPEED>");
    // The value 5 loads past the three labels, is clamped to 2, and is reported once.
    panel.loadSettings("load.xml");
    EXPECT_EQ(panel.getIntValue("SPEED", 0), 2);
    EXPECT_EQ(changes.floatsReported(), std::vector<float>{2});
    panel.setIntValue("SPEED", 0, 0);
    // The save writes the index as a float, after a setter that reported nothing.
    panel.saveSettings();
    EXPECT_EQ(data.read("load.xml"), "<SPEED>\n    <val_0>0.000000</val_0>\n</SPEED>\n");
    EXPECT_EQ(changes.changes.size(), 1u) << "a setter fires nothing";
}
