/*
 * Tests the chart plotter element. The chart keeps its own copy of a sampled-variable record and
 * reads the variable through that record's pointer on each update. Each update formats the value
 * text and appends samples, keeping at most maxPoints of them. Rendering draws the samples as a
 * line scaled between min and max inside the hit area. Panel-based tests use the support helpers'
 * application panel, while the drawing tests render into a 300 x 300 headless context and search
 * its pixels for the line colour and for bitmap text.
 */
#include "bitmapTextSearch.h"
#include "guiTypeChartPlotter.h"
#include "ofHeadlessContext.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {
// The exact line update logs on each call when the copied record has no variable pointer, so two
// updates produce it twice.
const std::string missingVariable =
    "OF_ERROR: guiTypeChartPlotter::update - variable ptr is not set!\n";

// Builds a record with the given pointer, type code and precision, leaving the other fields at the
// defaults the first test checks. Type codes are bare numbers here: these tests read 2 as a float
// and 1 as an int.
guiSampledVar sampled(void* variable, int type, float precision = 7) {
    guiSampledVar record;
    record.variable = variable;
    record.type = type;
    record.precision = precision;
    return record;
}

// Restarts the search one character past each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t count(const std::string& text, const std::string& line) {
    size_t found = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        found++;
    }
    return found;
}

TEST(guiSampledVarTest, DefaultRecordSamplesAFloatContinuously) {
    guiSampledVar record;
    EXPECT_EQ(record.name, "none");
    EXPECT_EQ(record.type, guiWatchedVar::TYPE_FLOAT);
    EXPECT_FLOAT_EQ(record.precision, 7);
    EXPECT_EQ(record.variable, nullptr);
    EXPECT_EQ(record.valueText, "");
    EXPECT_TRUE(record.sampleContinuously);
    EXPECT_FALSE(record.sampleOnce);
}

class guiTypeChartPlotterTest : public testing::Test {
protected:
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
        record.name = "speed";
    }
    // Adds to the panel's current target page with a range of -5 to 5.
    guiTypeChartPlotter* add(guiSampledVar* from, int maxPoints = 100) {
        return panel.addChartPlotter("chart", from, 120, 80, maxPoints, -5, 5);
    }
    // A chart set up by itself, sampling `record`.
    guiTypeChartPlotter& standalone(int maxPoints = 100) {
        // Not attached to any panel, with a range of 0 to 1.
        chart.setup("chart", &record, 120, 80, maxPoints, 0, 1);
        return chart;
    }

    guiControlPanel panel;
    guiTypeChartPlotter chart;
    float speed = 0.25f;
    int steps = 42;
    // Points at the fixture's own speed, so changing speed changes what the next update reads.
    guiSampledVar record = sampled(&speed, 2, 2);
};

TEST_F(guiTypeChartPlotterTest, AddPlacesAnUnboundChartOfTheGivenSizeAndRange) {
    guiTypeChartPlotter* added = add(&record, 30);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name, "chart");
    EXPECT_EQ(added->labelString, "chart");
    EXPECT_EQ(added->xmlName, "NONE_NOT_NEEDED");
    EXPECT_FLOAT_EQ(added->minValue, -5);
    EXPECT_FLOAT_EQ(added->maxValue, 5);
    EXPECT_EQ(added->maxPoints, 30);
    EXPECT_TRUE(added->samples.empty());
    EXPECT_FLOAT_EQ(added->boundingBox.x, 20);  // the page's first column
    EXPECT_FLOAT_EQ(added->hitArea.width, 120);
    EXPECT_FLOAT_EQ(added->hitArea.height, 80);
    // One label line of 13, a gap of 5 and the chart's height of 80.
    EXPECT_FLOAT_EQ(added->boundingBox.height, 13 + 5 + 80);
    EXPECT_EQ(panel.elements.back(), added);
    EXPECT_EQ(panel.panels[0]->children, std::vector<guiBaseObject*>{added});
    EXPECT_TRUE(panel.xmlBindings.empty());

    LogCapture log;
    // The placeholder xmlName is never registered as a binding, so a lookup by it logs a message
    // and returns the given default of 0.
    EXPECT_EQ(panel.getFloatValue("NONE_NOT_NEEDED", 0), 0);
    EXPECT_NE(log.text().find("NONE_NOT_NEEDED doesn't exist"), std::string::npos);
}

