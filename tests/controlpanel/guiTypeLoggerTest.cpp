/*
 * Tests a log-viewing element that draws the newest records of a simpleLogger store into a
 * headless GL context. Its hit area is a scroll bar, and a press in its top right corner cycles
 * four display modes. The fixture binds the element to its own store and attaches a
 * changeRecorder, so a test can show that scrolling reports no change. Presses follow the page's
 * order, updateFromMouse with firstHit before checkHit, and drawn text is measured by counting
 * inked characters on each line row. The last tests add loggers through the application panel and
 * press them in window coordinates.
 */
#include "changeRecorder.h"
#include "guiTypeLogger.h"
#include "inkedText.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;
// Expected colours. cleared is what gl.clear() leaves, so it is the ground when only drawLogLines
// paints. The others are what render paints for the element's fill, the scroll knob and the filled
// mode cells.
const rgb cleared(200, 200, 200);
const rgb background(12, 12, 12);
const rgb knob(180, 180, 180);
const rgb modeCell(100, 140, 220);

// Texts of 9, 6, 7 and `length` characters; every part ends in ink.
simpleLogRecord recordOf(int length) {
    simpleLogRecord record;
    record.dateText = "2011-2-4 ";
    record.timeText = "9:5:7 ";
    record.levelText = "ERROR: ";
    record.message = std::string(length, 'H');
    // The full line is the four parts joined, so with length 3 it has 25 characters. Modes 1, 2
    // and 3 drop the date, then also the time, then also the level, giving 16, 10 and 3.
    record.line = record.dateText + record.timeText + record.levelText + record.message;
    return record;
}

// A 200 x 50 logger at (30, 20) of its page: scroll bar (30, 38) 20 x 50 below the label, the
// lines from x 55, the mode cells from x 210 on the top edge at y 20.
class guiTypeLoggerTest : public ::testing::Test {
protected:
    guiTypeLoggerTest() {
        // The hit area becomes the 20-pixel scroll bar placed 18 below the element's top, under
        // the label, so the bounding box grows to 50 + 18 = 68.
        element.setup("log", &store, 200, 50);
        element.setPosition(30, 20);
        element.updateText();
    }

    // Keeps the page's order of calls, so a press in the mode corner is seen both as a first hit
    // and by the hit test.
    void press(float x, float y) {
        element.updateFromMouse(x, y, true, false);  // the page's first hit
        element.checkHit(x, y, false);
    }
    // Characters of the lines drawn 15, 30, 45 ... below the top of the scroll bar.
    std::vector<int> linesShown(int count, const rgb& ground) {
        std::vector<int> shown;
        for (int i = 1; i <= count; i++) {
            // Rows sit at 38 + 15 i, one line spacing per record. x runs from 55 to 228, the whole
            // width a line may use.
            shown.push_back(charactersInked(gl, 55, 228, 38 + 15 * i, ground));
        }
        return shown;
    }

    ofHeadlessContext gl{260, 200};
    simpleLogger store;
    guiTypeLogger element;
    // Records every change the element reports; scrolling must leave it empty.
    changeRecorder recorder{element};
};

TEST_F(guiTypeLoggerTest, SetupMakesTheHitAreaAScrollBarAndKeepsTheFramesLook) {
    guiTypeLogger fresh;
    EXPECT_EQ(fresh.logger, nullptr);
    EXPECT_FLOAT_EQ(fresh.scroll, 0);
    EXPECT_EQ(element.logger, &store);
    EXPECT_EQ(element.labelString, "log");
    EXPECT_EQ(element.xmlName, "");
    // Mode 2 is the default: the level and the message.
    EXPECT_EQ(element.displayMode, 2);
    EXPECT_FLOAT_EQ(element.hitArea.width, 20);
    EXPECT_FLOAT_EQ(element.hitArea.height, 50);
    EXPECT_FLOAT_EQ(element.hitArea.y, 38);
    EXPECT_FLOAT_EQ(element.boundingBox.width, 200);
    EXPECT_FLOAT_EQ(element.boundingBox.height, 68);
    element.setSelected();
    const float* outline = element.outlineColor.getColorF();
    const float* normal = element.outlineColor.getNormalColorF();
    // Selecting changes no outline colour, so a pressed logger keeps its frame's look.
    EXPECT_EQ(std::vector<float>(outline, outline + 4), std::vector<float>(normal, normal + 4));
}

