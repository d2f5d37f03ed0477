/*
 * Tests guiTypeFileLister, a list of a fileListModel's entries beside a scroll bar, at three
 * levels: press and drag logic on a bare lister, drawing in a headless context, and use inside a
 * full guiControlPanel. Two presses on the same row less than 500 ms apart by the ofManualClock
 * choose it; a choice sets the model's selection and sends one change with index, path and name,
 * which changeRecorder collects. Press hit testing follows firstShown, endShown and lineHeight as
 * the last render left them, so the logic tests set those fields directly. A press on the bar sets
 * scroll to the pointer's share of the bar's height, held within 0 to 1.
 */
#include "changeRecorder.h"
#include "guiTypeFileLister.h"
#include "inkedText.h"
#include "ofHeadlessContext.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofManualClock.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 200 x 300 lister over five entries, laid out as its page does it (hit area 18 px below the
// top for the one-line label), with the rows of a drawing that showed all five at 15 px.
class guiTypeFileListerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
            model.entries.push_back({name, std::string("data/images/") + name});
        }
        lister.setup("image lister", &model, 200, 300);
        lister.updateText();
        // Stands in for a render that showed all five rows at 15 px; hit testing maps y to an
        // entry through these three fields.
        lister.firstShown = 0;
        lister.endShown = 5;
        lister.lineHeight = 15;
    }

    // Middle of a shown row: row 3 is 18 + 45 + 7 = 70.
    float rowY(int row) { return lister.hitArea.y + row * 15 + 7; }
    // 40 px in is past the bar, on the list; 5 px in lies on the bar.
    float listX() { return lister.hitArea.x + 40; }
    float barX() { return lister.hitArea.x + 5; }

    // Press and release with no clock advance in between, so only the time between clicks matters.
    void click(float x, float y) {
        lister.checkHit(x, y, false);
        lister.release();
    }
    void drag(float x, float y, bool relative = false) {
        lister.updateFromMouse(x, y, false, relative);
    }

    ofManualClock clock{1000000};
    fileListModel model;
    guiTypeFileLister lister;
    // Declared after the lister because it is built from it, and members are constructed in
    // declaration order.
    changeRecorder recorder{lister};
};

TEST_F(guiTypeFileListerTest, SetupDerivesXmlNameAndLaysOutBelowTheLabel) {
    // The xml name is the label in capitals with the blank turned into an underscore.
    EXPECT_EQ(lister.xmlName, "IMAGE_LISTER");
    EXPECT_FLOAT_EQ(lister.hitArea.y, 18);
    // 300 for the list plus 18 for the label.
    EXPECT_FLOAT_EQ(lister.boundingBox.height, 318);
    EXPECT_EQ(lister.selectedIndex, -1);
    EXPECT_EQ(lister.lastClickedIndex, -1);
}

TEST_F(guiTypeFileListerTest, PressKeepsTheFramesLook) {
    lister.checkHit(listX(), rowY(0), false);
    ASSERT_EQ(lister.state, 1);
    // A press raises the state, but the outline keeps its normal colour.
    const float* pressed = lister.outlineColor.getColorF();
    const float* normal = lister.outlineColor.getNormalColorF();
    EXPECT_EQ(std::vector<float>(pressed, pressed + 4), std::vector<float>(normal, normal + 4));
}

TEST_F(guiTypeFileListerTest, SecondPressOnTheSameRowChoosesOnlyWithinTheInterval) {
    struct Case { int gapMs; bool chosen; };
    // The interval is below 500 ms: a gap of 499 still chooses, while 500 does not.
    for (const Case& c : {Case{0, true}, Case{499, true}, Case{500, false}, Case{2000, false}}) {
        SCOPED_TRACE(c.gapMs);
        // Each case starts with no choice and no last-pressed row, so earlier cases cannot pair
        // with its presses.
        model.selected = 0;
        lister.selectedIndex = -1;
        lister.lastClickedIndex = -1;
        recorder.changes.clear();

        // The first press only marks the row as last pressed.
        click(listX(), rowY(3));
        EXPECT_EQ(lister.lastClickedIndex, 3);
        EXPECT_TRUE(recorder.changes.empty());

        clock.advanceMillis(c.gapMs);
        click(listX(), rowY(3));
        EXPECT_EQ(lister.lastClickedIndex, 3);
        EXPECT_EQ(lister.selectedIndex, c.chosen ? 3 : -1);
        EXPECT_EQ(model.selected, c.chosen ? 3 : 0);
        EXPECT_EQ(recorder.changes.size(), c.chosen ? 1u : 0u);
        // Keeps the next case's first press well away from this case's last one.
        clock.advanceMillis(1000);
    }
}