TEST_F(guiTypeChartPlotterTest, KeepsItsOwnCopyOfTheRecordButReadsTheVariable) {
    record.sampleOnce = true;
    guiTypeChartPlotter* added = add(&record);
    EXPECT_TRUE(added->variable.sampleOnce);
    EXPECT_EQ(added->variable.variable, &speed);
    record.name = "renamed";
    record.precision = 0;
    record.sampleContinuously = false;
    speed = 0.75f;

    // The chart's copy still has precision 2 and sampleOnce set, so this update formats "0.75" and
    // takes exactly one sample, despite the later edits to the application's record.
    panel.update();  // through the page
    EXPECT_EQ(added->variable.name, "speed");
    EXPECT_EQ(added->variable.valueText, "0.75");
    EXPECT_EQ(added->samples, std::vector<float>{0.75f});
    EXPECT_TRUE(record.sampleOnce);  // the application's record is never written
}

TEST_F(guiTypeChartPlotterTest, WithoutAValidTargetPageNothingIsCreated) {
    // The panel has a single page, so both -1 and 1 are out of range.
    for (int target : {-1, 1}) {
        panel.targetPanel = target;
        EXPECT_EQ(add(&record), nullptr) << target;
    }
    guiControlPanel withoutPages;
    EXPECT_EQ(withoutPages.addChartPlotter("c", &record, 10, 10, 5, 0, 1), nullptr);
    EXPECT_EQ(panel.elements.size(), 1u);  // the page alone
    EXPECT_TRUE(withoutPages.elements.empty());
}

TEST_F(guiTypeChartPlotterTest, CopiesTheKeepColumnWidthFlag) {
    for (bool keep : {false, true}) {
        panel.keepColumnWidth = keep;
        EXPECT_EQ(add(&record)->keepColumnWidth, keep);
    }
}

TEST_F(guiTypeChartPlotterTest, KeepsAtMostMaxPointsOfTheNewestSamples) {
    struct Case {
        int maxPoints;
        int updates;
        size_t kept;
    } cases[] = {{100, 150, 100}, {100, 100, 100}, {3, 2, 2}, {1, 4, 1}, {0, 5, 0}, {-1, 5, 5}};
    for (const Case& c : cases) {
        guiTypeChartPlotter plotter;
        plotter.setup("chart", &record, 120, 80, c.maxPoints, 0, 1);
        for (int i = 0; i < c.updates; i++) {
            speed = static_cast<float>(i);
            plotter.update();
        }
        ASSERT_EQ(plotter.samples.size(), c.kept) << c.maxPoints << " " << c.updates;
        for (size_t k = 0; k < c.kept; k++) {
            // Update i samples the value i, so the kept samples are the newest ones. For example,
            // with 150 updates and 100 kept, samples[0] is 50.
            EXPECT_FLOAT_EQ(plotter.samples[k], static_cast<float>(c.updates - c.kept + k))
                << c.maxPoints << " " << k;
        }
    }
}

// With continuous sampling off, only sampleOnce adds a sample. It fires on the next update and
// then clears itself, while the value text still refreshes on every update.
TEST_F(guiTypeChartPlotterTest, SampleOnceTakesOneSampleAtTheNextUpdate) {
    record.sampleContinuously = false;
    standalone().update();
    EXPECT_TRUE(chart.samples.empty());
    EXPECT_EQ(chart.variable.valueText, "0.25");  // the text follows without sampling

    chart.variable.sampleOnce = true;
    speed = 0.5f;
    chart.update();
    speed = 0.75f;
    chart.update();
    EXPECT_EQ(chart.samples, std::vector<float>{0.5f});
    EXPECT_FALSE(chart.variable.sampleOnce);
    EXPECT_EQ(chart.variable.valueText, "0.75");
}