TEST_F(guiTypeLoggerTest, TheScrollBarFollowsThePressedMouseClampedToItsEnds) {
    element.updateFromMouse(40, 50, true, false);  // not pressed yet
    EXPECT_FLOAT_EQ(element.scroll, 0);
    // This press lands 12.5 pixels into the 50-pixel bar: scroll = 12.5 / 50 = 0.25.
    press(40, 38 + 12.5f);
    EXPECT_FLOAT_EQ(element.scroll, 0.25f);
    struct Case {
        float y, scroll;
    } drags[] = {{38, 0}, {0, 0}, {63, 0.5f}, {88, 1}, {300, 1}};
    for (const Case& c : drags) {
        // Drags at x 150, outside the bar, still move it because only y counts. For example, 63
        // gives (63 - 38) / 50 = 0.5, while anything above 38 or below 88 clamps to 0 or 1.
        element.updateFromMouse(150, c.y, false, false);
        EXPECT_FLOAT_EQ(element.scroll, c.scroll) << c.y;
    }
    element.release();
    // Once released, movement no longer scrolls.
    element.updateFromMouse(40, 40, false, false);
    EXPECT_FLOAT_EQ(element.scroll, 1);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(guiTypeLoggerTest, APressInTheTopRightCornerAdvancesTheMode) {
    struct Case {
        float x, y;
        bool firstHit, advances;
    } cases[] = {
        {210, 20, true, false},    // on the top edge: outside
        {210, 20.5f, true, true},  // just below it
        {210, 40, true, true},     // 20 below the top
        {210, 40.5f, true, false},
        {209.5f, 30, true, false},
        {500, 30, true, true},  // no right-hand bound
        {215, 30, false, false},  // a drag
    };
    // The corner starts 20 pixels from the right edge, at x 30 + 200 - 20 = 210. It covers y from
    // just below the top edge at 20 through 40, and only a first hit advances the mode.
    for (const Case& c : cases) {
        element.displayMode = 1;
        element.updateFromMouse(c.x, c.y, c.firstHit, false);
        EXPECT_EQ(element.displayMode, c.advances ? 2 : 1) << c.x << "," << c.y;
    }
    std::vector<int> cycle;
    element.displayMode = 2;
    for (int i = 0; i < 5; i++) {
        // Each press steps the mode by one and wraps from 3 back to 0.
        element.updateFromMouse(220, 25, true, false);
        cycle.push_back(element.displayMode);
    }
    EXPECT_EQ(cycle, (std::vector<int>{3, 0, 1, 2, 3}));
}

TEST_F(guiTypeLoggerTest, LinesRunFromTheScrolledRecordTowardsTheOldestAsFarAsTheHeightAllows) {
    // Record n holds a message of n + 1 characters, so the newest record, index 10, shows 11.
    for (int length = 1; length <= 11; length++) store.records.push_back(recordOf(length));
    element.displayMode = 3;  // the message only: record n shows n + 1 characters
    struct Case {
        float scroll, h;
        std::vector<int> shown;
    } cases[] = {
        {0, 50, {11, 10, 0, 0}},
        {0, 60, {11, 10, 0, 0}},
        {0, 61, {11, 10, 9, 0}},
        {0, 10, {11, 0, 0, 0}},  // the first line is always drawn
        {0.5f, 200, {6, 5, 4, 3, 2, 1, 0}},
        {1, 200, {1, 0, 0}},
        {0.95f, 200, {1, 0}},  // int(10 * 0.05) = 0
    };
    // Line k, drawn 15 k below the top, appears only while 15 (k + 1) is less than h, so h 60
    // holds two lines and h 61 holds three. At scroll 0.5 the top record is 10 - 5 = 5, and
    // drawing stops after record 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll << " " << c.h);
        gl.clear();
        element.scroll = c.scroll;
        element.drawLogLines(55, 38, 173, c.h);
        EXPECT_EQ(linesShown(static_cast<int>(c.shown.size()), cleared), c.shown);
    }
}