TEST_F(guiTypeFileListerTest, LatePressRestartsTheInterval) {
    // The press 500 ms later is too late to choose, but it becomes the new first press, so the one
    // 499 ms after it chooses.
    click(listX(), rowY(1));
    clock.advanceMillis(500);
    click(listX(), rowY(1));
    clock.advanceMillis(499);
    click(listX(), rowY(1));
    EXPECT_EQ(lister.selectedIndex, 1);
    EXPECT_EQ(recorder.changes.size(), 1u);
}

TEST_F(guiTypeFileListerTest, ThirdQuickPressChoosesAgain) {
    // A choosing press still counts as the first press of the next pair: presses at 0, 100 and 200
    // ms choose at the second and third.
    for (int i = 0; i < 3; i++) {
        click(listX(), rowY(2));
        clock.advanceMillis(100);
    }
    EXPECT_EQ(recorder.changes.size(), 2u);
}

TEST_F(guiTypeFileListerTest, QuickPressesOnDifferentRowsChooseNothing) {
    // Quick presses on rows 1 and then 2 only move the last-pressed row.
    click(listX(), rowY(1));
    clock.advanceMillis(100);
    click(listX(), rowY(2));
    EXPECT_EQ(lister.selectedIndex, -1);
    EXPECT_EQ(lister.lastClickedIndex, 2);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(guiTypeFileListerTest, PressBelowTheLastRowLandsOnIt) {
    lister.endShown = 5;
    // rowY(4) = 85 is row 4; hitArea.y + 75 = 93 would be row 5, past endShown; and + 299 is the
    // bottom edge. All three map to the last shown row.
    for (float y : {rowY(4), lister.hitArea.y + 75, lister.hitArea.y + 299}) {
        // Cleared each time so that the loop's presses do not pair with each other.
        lister.lastClickedIndex = -1;
        click(listX(), y);
        EXPECT_EQ(lister.lastClickedIndex, 4) << y;
    }
    // Pairs with the loop's last press at the same y with no time between, so row 4 is chosen.
    click(listX(), lister.hitArea.y + 299);
    EXPECT_EQ(lister.selectedIndex, 4);
    EXPECT_EQ(model.getSelectedName(), "e.png");
}

TEST_F(guiTypeFileListerTest, RowsFollowTheLastDrawing) {
    // When the drawing starts at entry 2, screen row k is entry 2 + k.
    lister.firstShown = 2;
    lister.endShown = 5;
    click(listX(), rowY(0));
    EXPECT_EQ(lister.lastClickedIndex, 2);
    click(listX(), rowY(1));
    EXPECT_EQ(lister.lastClickedIndex, 3);
}

// A press carries a position whichever button made it.
TEST_F(guiTypeFileListerTest, PressOnTheBarScrollsToItsHeight) {
    struct Case { float y; bool relative; float scroll; };
    const float top = lister.hitArea.y;
    // Scroll is (y - top) / 300, so top + 75 gives 0.25; the relative flag does not change how a
    // press is read.
    for (const Case& c : {Case{top, false, 0}, Case{top + 75, false, 0.25f},
                          Case{top + 300, false, 1}, Case{top + 75, true, 0.25f}}) {
        lister.checkHit(barX(), c.y, c.relative);
        EXPECT_FLOAT_EQ(lister.scroll, c.scroll) << c.y;
        EXPECT_TRUE(lister.draggingBar);
        lister.release();
        EXPECT_FALSE(lister.draggingBar);
    }
    // Bar presses never mark a row.
    EXPECT_EQ(lister.lastClickedIndex, -1);
}

TEST_F(guiTypeFileListerTest, DragOnTheBarHoldsTheEndsBeyondTheElement) {
    struct Case { float x; float y; float scroll; };
    // A press at half height starts a bar drag at 0.5.
    lister.checkHit(barX(), lister.hitArea.y + 150, false);
    // The drag follows y even off the bar: y -40 clamps to 0, y 1000 to 1, and y 168 in the list's
    // column gives (168 - 18) / 300 = 0.5.
    for (const Case& c : {Case{barX(), -40, 0}, Case{500, 1000, 1}, Case{listX(), 168, 0.5f}}) {
        drag(c.x, c.y);
        EXPECT_FLOAT_EQ(lister.scroll, c.scroll) << c.x << ", " << c.y;
    }
    lister.release();
    // After the release, moves no longer scroll.
    drag(barX(), lister.hitArea.y);
    EXPECT_FLOAT_EQ(lister.scroll, 0.5f);
}

TEST_F(guiTypeFileListerTest, RelativeDragOnTheBarMovesByTheShareOfTheHeight) {
    lister.checkHit(barX(), lister.hitArea.y + 150, false);
    // A relative move adds its y as a share of the 300 px, so 0.5 + 30 / 300 = 0.6, and x is
    // ignored; -1000 clamps at 0.
    drag(3, 30, true);
    EXPECT_FLOAT_EQ(lister.scroll, 0.6f);
    drag(0, -1000, true);
    EXPECT_FLOAT_EQ(lister.scroll, 0);
}

TEST_F(guiTypeFileListerTest, PressOnTheBarsRightEdgeNeitherScrollsNorChooses) {
    // x = hitArea.x + barWidth lies on neither the bar nor the list.
    const float edge = lister.hitArea.x + lister.barWidth;
    lister.scroll = 0.5f;
    for (int i = 0; i < 2; i++) click(edge, rowY(1));
    EXPECT_FLOAT_EQ(lister.scroll, 0.5f);
    EXPECT_EQ(lister.lastClickedIndex, -1);
    EXPECT_EQ(lister.selectedIndex, -1);
}

TEST_F(guiTypeFileListerTest, PressesOutsideTheHitAreaAreIgnored) {
    for (float x : {-1.0f, 200.5f}) {
        // Presses at x -1 and x 200.5, and one row above the area, are refused and start no bar
        // drag.
        EXPECT_FALSE(lister.checkHit(x, rowY(1), false));
    }
    EXPECT_FALSE(lister.checkHit(barX(), lister.hitArea.y - 1, false));
    EXPECT_FALSE(lister.draggingBar);
}

TEST_F(guiTypeFileListerTest, DragsOverTheListChooseNothing) {
    // Dragging over other rows while pressed keeps the pressed row as last pressed and chooses
    // nothing.
    lister.checkHit(listX(), rowY(1), false);
    drag(listX(), rowY(3));
    drag(listX(), rowY(1));
    lister.release();
    EXPECT_EQ(lister.lastClickedIndex, 1);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(guiTypeFileListerTest, ListWithoutEntriesOrRowsIgnoresPressesButTheBarStillScrolls) {
    struct Case { bool withModel; bool withEntries; int endShown; };
    // The cases build on each other: the second removes the model, and the third restores it but
    // clears its entries for good.
    for (const Case& c : {Case{true, true, 0}, Case{false, true, 5}, Case{true, false, 5}}) {
        if (!c.withEntries) model.entries.clear();
        lister.model = c.withModel ? &model : nullptr;
        lister.endShown = c.endShown;
        // Two immediate presses on a row, which would otherwise choose it.
        for (int i = 0; i < 2; i++) click(listX(), rowY(1));
        EXPECT_EQ(lister.lastClickedIndex, -1);
        lister.checkHit(barX(), lister.hitArea.y + 300, false);
        lister.release();
        EXPECT_FLOAT_EQ(lister.scroll, 1);
        // Reset so that each case's bar press has to move scroll to 1 again.
        lister.scroll = 0;
    }
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(guiTypeFileListerTest, ChoiceCarriesIndexPathAndName) {
    // Two immediate presses on row 1 choose b.png.
    for (int i = 0; i < 2; i++) click(listX(), rowY(1));
    ASSERT_EQ(recorder.changes.size(), 1u);
    const guiCallbackData& data = recorder.changes[0];
    EXPECT_EQ(data.name, "image lister");
    EXPECT_EQ(data.xmlName, "IMAGE_LISTER");
    ASSERT_EQ(data.values.size(), 3u);
    EXPECT_EQ(data.values[0].type, guiEventValue::TYPE_INT);
    EXPECT_EQ(data.values[0].intValue, 1);
    EXPECT_EQ(data.values[1].type, guiEventValue::TYPE_STRING);
    EXPECT_EQ(data.values[1].stringValue, "data/images/b.png");
    EXPECT_EQ(data.values[2].type, guiEventValue::TYPE_STRING);
    EXPECT_EQ(data.values[2].stringValue, "b.png");
    // Every field other than the one matching each value's type stays zero or empty.
    for (const guiEventValue& value : data.values) EXPECT_EQ(value.floatValue, 0);
    EXPECT_EQ(data.values[0].stringValue, "");
    EXPECT_EQ(data.values[1].intValue, 0);
}

TEST_F(guiTypeFileListerTest, NotifySendsTheIndexWithTheModelsOwnSelection) {
    struct Case { fileListModel* model; int selectedIndex; int modelSelected;
                  std::string path; std::string name; };
    const std::vector<Case> cases = {
        {&model, 0, 0, "data/images/a.png", "a.png"},
        {&model, 9, 2, "data/images/c.png", "c.png"},
        {&model, 9, 7, "", ""},
        {nullptr, 3, 3, "", ""},
    };
    // notify sends selectedIndex as it is, even 9 with five entries, while path and name come from
    // model.selected. An out-of-range selection (7) or a missing model gives empty strings.
    for (const Case& c : cases) {
        lister.model = c.model;
        lister.selectedIndex = c.selectedIndex;
        model.selected = c.modelSelected;
        recorder.changes.clear();
        lister.notify();
        ASSERT_EQ(recorder.changes.size(), 1u);
        const guiCallbackData& data = recorder.changes[0];
        EXPECT_EQ(data.values[0].intValue, c.selectedIndex);
        EXPECT_EQ(data.values[1].stringValue, c.path);
        EXPECT_EQ(data.values[2].stringValue, c.name);
    }
}

}  // namespace

namespace {
using rgb = ofHeadlessContext::rgb;
// Colour of text and frames, of the list background, and of the chosen row's fill.
const rgb white(255, 255, 255);
const rgb background(12, 12, 12);
const rgb chosenBlue(100, 140, 220);

// The 200 x 300 lister at (10, 10) as drawn with the bitmap font: hit area from y 28, the list
// from x 35 and 175 wide, row k with its baseline at 43 + 15k.
class guiTypeFileListerDrawing : public ::testing::Test {
protected:
    guiTypeFileListerDrawing() : gl(300, 400) {
        gl.clear();
        lister.setup("image lister", &model, 200, 300);
        // At (10, 10) the hit area begins at 10 + 18 = 28.
        lister.setPosition(10, 10);
        lister.updateText();
    }

    void fill(int count) {
        for (int i = 0; i < count; i++) {
            // Names are "entry 0.png" onward; ten or more entries give two-digit numbers.
            std::string name = "entry " + std::to_string(i) + ".png";
            model.entries.push_back({name, "data/images/" + name});
        }
    }
    // A row's baseline is the bottom of its 15 px cell: row 0's is 28 + 15 = 43.
    static int baseline(int row) { return 43 + 15 * row; }
    // Ink of character `index` of row `row`.
    bool inkOfCharacter(int row, int index) {
        // Characters of the bitmap font are 8 px apart from the list's left at x 35; the check
        // looks at six columns and the seven rows above the baseline, so row 2, character 0 covers
        // x 35..40 and y 66..72.
        int left = 35 + 8 * index;
        return anyPixel(gl, left, left + 5, baseline(row) - 7, baseline(row) - 1, white);
    }
    // There is no clock advance between the presses, so they always pair.
    void doubleClickAt(float x, float y) {
        for (int i = 0; i < 2; i++) {
            lister.checkHit(x, y, false);
            lister.release();
        }
    }

    ofManualClock clock;
    ofHeadlessContext gl;
    fileListModel model;
    guiTypeFileLister lister;
};

TEST_F(guiTypeFileListerDrawing, TheKnobFollowsTheScrollPosition) {
    const rgb knob(180, 180, 180);
    for (float scroll : {0.0f, 0.5f, 1.0f}) {
        gl.clear();
        lister.scroll = scroll;
        lister.render();
        // The knob is 5 px high and travels over the remaining 295: scroll 0.5 puts its top at 28
        // + 147 = 175, checked at 177, with 172 and 183 outside it.
        const int top = 28 + static_cast<int>(295 * scroll);  // 5 high within the 300
        EXPECT_EQ(gl.pixel(20, top + 2), knob) << scroll;
        EXPECT_NE(gl.pixel(20, top - 3), knob) << scroll;
        EXPECT_NE(gl.pixel(20, top + 8), knob) << scroll;
    }
}

TEST_F(guiTypeFileListerDrawing, DrawsTheChosenRowFilledAndTheLastPressedRowFramed) {
    fill(10);
    lister.selectedIndex = 2;
    lister.lastClickedIndex = 4;
    lister.render();

    EXPECT_EQ(gl.pixel(195, 70), chosenBlue);                   // row 2: rows 62 to 77
    EXPECT_EQ(gl.pixel(195, 55), background);
    EXPECT_EQ(gl.pixel(195, 85), background);
    EXPECT_EQ(gl.pixel(195, 100), background);                  // inside the frame of row 4
    EXPECT_TRUE(anyPixel(gl, 195, 195, 91, 93, white));             // its top edge at 92
    EXPECT_TRUE(anyPixel(gl, 195, 195, 106, 108, white));           // and its bottom edge at 107
    // The rows between the chosen row and the framed row carry no frame lines.
    EXPECT_FALSE(anyPixel(gl, 195, 195, 76, 90, white));
    // The chosen row's text still shows over its fill.
    EXPECT_TRUE(inkOfCharacter(2, 0));
}

TEST_F(guiTypeFileListerDrawing, ShowsAtMostTwentyRowsOfFifteenPixels) {
    fill(30);
    lister.render();
    // 300 px at 15 px per row gives 20 rows of the 30; render stores the shown range and the line
    // height for later hit testing.
    EXPECT_EQ(lister.firstShown, 0);
    EXPECT_EQ(lister.endShown, 20);
    EXPECT_EQ(lister.lineHeight, 15);
    EXPECT_TRUE(inkOfCharacter(19, 0));
}

TEST_F(guiTypeFileListerDrawing, ScrolledToTheEndShowsTheLastEntryAloneAtTheTop) {
    fill(30);
    lister.scroll = 1;
    lister.render();
    // At scroll 1 the first shown entry is the last one, 29, so only one row is drawn.
    EXPECT_EQ(lister.firstShown, 29);
    EXPECT_EQ(lister.endShown, 30);
    EXPECT_TRUE(inkOfCharacter(0, 6));  // "entry 29.png"
    EXPECT_FALSE(anyPixel(gl, 35, 200, baseline(1) - 7, baseline(3), white));
}

TEST_F(guiTypeFileListerDrawing, NamesWiderThanTheListKeepTheirFirstTwentyOneCharacters) {
    // The 175 px list fits 21 characters of 8 px (168 px), while a 22nd would end at 176; names of
    // 21, 22 and 255 characters all show exactly 21.
    for (size_t length : {21u, 22u, 255u}) {
        model.entries.push_back({std::string(length, 'H'), "path"});
    }
    lister.render();
    for (int row = 0; row < 3; row++) {
        EXPECT_TRUE(inkOfCharacter(row, 20)) << row;
        EXPECT_FALSE(inkOfCharacter(row, 21)) << row;
    }
}

TEST_F(guiTypeFileListerDrawing, AnEmptyModelDrawsNoRowsAndKeepsTheLastRows) {
    // Values from an earlier drawing, which an empty model must leave unchanged.
    lister.firstShown = 3;
    lister.endShown = 7;
    lister.render();
    EXPECT_EQ(lister.firstShown, 3);
    EXPECT_EQ(lister.endShown, 7);
    EXPECT_FALSE(anyPixel(gl, 35, 200, 30, 320, white));
    // Even with endShown still 7, no row can be pressed when there are no entries.
    doubleClickAt(100, baseline(1));
    EXPECT_EQ(lister.lastClickedIndex, -1);
}

TEST_F(guiTypeFileListerDrawing, DoublePressBelowTheRowsChoosesTheLastOne) {
    fill(5);
    lister.render();
    ASSERT_EQ(lister.endShown, 5);
    EXPECT_TRUE(inkOfCharacter(4, 0));
    // y 250 lies below the five rows, which end at 28 + 75 = 103.
    doubleClickAt(100, 250);
    EXPECT_EQ(lister.selectedIndex, 4);
    EXPECT_EQ(model.getSelectedName(), "entry 4.png");
}

TEST_F(guiTypeFileListerDrawing, AFileNameWithANewlineStaysOnItsOwnRowWithABlankForIt) {
    struct Row {
        std::string name;
        int characters, blank;
    } rows[] = {{"two\nlines.png", 13, 3}, {"b.png", 5, -1}, {"\nstarts.png", 11, 0},
                {"c.png", 5, -1}};
    for (const Row& row : rows) model.entries.push_back({row.name, "data/images/" + row.name});
    lister.render();
    for (int i = 0; i < static_cast<int>(std::size(rows)); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(charactersInked(gl, 35, 200, baseline(i), background), rows[i].characters);
        if (rows[i].blank >= 0) {
            EXPECT_FALSE(inkOfCharacter(i, rows[i].blank));
        }
    }
    EXPECT_EQ(model.getName(0), "two\nlines.png") << "only the drawing shows it as a blank";
}

TEST_F(guiTypeFileListerDrawing, AwkwardFileNamesListDrawAndAreChosen) {
    const std::vector<std::string> awkward = {
        "with some blanks.png", "caf\xc3\xa9 \xff\xfe\x01.png", std::string(251, 'n') + ".png"};
    // The files are written to disk, so listDir finds them and the paths sent point at real files.
    TempDataFolder folder;
    for (const std::string& name : awkward) folder.write("images/" + name, "x");
    ASSERT_EQ(model.listDir("images/"), 3);
    changeRecorder recorder(lister);

    lister.render();
    ASSERT_EQ(lister.endShown, 3);
    for (int row = 0; row < 3; row++) {
        EXPECT_TRUE(inkOfCharacter(row, 0)) << row;
        EXPECT_FALSE(inkOfCharacter(row, 21)) << row;
        // Middle of the row: 28 + 15 * row + 7.
        doubleClickAt(100, 28 + 15 * row + 7);
        // Separates this row's double press from the next row's.
        clock.advanceMillis(1000);
        ASSERT_EQ(recorder.changes.size(), static_cast<size_t>(row + 1));
        const guiCallbackData& data = recorder.changes.back();
        EXPECT_EQ(data.values[0].intValue, row);
        // The path is the folder's images path plus the name as listed, and it names a file that
        // was written.
        EXPECT_EQ(data.values[1].stringValue, folder.path("images/") + model.getName(row));
        EXPECT_EQ(data.values[2].stringValue, model.getName(row));
        EXPECT_TRUE(std::filesystem::exists(data.values[1].stringValue));
    }
}

}  // namespace

namespace {
using rgb = ofHeadlessContext::rgb;
const rgb chosen(100, 140, 220);
const rgb knob(180, 180, 180);

void fillEntries(fileListModel& model, int count) {
    // Replaces any existing entries with count generated ones.
    model.entries.clear();
    for (int i = 0; i < count; i++) {
        std::string name = "entry " + std::to_string(i) + ".png";
        model.entries.push_back({name, "data/images/" + name});
    }
}

// The 200 x 300 lister at (10, 10) over a thousand entries, its hit area from y 28.
void setUpThousandEntryLister(guiTypeFileLister& lister, fileListModel& model) {
    fillEntries(model, 1000);
    lister.setup("image lister", &model, 200, 300);
    lister.setPosition(10, 10);
    lister.updateText();
}

// The application's panel in its 1024 x 768 window, with as many elements of each kind above
// the lister as the application has (five sliders, two toggles, the 150-pixel drawable), so the
// lister reaches below the window's lowest row, 767.
class guiTypeFileListerBelowTheWindow : public ::testing::Test {
protected:
    guiTypeFileListerBelowTheWindow() : gl(1024, 768) {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
        for (int i = 0; i < 5; i++) {
            panel.addSlider("slider " + std::to_string(i), "S" + std::to_string(i), 1, 0, 2, false);
        }
        for (int i = 0; i < 2; i++) panel.addToggle("toggle", "T" + std::to_string(i), false);
        panel.addDrawable("drawable", &image, 150, 150);
        lister = panel.addFileLister("image lister", &model, 200, 300);
        // One update and draw, so the lister has rendered and its shown rows are set before any
        // press.
        frame();
    }

    void frame() {
        gl.clear();
        panel.update();
        panel.draw();
    }
    // The lister's hit area in window pixels.
    ofRectangle hitAreaInWindow() const {
        // The lister's hit area is relative to its page, and the page's is relative to the panel,
        // so the window position is the sum of all three.
        const guiTypePanel* page = panel.panels[0];
        return ofRectangle(panel.hitArea.x + page->hitArea.x + lister->hitArea.x,
                           panel.hitArea.y + page->hitArea.y + lister->hitArea.y,
                           lister->hitArea.width, lister->hitArea.height);
    }
    void doubleClickAt(float x, float y) {
        for (int i = 0; i < 2; i++) {
            panel.mousePressed(x, y, 0);
            panel.mouseReleased();
            // 100 ms apart, within the double-press interval; the presses go through the panel
            // rather than to the lister directly.
            clock.advanceMillis(100);
        }
    }

    ofManualClock clock{1000000};
    ofHeadlessContext gl;
    ofImage image;
    fileListModel model;
    guiControlPanel panel;
    guiTypeFileLister* lister = nullptr;
};

TEST_F(guiTypeFileListerBelowTheWindow, HangsBelowTheWindowInTheApplicationsPanel) {
    const ofRectangle area = hitAreaInWindow();
    EXPECT_FLOAT_EQ(area.x, 40);
    // The bar spans 606 to 906, so only rows 606 to 767 are inside the window.
    EXPECT_FLOAT_EQ(area.y, 606);
    EXPECT_FLOAT_EQ(area.height, 300);
}

// Pressed there, dragged there with the left button, or moved there from the bar's top with the
// right one: the scroll range ends where the pointer stops, and the last entry shows in the
// window, to be chosen with a double click.
TEST_F(guiTypeFileListerBelowTheWindow, TheBarAtTheLowestRowBringsTheLastEntryIntoTheWindow) {
    struct Gesture { const char* name; int button; float pressY; bool dragToLowestRow; };
    const ofRectangle area = hitAreaInWindow();
    const float barX = area.x + 10;
    const float lowestRow = 767;
    // Three ways to end on row 767: a press there, a press 40 px into the bar dragged there, and a
    // right-button press at the bar's top dragged there.
    const Gesture gestures[] = {{"press", 0, lowestRow, false},
                                {"drag", 0, area.y + 40, true},
                                {"right-button drag", 2, area.y, true}};
    for (int count : {1000, 50000}) {
        fillEntries(model, count);
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(std::to_string(count) + " entries, " + gesture.name);
            changeRecorder recorder(*lister);
            // Each gesture starts from scroll 0, with a fresh recorder.
            lister->scroll = 0;
            frame();
            panel.mousePressed(barX, gesture.pressY, gesture.button);
            if (gesture.dragToLowestRow) panel.mouseDragged(barX, lowestRow, gesture.button);
            panel.mouseReleased();
            // A frame after the release lets the lister recompute the shown rows from the new
            // scroll.
            frame();

            ASSERT_EQ(lister->endShown, count) << "the last entry is among the rows shown";
            // The last entry's screen row and its middle, which must lie inside the window for a
            // press to reach it.
            const int lastRow = count - 1 - lister->firstShown;
            const float rowMiddle = area.y + lastRow * 15 + 7;
            ASSERT_LE(rowMiddle, lowestRow);
            const float baseline = area.y + (lastRow + 1) * 15;
            const std::string name = model.getName(count - 1);
            // The background is sampled at the row's right end, and the characters inked on the
            // last row's baseline must equal the name's length.
            EXPECT_EQ(charactersInked(gl, area.x + 25, area.x + 180, baseline,
                                      gl.pixel(area.x + 180, baseline - 4)),
                      static_cast<int>(name.size()));
            // The knob must lie in the window's last 13 rows, 755 to 767.
            EXPECT_TRUE(anyPixel(gl, barX - 5, barX + 5, 755, 767, knob)) << "the knob in view";

            doubleClickAt(area.x + 100, rowMiddle);
            EXPECT_EQ(model.getSelectedName(), name);
            ASSERT_EQ(recorder.changes.size(), 1u);
            EXPECT_EQ(recorder.changes[0].values[0].intValue, count - 1);
            frame();
            // After another frame, the chosen last row is filled with the chosen colour.
            EXPECT_EQ(gl.pixel(area.x + 150, rowMiddle), chosen);
            // Separates this gesture's presses from the next gesture's.
            clock.advanceMillis(1000);
        }
    }
}

// What a lister wholly inside the window draws and chooses, after a series of bar presses and
// a double click, in a window whose lowest row is the bar's bottom edge.
struct listerRun {
    // Scroll after each bar press, the first and end shown rows as pairs, the selectedIndex after
    // each double press, and the top 329 window rows after each render.
    std::vector<float> scrolls;
    std::vector<int> rowsShown;
    std::vector<int> chosen;
    std::vector<unsigned char> pixels;
};

// Runs the same presses in a window of the given height and collects what each of them changed.
listerRun runInAWindowOfHeight(int height) {
    ofManualClock clock(1000000);
    ofHeadlessContext gl(300, height);
    fileListModel model;
    guiTypeFileLister lister;
    setUpThousandEntryLister(lister, model);
    gl.clear();
    lister.render();

    listerRun run;
    // Bar presses at the top, 75 px in, one row above the bottom edge, and on the bottom edge give
    // scrolls 0, 0.25, 299/300 and 1.
    for (float y : {28.0f, 103.0f, 327.0f, 328.0f}) {
        lister.checkHit(15, y, false);
        lister.release();
        run.scrolls.push_back(lister.scroll);
        gl.clear();
        lister.render();
        run.rowsShown.insert(run.rowsShown.end(), {lister.firstShown, lister.endShown});
        for (int i = 0; i < 2; i++) {
            // Double press on screen row 3, whose middle is at 28 + 45 + 7 = 80.
            lister.checkHit(100, 28 + 15 * 3 + 7, false);
            lister.release();
            clock.advanceMillis(100);
        }
        run.chosen.push_back(lister.selectedIndex);
        clock.advanceMillis(1000);
        gl.clear();
        lister.render();
        const std::vector<unsigned char>& shown = gl.pixels();
        // Keeps only rows 0 to 328, the part both windows share, at 4 bytes per pixel.
        run.pixels.insert(run.pixels.end(), shown.begin(), shown.begin() + 300 * 329 * 4);
    }
    return run;
}

TEST(guiTypeFileListerInsideTheWindow, DrawsAndChoosesAsWithoutAWindowBottomNearby) {
    // With 329 rows, the bar's bottom edge at 28 + 300 = 328 is the window's lowest row.
    const listerRun flush = runInAWindowOfHeight(329);
    const listerRun tall = runInAWindowOfHeight(1200);
    EXPECT_EQ(flush.scrolls, std::vector<float>({0, 0.25f, 299 / 300.0f, 1}));
    EXPECT_EQ(flush.scrolls, tall.scrolls);
    EXPECT_EQ(flush.rowsShown, tall.rowsShown);
    // At scroll 0 the shown range is 20 rows, as in a window with no bottom nearby.
    EXPECT_EQ(flush.rowsShown[1] - flush.rowsShown[0], 20);
    EXPECT_EQ(flush.chosen, tall.chosen);
    EXPECT_TRUE(flush.pixels == tall.pixels) << "the same pixels";
}

// The 200 x 300 lister at (10, 10) over 1000 entries, drawn in a 768-row window translated down
// as a panel dragged down draws it, so that its bar (columns 10 to 29, hit area 300 high from
// y 28) starts at the given window row.
struct knobCase {
    const char* name;
    // Window row where the hit area's top lands after the translation.
    int barTopRow;
    float scroll;
};

// Where knob-coloured pixels lie in the window: how many lie in the rectangle, and the first
// that does not (x -1 when all do).
struct knobPixels {
    // Number of knob pixels inside the rectangle, and the position of the first one outside it, -1
    // when there is none.
    int inside = 0;
    int outsideX = -1;
    int outsideY = -1;
};

// Scans the whole window row by row, so the outside pixel reported is the topmost one, then the
// leftmost.
knobPixels findKnobPixels(ofHeadlessContext& gl, int width, int height, const ofRectangle& in) {
    const std::vector<unsigned char>& shown = gl.pixels();
    knobPixels found;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const unsigned char* p = &shown[(static_cast<size_t>(y) * width + x) * 4];
            if (rgb(p[0], p[1], p[2]) != knob) continue;
            // Half-open bounds: x runs from in.x up to, but not including, in.x + in.width.
            if (x >= in.x && x < in.x + in.width && y >= in.y && y < in.y + in.height) {
                found.inside++;
            } else if (found.outsideX < 0) {
                found.outsideX = x;
                found.outsideY = y;
            }
        }
    }
    return found;
}