TEST_F(guiTypeChartPlotterTest, ValueTextAndSampleFollowTheType) {
    float half = 0.5f;
    struct Case {
        void* variable;
        int type;
        float precision;
        std::string text;
    } cases[] = {
        {&half, 2, 2, "0.50"},
        {&half, 2, 7, "0.5000000"},
        {&half, 2, 2.9f, "0.50"},
        {&half, 2, 7e6f, "0.5" + std::string(39, '0')},
        {&half, 2, std::numeric_limits<float>::quiet_NaN(), "0.5000000"},
        {&steps, 1, 2, "42"},
        {&half, 3, 2, "old"},  // only numbers are charted
        {&half, 0, 2, "old"},
    };
    // The precision acts as a digit count, truncated so that 2.9 gives 2. A precision of 7e6
    // yields 40 decimals and NaN yields 7. Types other than 1 and 2 leave the old text in place.
    for (const Case& c : cases) {
        record = sampled(c.variable, c.type, c.precision);
        record.valueText = "old";
        record.sampleContinuously = false;
        guiTypeChartPlotter plotter;
        plotter.setup("chart", &record, 120, 80, 100, 0, 1);
        plotter.update();
        EXPECT_EQ(plotter.variable.valueText, c.text) << c.type << " " << c.precision;
    }

    // An int variable is charted as its float value.
    record = sampled(&steps, 1);
    standalone().update();
    EXPECT_EQ(chart.samples, std::vector<float>{42.0f});
}

// Nothing is read through a missing pointer: text and samples stay as they were.
TEST_F(guiTypeChartPlotterTest, WithoutAVariableEveryUpdateLogsAnErrorAndSamplesNothing) {
    record = sampled(nullptr, 2);
    record.valueText = "old";
    // The preset sample shows that a failed update leaves existing samples alone.
    standalone().samples = {0.5f};
    LogCapture log;
    chart.update();
    chart.update();
    EXPECT_EQ(log.text(), missingVariable + missingVariable);
    EXPECT_EQ(chart.variable.valueText, "old");
    EXPECT_EQ(chart.samples, std::vector<float>{0.5f});
}

TEST_F(guiTypeChartPlotterTest, WithoutARecordTheChartWatchesNothing) {
    guiTypeChartPlotter* added = add(nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->variable.name, "none");
    EXPECT_EQ(added->variable.variable, nullptr);
    LogCapture log;
    added->update();
    EXPECT_EQ(log.text(), missingVariable);
}

// The label comes from updateText alone, so the later rename does not show. The hit area moves
// below the label (10 + 13 + 5), or up to the element's y once text is hidden.
TEST_F(guiTypeChartPlotterTest, UpdateLaysOutButNeverRefreshesTheLabel) {
    standalone().updateText();
    chart.setPosition(10, 10);
    chart.name = "renamed";
    chart.update();
    EXPECT_EQ(chart.labelString, "chart");
    EXPECT_FLOAT_EQ(chart.hitArea.y, 10 + 13 + 5);
    chart.setShowText(false);
    chart.update();
    EXPECT_FLOAT_EQ(chart.hitArea.y, 10);
}

using rgb = ofHeadlessContext::rgb;
// The colour the headless context clears to.
const rgb background(12, 12, 12);
const rgb line(100, 140, 220);  // the foreground's selected colour
const rgb ink(255, 255, 0);     // the tests' text colour: no other drawing uses it
const int spareX = 150, spareY = 250;

// A 100 x 100 chart at (10, 10) from 0 to 100, drawn with the bitmap font: its hit area spans
// x 10 to 110 and y 28 to 128.
class guiTypeChartPlotterDrawing : public testing::Test {
protected:
    // Samples are assigned directly instead of through update. With the default maxPoints of 2,
    // each step is half the 100-pixel width.
    void draw(std::vector<float> samples, int maxPoints = 2, float min = 0, float max = 100) {
        gl.clear();
        chart.setup("chart", &record, 100, 100, maxPoints, min, max);
        chart.setTextColor(255, 255, 0, 255);
        chart.setPosition(10, 10);
        chart.updateText();
        chart.samples = std::move(samples);
        chart.render();
    }
    // Allows one row either way for rasterisation of the line.
    bool lineNear(int x, int y) { return anyPixel(gl, x, x, y - 1, y + 1, line); }
    bool shows(const std::string& text, float x, float y) {
        return showsBitmapText(gl, text, x, y, ink, spareX, spareY, 1);
    }