// Far more records than a test can hold, so the index is asked for by itself.
TEST(guiTypeLoggerIndex, theTopRecordIsExactBeyondTheCountAFloatHolds) {
    // This is 2 to the 24th, past which a float no longer holds every integer.
    const size_t floatCount = size_t(1) << 24;
    struct Case {
        size_t records;
        float scroll;
        size_t top;
    } cases[] = {
        {11, 0, 10},
        {11, 0.5f, 5},
        {11, 0.95f, 0},
        {11, 1, 0},
        {1, 0, 0},
        {floatCount + 2, 0, floatCount + 1},
        {2 * floatCount, 0, 2 * floatCount - 1},  // a float rounds up past the last record
        {floatCount + 3, 0.5f, floatCount / 2 + 1},
        {floatCount + 3, 1, 0},
        {size_t(3000000000), 0, size_t(2999999999)},
        {size_t(3000000000), 0.25f, size_t(2249999999)},
    };
    // The top index is (records - 1) scaled by 1 - scroll and rounded down. For example, (2^24 +
    // 2) x 0.5 = 2^23 + 1, and 2999999999 x 0.75 = 2249999999.25 gives 2249999999. The counts
    // beyond 2^24 need this to be exact.
    for (const Case& c : cases) {
        EXPECT_EQ(guiTypeLogger::newestRecordShown(c.records, c.scroll), c.top)
            << c.records << " records, scroll " << c.scroll;
    }
}

TEST_F(guiTypeLoggerTest, EachModeShowsItsPartOfTheLineCutToTheWidth) {
    store.records.push_back(recordOf(3));
    struct Case {
        int mode;
        float w;
        int shown;
    } cases[] = {{0, 173, 21}, {1, 173, 16}, {2, 173, 10}, {3, 173, 3}, {0, 100, 12},
                 {2, 80, 10}, {2, 79.9f, 9}, {0, -5, 0}};
    // Lines are cut to whole characters of 7.995 pixels: 173 holds 21, 100 holds 12, 80 holds 10
    // and 79.9 only 9. A negative width shows none.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.w);
        gl.clear();
        element.displayMode = c.mode;
        element.drawLogLines(55, 38, c.w, 100);
        EXPECT_EQ(linesShown(1, cleared), std::vector<int>{c.shown});
    }
}

TEST_F(guiTypeLoggerTest, DrawsBackgroundModeCellsKnobAndTheLinesInTheTextColour) {
    store.records.push_back(recordOf(4));
    element.scroll = 0.5f;  // knob at y 60.5 ... 65.5
    struct Case {
        int mode;
        std::vector<bool> filled;
    } cases[] = {{0, {true, true, true, true}}, {1, {false, true, true, true}},
                 {2, {false, false, true, true}}, {3, {false, false, false, true}}};
    // There are four mode cells, 5 pixels apart from x 212. Mode m fills the cells from index m
    // on, so mode 0 fills all four and mode 3 only the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gl.clear();
        element.displayMode = c.mode;
        element.render();
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(gl.pixel(212 + 5 * i, 25), c.filled[i] ? modeCell : background) << i;
        }
    }
    EXPECT_EQ(gl.pixel(150, 80), background);
    EXPECT_EQ(gl.pixel(40, 63), knob);
    EXPECT_EQ(gl.pixel(40, 50), background);
    // Here the line is drawn over the element's fill, so it is counted against the background
    // colour.
    EXPECT_EQ(linesShown(2, background), (std::vector<int>{4, 0}));
    // Line text is drawn in white, and this checks the first line's band for it.
    EXPECT_TRUE(anyPixel(gl, 55, 90, 45, 53, rgb(255, 255, 255)));
}

