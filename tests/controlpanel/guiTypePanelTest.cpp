/*
 * Tests how a page lays out elements in columns and routes mouse input to them. The page is set up
 * as the panel sets it up, at (10, 40) with four columns, and a mouseSpy element records each hit
 * test and mouse move it receives. Layout tests add sliders, toggles or plain objects and read
 * back column positions. Input tests press the page through checkHit and drag it through
 * updateFromMouse, checking the padlock, the locked and read-only states, and the coordinates each
 * element is given.
 */
#include "guiTypePanel.h"
#include "guiTypeSlider.h"
#include "guiTypeToggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// An element that records the mouse it is handed.
struct mouseSpy : guiBaseObject {
    // Records the call, then defers to the base hit test, so the page still finds and selects the
    // spy.
    bool checkHit(float x, float y, bool relative) override {
        hits.push_back({x, y, false, relative});
        return guiBaseObject::checkHit(x, y, relative);
    }
    // Only records the call, with no base behaviour, so moves leave the spy's value alone.
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override {
        moves.push_back({x, y, firstHit, relative});
    }
    struct Call {
        float x, y;
        bool firstHit, relative;
    };
    std::vector<Call> hits;
    std::vector<Call> moves;
};

// A page set up as the panel does it: at (10, 40), 250 wide, four columns.
struct pageFixture : ::testing::Test {
    void SetUp() override {
        page.setup("control", 20, 20);
        page.setPosition(10, 40);
        page.setDimensions(250, 700);
        page.unlock();
        // Each added column is 30 wide and starts 16 past the previous column's right edge: 20 +
        // 50 + 16 = 86, 86 + 30 + 16 = 132, then 178.
        for (int i = 0; i < 3; i++) page.addColumn(30);
    }
    std::vector<float> columnXs() const {
        std::vector<float> xs;
        for (const ofRectangle& column : page.columns) xs.push_back(column.x);
        return xs;
    }
    guiTypePanel page;
};
}  // namespace

TEST_F(pageFixture, columnsStartAtTheTopBesideEachOther) {
    EXPECT_EQ(columnXs(), (std::vector<float>{20, 86, 132, 178}));
    EXPECT_FLOAT_EQ(page.columns[0].width, 50);
    for (const ofRectangle& column : page.columns) EXPECT_FLOAT_EQ(column.y, 20);
}

TEST_F(pageFixture, wideSliderWidensItsColumnAndAnEarlierElementFollowsOnUpdate) {
    guiTypeToggle toggle;
    toggle.setup("LAUNCH", false);
    toggle.setDimensions(14, 14);
    page.selectColumn(1);
    page.addElement(&toggle);
    EXPECT_FLOAT_EQ(toggle.getPosX(), 86);

    guiTypeSlider slider;
    slider.setup("PIXEL", 5, 0, 10);
    slider.setDimensions(180, 10);
    page.selectColumn(0);
    page.addElement(&slider);

    // The 180-wide slider widens column 0 from 50 and pushes the later columns: 20 + 180 + 16 =
    // 216, then 262 and 308.
    EXPECT_FLOAT_EQ(page.columns[0].width, 180);
    EXPECT_EQ(columnXs(), (std::vector<float>{20, 216, 262, 308}));
    EXPECT_FLOAT_EQ(page.columns[0].y, 20 + 28 + 16) << "label 13 + gap 5 + bar 10, then spacing";
    EXPECT_FLOAT_EQ(slider.getPosX(), 20);
    EXPECT_FLOAT_EQ(toggle.getPosX(), 86) << "moved only by the next update";

    // Update moves the toggle to its column's new x and lays the slider's bar 18 below its top.
    page.update();
    EXPECT_FLOAT_EQ(toggle.getPosX(), 216);
    EXPECT_FLOAT_EQ(toggle.hitArea.x, 216);
    EXPECT_FLOAT_EQ(toggle.getPosY(), 20);
    EXPECT_FLOAT_EQ(slider.hitArea.y, 20 + 18) << "the bar goes below the label on update";
    // Each element's column index, in the order the elements were added.
    EXPECT_EQ(page.elementColumns, (std::vector<int>{1, 0}));
}