TEST(guiTypeFileListerKnobInTheWindow, LiesOnlyInTheShownPartOfTheBar) {
    const int width = 300;
    const int height = 768;
    const knobCase cases[] = {
        {"4 rows of the bar shown",    764, 0.0f},
        {"4 rows of the bar shown",    764, 0.5f},
        {"4 rows of the bar shown",    764, 1.0f},
        {"2 rows of the bar shown",    766, 0.5f},
        {"2 rows of the bar shown",    766, 1.0f},
        {"5 rows of the bar shown",    763, 1.0f},
        {"6 rows of the bar shown",    762, 1.0f},
        {"1 row of the bar shown",     767, 1.0f},
        {"no row of the bar shown",    768, 0.0f},
        {"no row of the bar shown",    768, 0.5f},
        {"no row of the bar shown",    768, 1.0f},
        {"only the label's top shown", 778, 1.0f},
        {"wholly inside the window",   28, 0.0f},
        {"wholly inside the window",   28, 0.5f},
        {"wholly inside the window",   28, 1.0f},
    };
    ofHeadlessContext gl(width, height);
    fileListModel model;
    guiTypeFileLister lister;
    setUpThousandEntryLister(lister, model);
    // The translation below relies on this y.
    ASSERT_FLOAT_EQ(lister.hitArea.y, 28);

    for (const knobCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", scroll " + std::to_string(c.scroll));
        lister.scroll = c.scroll;
        gl.clear();
        ofPushMatrix();
        // Shifts the drawing so that the hit area's top at 28 lands on barTopRow; 764 shifts it by
        // 736.
        ofTranslate(0, static_cast<float>(c.barTopRow - 28));
        lister.render();
        // Restores the matrix so that the next case starts untranslated.
        ofPopMatrix();

        // Rows of the bar inside the 768-row window: 768 - 764 = 4; 778 gives -10, clamped to 0;
        // 28 gives all 300.
        const int shownRows = std::clamp(height - c.barTopRow, 0, 300);
        const ofRectangle shownBar(10, c.barTopRow, 20, shownRows);
        const knobPixels found = findKnobPixels(gl, width, height, shownBar);
        EXPECT_EQ(found.outsideX, -1) << "a knob pixel outside the bar's shown part at ("
                                      << found.outsideX << ", " << found.outsideY << ")";
        // A bar of one row shows only its frame, drawn over the knob.
        if (shownRows > 1) {
            EXPECT_GT(found.inside, 0) << "the knob in view";
        }
        if (shownRows == 0) {
            EXPECT_EQ(found.inside, 0) << "no knob without the bar";
        }
    }
}

}  // namespace