    ofHeadlessContext gl{300, 300};
    guiTypeChartPlotter chart;
    guiSampledVar record;
};

TEST_F(guiTypeChartPlotterDrawing, SamplesStandAtTheirShareOfTheHeightAboveTheBottom) {
    // The y is 128 - 42 * 100 / 100 = 86, and the second point falls at x 10 + 100 / 2 = 60.
    draw({42, 42});  // from x 10 to 60, 42 above the bottom edge at 128
    EXPECT_TRUE(lineNear(35, 86));
    EXPECT_EQ(gl.pixel(35, 80), background);
    EXPECT_EQ(gl.pixel(35, 92), background);
    EXPECT_FALSE(anyPixel(gl, 65, 108, 30, 126, line));
}

TEST_F(guiTypeChartPlotterDrawing, SamplesOutsideTheRangeStandOnTheNearerEdge) {
    // 200 clamps to the top at y 28 and 50 lands at y 78, so the line passes y 53 at x 35.
    draw({200, 50});  // from the top edge at x 10 down to the middle at x 60
    EXPECT_TRUE(lineNear(35, 53));
    EXPECT_FALSE(anyPixel(gl, 0, 299, 0, 26, line));
}

TEST_F(guiTypeChartPlotterDrawing, AFullListEndsOneStepShortOfTheRightEdge) {
    // The step is 100 / 4 = 25, so the fourth point sits at x 85 rather than 110.
    draw({50, 50, 50, 50}, 4);
    EXPECT_TRUE(lineNear(80, 78));
    EXPECT_FALSE(anyPixel(gl, 90, 108, 76, 80, line));
}

TEST_F(guiTypeChartPlotterDrawing, AnEmptyRangePutsEverySampleOnTheBottomWithAWarningEach) {
    LogCapture log;
    // With min equal to max, ofMap warns once per sample, and every point lands on the bottom row,
    // below y 125.
    draw({10, 20, 30}, 4, 5, 5);
    EXPECT_EQ(count(log.text(), "OF_WARNING: ofMap: avoiding possible divide by zero"), 3u);
    EXPECT_FALSE(anyPixel(gl, 12, 108, 30, 125, line));
}

TEST_F(guiTypeChartPlotterDrawing, ShowsTheValueAndTheRangeInsideTheChart) {
    float speed = 0.5f;
    record = sampled(&speed, 2, 2);
    record.name = "speed";
    record.sampleContinuously = false;
    // draw never calls update, so the value text is only built by the update below.
    draw({}, 2, 0, 1);
    gl.clear();
    chart.update();  // builds the value text
    chart.render();
    EXPECT_TRUE(shows("chart", 10, 23));
    // The value line sits three text lines above the bottom edge at 128, max sits just under the
    // top, and min sits 8 above the bottom.
    EXPECT_TRUE(shows("speed: 0.50", 12, 128 - 3 * 13));
    EXPECT_TRUE(shows("max: 1", 12, 28 + 13 + 2));
    EXPECT_TRUE(shows("min: 0", 12, 128 - 8));
    EXPECT_FALSE(shows("max: 10", 12, 28 + 13 + 2));  // the check sees a wrong text
}

TEST_F(guiTypeChartPlotterDrawing, WithoutSamplesNoLineIsDrawnAndTheStyleIsRestored) {
    // Colour and fill are set beforehand so that the checks after render can show render restored
    // them.
    ofSetColor(0, 255, 0);
    ofNoFill();
    draw({});
    EXPECT_FALSE(anyPixel(gl, 0, 299, 0, 299, line));
    EXPECT_EQ(gl.pixel(60, 60), background);
    EXPECT_TRUE(anyPixel(gl, 60, 60, 27, 28, rgb(255, 255, 255)));  // the frame
    EXPECT_EQ(ofGetStyle().red, 0);
    EXPECT_FALSE(ofGetStyle().filled);
}

}  // namespace