TEST_F(pageFixture, onlyAWiderElementWithoutKeepColumnWidthWidensItsColumn) {
    struct Case {
        float width;
        bool keepColumnWidth;
        float columnWidth;
    };
    // Only the 60-wide element, wider than 50 and without keepColumnWidth, widens the column. The
    // 180-wide one with keepColumnWidth set leaves it at 50.
    const Case cases[] = {{50, false, 50}, {40, false, 50}, {180, true, 50}, {60, false, 60}};
    for (const Case& c : cases) {
        guiTypePanel fresh;
        fresh.setup("p", 20, 20);
        fresh.addColumn(30);
        guiBaseObject element;
        element.setDimensions(c.width, 10);
        element.keepColumnWidth = c.keepColumnWidth;
        fresh.addElement(&element);
        EXPECT_FLOAT_EQ(fresh.columns[0].width, c.columnWidth) << c.width;
        EXPECT_FLOAT_EQ(fresh.columns[1].x, 20 + c.columnWidth + 16) << c.width;
    }
}

TEST_F(pageFixture, selectColumnClampsIntoTheColumns) {
    struct Case {
        int asked, selected;
    };
    // Out-of-range indices clamp to 0 or to the last column, 3, and the call still returns true.
    for (const Case& c : {Case{-3, 0}, Case{10, 3}, Case{2, 2}}) {
        EXPECT_TRUE(page.selectColumn(c.asked));
        EXPECT_EQ(page.currentColumn, c.selected) << c.asked;
    }
}

TEST_F(pageFixture, padlockSitsInTheTopRightCornerOfTheBox) {
    page.update();
    // The padlock sits 29 from the page's right edge. The hit area starts 18 below the page's top,
    // under its name.
    EXPECT_FLOAT_EQ(page.lockButton.x, 250 - 29);
    EXPECT_FLOAT_EQ(page.lockButton.y, 13);
    EXPECT_FLOAT_EQ(page.lockButton.width, 16);
    EXPECT_FLOAT_EQ(page.lockButton.height, 16);
    EXPECT_FLOAT_EQ(page.hitArea.y, 40 + 18);
}

// In the panel's coordinates the padlock spans x 231..247 and y 53..69; the hit area starts at
// y 58, so only the padlock's lower part can be pressed.
TEST_F(pageFixture, padlockFlipsOnlyStrictlyInsideAndAnUnlockingPressReachesTheElements) {
    struct Case {
        const char* what;
        float x, y;
        bool startLocked;
        bool taken, endLocked, elementsReached;
    };
    // A press flips the lock only strictly inside the padlock; x 231 and y 69 lie on its edges and
    // do not. A locking press goes no further, while an unlocking press goes on to the elements in
    // the same press. A locked page takes the press but passes it to no element.
    const Case cases[] = {
        {"locks, reaches nothing", 239, 60, false, true, true, false},
        {"unlocks, same press reaches", 239, 60, true, true, false, true},
        {"left edge: no flip", 231, 60, false, true, false, true},
        {"bottom edge: no flip", 239, 69, true, true, true, false},
        {"top part is above the hit area", 239, 55, false, false, false, false},
        {"locked page still takes presses", 50, 100, true, true, true, false},
    };
    for (const Case& c : cases) {
        guiTypePanel fresh;
        fresh.setup("control", 20, 20);
        fresh.setPosition(10, 40);
        fresh.setDimensions(250, 700);
        c.startLocked ? fresh.lock() : fresh.unlock();
        mouseSpy element;
        // The spy covers the whole page, so any press that reaches the elements hits it.
        element.setDimensions(300, 300);
        fresh.addElement(&element);
        fresh.update();

        EXPECT_EQ(fresh.checkHit(c.x, c.y, false), c.taken) << c.what;
        EXPECT_EQ(fresh.isLocked(), c.endLocked) << c.what;
        EXPECT_EQ(fresh.state, c.taken ? 1 : 0) << c.what;
        EXPECT_EQ(!element.moves.empty(), c.elementsReached) << c.what;
        EXPECT_EQ(!element.hits.empty(), c.elementsReached) << c.what;
    }
}