TEST_F(guiTypeLoggerTest, WithoutStoreOrRecordsNoLinesAreDrawn) {
    // Both an empty store and no store at all must draw no lines, but the knob and mode cells are
    // still drawn.
    for (simpleLogger* shown : {&store, static_cast<simpleLogger*>(nullptr)}) {
        gl.clear();
        element.logger = shown;
        element.render();
        EXPECT_EQ(linesShown(2, background), (std::vector<int>{0, 0}));
        // Scroll 0 puts the knob at the top of the bar, and the default mode 2 fills the last cell
        // at x 227.
        EXPECT_EQ(gl.pixel(40, 40), knob);
        EXPECT_EQ(gl.pixel(227, 25), modeCell);
    }
    // Passes as long as drawing with no store returns.
    element.drawLogLines(55, 38, 173, 100);  // called directly too
}

// The application's panel; a logger pressed through the panel gets the page's first hit too.
class guiTypeLoggerInPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // resetPanelClassValues runs before the panel is built, so each test starts from the same
        // values.
        resetPanelClassValues();
        setUpApplicationPanel(panel);
    }
    void pressOn(guiTypeLogger* element, float x, float y) {
        // Updating first lays out the positions that the window coordinates are built from: the
        // panel's hit area, the page's hit area and the element's bounding box, added together.
        panel.update();
        guiTypePanel* page = panel.panels[0];
        panel.mousePressed(panel.hitArea.x + page->hitArea.x + element->boundingBox.x + x,
                           panel.hitArea.y + page->hitArea.y + element->boundingBox.y + y, 0);
        panel.mouseReleased();
    }

    simpleLogger store;
    guiControlPanel panel;
};

TEST_F(guiTypeLoggerInPanelTest, AddLoggerPlacesAnUnboundElementOnTheTargetPage) {
    guiTypeLogger* element = panel.addLogger("log", &store, 200, 100);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->logger, &store);
    // The element starts at the first column's x of 20 and is given no XML binding.
    EXPECT_FLOAT_EQ(element->boundingBox.x, 20);
    EXPECT_FLOAT_EQ(element->hitArea.width, 20);
    EXPECT_EQ(panel.panels[0]->children, std::vector<guiBaseObject*>{element});
    EXPECT_EQ(panel.elements.back(), element);
    EXPECT_TRUE(panel.xmlBindings.empty());

    guiControlPanel withoutPages;
    // With no pages, or with a target page past the only one, nothing is added. The two elements
    // left are the page and the first logger.
    EXPECT_EQ(withoutPages.addLogger("log", &store, 200, 100), nullptr);
    panel.targetPanel = 1;
    EXPECT_EQ(panel.addLogger("log", &store, 200, 100), nullptr);
    EXPECT_EQ(panel.elements.size(), 2u);
}

// Where scroll bar and corner meet, the page's first hit and the hit test both count.
TEST_F(guiTypeLoggerInPanelTest, APressOnTheCornerOfANarrowLoggerAdvancesTheModeTwice) {
    guiTypeLogger* narrow = panel.addLogger("narrow", &store, 40, 100);
    guiTypeLogger* wide = panel.addLogger("wide", &store, 200, 100);
    // On the wide logger, (190, 10) lies only in the mode corner, so its mode steps once, from 2
    // to 3.
    pressOn(wide, 190, 10);
    EXPECT_EQ(wide->displayMode, 3);
    // On the 40-wide logger the corner begins at x 20, where the scroll bar ends, so (20, 19) is
    // in both. The first hit and the hit test each step the mode, 2 to 3 to 0, and the bar scrolls
    // to (19 - 18) / 100.
    pressOn(narrow, 20, 19);
    EXPECT_EQ(narrow->displayMode, 0);
    EXPECT_EQ(wide->displayMode, 3);
    EXPECT_FLOAT_EQ(narrow->scroll, 1.0f / 100);
}

}  // namespace