TEST_F(pageFixture, pressReachesEveryElementAsFirstHitThenOnlyTheFirstElementHit) {
    mouseSpy first, second, third;
    for (mouseSpy* element : {&first, &second, &third}) {
        element->setDimensions(100, 100);
        page.addElement(element);
    }
    // third is moved onto second, so both lie under the press and their order decides which is
    // hit.
    third.setPosition(second.getPosX(), second.getPosY());
    page.update();
    // In the page's hit area first's bar spans y 38..138, second's and third's 172..272.
    float x = 10 + 30, y = 58 + 200;

    // Every element first gets the press as a first hit in hit-area coordinates: (40 - 10, 258 -
    // 58) = (30, 200). Hit tests then run in order and stop at second, which receives the press
    // once more.
    EXPECT_TRUE(page.checkHit(x, y, false));
    for (mouseSpy* element : {&first, &second, &third}) {
        ASSERT_FALSE(element->moves.empty());
        EXPECT_FLOAT_EQ(element->moves[0].x, 30);
        EXPECT_FLOAT_EQ(element->moves[0].y, 200);
        EXPECT_TRUE(element->moves[0].firstHit);
    }
    EXPECT_EQ(first.state, 0);
    EXPECT_EQ(second.state, 1) << "the first element under the press";
    EXPECT_TRUE(third.hits.empty()) << "the loop ends at the first hit";
    EXPECT_EQ(second.moves.size(), 2u) << "the selected element gets the press again";
}

TEST_F(pageFixture, dragsPassPositionsRelativeToTheHitAreaAndMovementsUnchanged) {
    mouseSpy element;
    page.addElement(&element);
    page.update();

    page.updateFromMouse(100, 100, false, false);
    EXPECT_TRUE(element.moves.empty()) << "page not pressed";

    // Forcing the pressed state lets drags through.
    page.state = 1;
    // Absolute positions are made relative to the hit area, (100 - 10, 100 - 58) = (90, 42), while
    // relative movements pass through as they are.
    page.updateFromMouse(100, 100, false, false);
    page.updateFromMouse(-4, 7, false, true);
    ASSERT_EQ(element.moves.size(), 2u);
    EXPECT_FLOAT_EQ(element.moves[0].x, 90);
    EXPECT_FLOAT_EQ(element.moves[0].y, 42);
    EXPECT_FLOAT_EQ(element.moves[1].x, -4);
    EXPECT_FLOAT_EQ(element.moves[1].y, 7);
    EXPECT_TRUE(element.moves[1].relative);

    page.lock();
    page.updateFromMouse(100, 100, false, false);
    EXPECT_EQ(element.moves.size(), 2u) << "a locked page passes no drags";

    page.release();
    EXPECT_EQ(page.state, 0);
}

TEST_F(pageFixture, pressOutsideOrOnAReadOnlyPageIsRefused) {
    page.update();
    // x 9 is one pixel left of the hit area, while its top left corner, (10, 58), counts as
    // inside.
    EXPECT_FALSE(page.checkHit(9, 100, false));
    EXPECT_TRUE(page.checkHit(10, 58, false)) << "the hit area's corner";
    page.release();
    // A read-only page refuses the press and stays unpressed.
    page.readOnly = true;
    EXPECT_FALSE(page.checkHit(100, 100, false));
    EXPECT_EQ(page.state, 0);
}

TEST_F(pageFixture, pressedPageKeepsItsFrameColours) {
    page.setSelected();
    // Selecting leaves the background and outline at their normal values; only the foreground
    // takes the selected colour, whose blue is 220.
    EXPECT_FLOAT_EQ(page.backgroundColor.getColorF()[0], 12 / 255.0f);
    EXPECT_FLOAT_EQ(page.outlineColor.getColorF()[3], 180 / 255.0f);
    EXPECT_FLOAT_EQ(page.foregroundColor.getColorF()[2], 220 / 255.0f) << "only frame colours";
}
