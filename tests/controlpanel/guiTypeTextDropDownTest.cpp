/*
 * Checks guiTypeTextDropDown: a row showing the chosen option that opens into one row per option
 * on a press. It closes when a row is chosen or when the page releases it after a press elsewhere.
 * placedDropDown places it as the panel does, plays presses as checkHit, release and next-frame
 * update, and records events with changeRecorder. drawnDropDown renders it into an
 * ofHeadlessContext and samples pixels. The panelDropDown tests go through guiControlPanel:
 * adding, loading settings, and mouse input that reaches the panel's own listeners.
 */
#include "changeRecorder.h"
#include "guiTypePanel.h"
#include "guiTypeTextDropDown.h"
#include "guiTypeToggle.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

const std::vector<std::string> threeOptions = {"small", "medium", "large"};

// A drop-down as the panel makes it, at (0, 0), updated once: below its 13-pixel label and the
// 5-pixel gap its rows of 15 start at y 18, 180 wide.
struct placedDropDown : ::testing::Test {
    void place(int defaultIndex, std::vector<std::string> options, std::string name = "font") {
        dropDown.setDimensions(180, 60);
        dropDown.setup(name, defaultIndex, options);
        dropDown.setXmlName("FONT");
        dropDown.setTypeInt();
        dropDown.update();
    }
    // A press dy below the top of the rows, released again, then the next frame's update.
    void click(float dy, float dx = 50) {
        // Release follows only a press that hit; the update stands for the next frame, after which
        // the tests read the open or closed layout.
        if (dropDown.checkHit(dx, 18 + dy, false)) dropDown.release();
        dropDown.update();
    }
    // A press and release that missed the drop-down, as the page releases every element.
    void clickElsewhere() {
        // A release with no hit of its own; when the list is open, this alone closes it, with no
        // event.
        dropDown.release();
        dropDown.update();
    }
    float index() const { return dropDown.value.getValue(0); }

    guiTypeTextDropDown dropDown;
    // Initialised after dropDown, which it refers to, because members are built in declaration
    // order.
    changeRecorder changes{dropDown};
};
}  // namespace

TEST_F(placedDropDown, opensOnAPressWithoutAnEventAndAPressOnARowChoosesIt) {
    place(0, threeOptions);
    EXPECT_FLOAT_EQ(dropDown.hitArea.height, 15);
    click(7);
    EXPECT_TRUE(dropDown.isOpen) << "its own release leaves the list open";
    EXPECT_TRUE(changes.changes.empty());
    // Open, both areas grow to three rows of 15, that is 45, while the bounding box stays at y 0.
    EXPECT_FLOAT_EQ(dropDown.hitArea.height, 45);
    EXPECT_FLOAT_EQ(dropDown.boundingBox.height, 45);
    EXPECT_FLOAT_EQ(dropDown.boundingBox.y, 0);
    EXPECT_EQ(dropDown.foregroundColor.state, 1) << "open, it keeps its selected colours";

    // dy 37 lies in the third row, 30 to 45, so index 2 is chosen and the list closes.
    click(37);
    EXPECT_FALSE(dropDown.isOpen);
    EXPECT_FLOAT_EQ(index(), 2);
    EXPECT_FLOAT_EQ(dropDown.hitArea.height, 15);
    EXPECT_EQ(dropDown.foregroundColor.state, 0);
    EXPECT_EQ(dropDown.state, 0);
    ASSERT_EQ(changes.changes.size(), 1u);
    const guiCallbackData& data = changes.changes[0];
    EXPECT_EQ(data.name, "font");
    EXPECT_EQ(data.xmlName, "FONT");
    ASSERT_EQ(data.values.size(), 2u);
    EXPECT_EQ(data.values[0].type, guiEventValue::TYPE_INT);
    EXPECT_EQ(data.values[0].intValue, 2);
    // Each entry fills only the field of its own type: the int entry has no float, the text entry
    // no int.
    EXPECT_EQ(data.values[0].floatValue, 0);
    EXPECT_EQ(data.values[1].type, guiEventValue::TYPE_STRING);
    EXPECT_EQ(data.values[1].stringValue, "large");
    EXPECT_EQ(data.values[1].intValue, 0);
    // The label shows the name followed by the new index.
    EXPECT_EQ(dropDown.labelString, "font 2");
}

TEST_F(placedDropDown, aPressOnTheLineBetweenTwoRowsChoosesTheUpperOne) {
    struct Case {
        float dy, dx;
        float index;
    } cases[] = {{0, 0, 0}, {15, 50, 0}, {15.5f, 50, 1}, {30, 180, 1}, {45, 50, 2}};
    place(2, threeOptions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        click(7);
        ASSERT_TRUE(dropDown.isOpen);
        click(c.dy, c.dx);
        EXPECT_FLOAT_EQ(index(), c.index);
        EXPECT_FALSE(dropDown.isOpen);
    }
    // Every choice fires, even the second one that picks 0 again, so five cases make five events.
    EXPECT_EQ(changes.changes.size(), 5u);
}

TEST_F(placedDropDown, aPressElsewhereClosesTheOpenListAtItsReleaseWithoutAnEvent) {
    place(1, threeOptions);
    click(7);
    clickElsewhere();
    EXPECT_FALSE(dropDown.isOpen);
    EXPECT_FLOAT_EQ(dropDown.hitArea.height, 15);
    EXPECT_FALSE(dropDown.checkHit(50, 18 + 37, false)) << "the closed row alone is hit";
    EXPECT_FLOAT_EQ(index(), 1);
    EXPECT_TRUE(changes.changes.empty());
}

TEST_F(placedDropDown, dragsAndUnpressedPressesChooseNothing) {
    place(0, threeOptions);
    click(7);
    // A press on a row of the open list chooses at once, before any release.
    ASSERT_TRUE(dropDown.checkHit(50, 18 + 5, false));  // chooses 0, closes
    // Still pressed after choosing, a drag over row 2 chooses nothing.
    dropDown.updateFromMouse(50, 18 + 37, false, false);
    dropDown.release();
    // Reopened; neither of the following drags over row 2 changes the index or closes the list.
    click(7);
    dropDown.updateFromMouse(50, 18 + 37, true, false);  // state 0: not a press of its own
    dropDown.updateFromMouse(50, 18 + 37, false, false);
    EXPECT_FLOAT_EQ(index(), 0);
    EXPECT_TRUE(dropDown.isOpen);
    EXPECT_EQ(changes.changes.size(), 1u);
}

TEST_F(placedDropDown, tooFewOptionsToChooseKeepTheIndexAndReportItAlone) {
    struct Case {
        const char* what;
        int defaultIndex;
        std::vector<std::string> options;
        float openHeight;
        size_t valuesReported;
    } cases[] = {
        {"one option", 0, {"only"}, 15, 2},
        {"one option, default beyond it", 3, {"only"}, 15, 1},
        {"no options", 4, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's element is reused, so its value store and the recorded events are reset
        // before each case.
        dropDown.value = guiValueStore();
        changes.changes.clear();
        place(c.defaultIndex, c.options);
        // The list opens to one row of 15 for a single option and to zero height for none.
        click(7);
        ASSERT_TRUE(dropDown.isOpen);
        EXPECT_FLOAT_EQ(dropDown.hitArea.height, c.openHeight);
        // The empty list's area is a line: a press on it is taken but finds no row.
        click(0);
        // One option or none never changes the index: 0 and 3 with one option, and 4 with none,
        // stay as they are.
        EXPECT_FLOAT_EQ(index(), c.defaultIndex);
        EXPECT_EQ(dropDown.isOpen, c.options.empty()) << "only a row closes the list";
        // Adds one more event: two in all after a row was pressed, one when the list is empty.
        dropDown.afterValuesLoaded();
        ASSERT_EQ(changes.changes.size(), c.options.empty() ? 1u : 2u);
        for (const guiCallbackData& data : changes.changes) {
            // The text is reported only when the index names an option. Index 0 of the single
            // option gives two values; index 3 or 4 gives the index alone.
            EXPECT_EQ(data.values.size(), c.valuesReported);
            EXPECT_EQ(data.values[0].intValue, c.defaultIndex);
        }
        // Closes the list the empty case leaves open, before the next case.
        clickElsewhere();
    }
}

TEST_F(placedDropDown, rowsAreFifteenHighOrAsHighAsTheLabelAndShareOneHeight) {
    place(0, threeOptions, "two\nlines");
    dropDown.update();  // the label measured is the one the frame before built
    // rowHeight is shared by every drop-down; the two-line label measures 26, more than 15, so
    // rows become 26 high.
    EXPECT_EQ(guiTypeTextDropDown::rowHeight, 26);
    EXPECT_FLOAT_EQ(dropDown.hitArea.height, 26);
    EXPECT_FLOAT_EQ(dropDown.hitArea.y, 31) << "below the 26-pixel label";

    guiTypeTextDropDown other;
    other.setDimensions(180, 60);
    other.setup("one line", 0, threeOptions);
    EXPECT_EQ(guiTypeTextDropDown::rowHeight, 15) << "set-up measures the empty label";
    // The order of these two updates decides the shared rowHeight.
    dropDown.update();
    other.update();
    EXPECT_EQ(guiTypeTextDropDown::rowHeight, 15) << "the last one updated decides";
    EXPECT_FLOAT_EQ(dropDown.hitArea.height, 26) << "each keeps the height it computed";
    EXPECT_FLOAT_EQ(other.hitArea.height, 15);
}

TEST_F(placedDropDown, theWidestOptionWidensTheElementWhichNeverShrinks) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        float width;
    } cases[] = {
        {"short options", threeOptions, 180},
        // 25 characters are 199.875 pixels, taken as 199: 15 + 199 + 5.
        {"25 characters", {"a", std::string(25, 'w'), "b"}, 219},
        {"26 characters", {std::string(26, 'w')}, 15 + 207 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guiTypeTextDropDown element;
        element.setDimensions(180, 60);
        // Set 180 wide before setup, so the widest option can only widen it, as the short options
        // leave it at 180.
        element.setup("font", 0, c.options);
        element.update();
        EXPECT_FLOAT_EQ(element.boundingBox.width, c.width);
        EXPECT_FLOAT_EQ(element.hitArea.width, c.width);
    }
    place(0, {std::string(26, 'w')});
    // A shorter option list followed by an update keeps the 227 already reached.
    dropDown.options = {"a"};
    dropDown.update();
    EXPECT_FLOAT_EQ(dropDown.boundingBox.width, 227);
}

TEST_F(placedDropDown, setUpDerivesAProvisionalXmlNameAndOneRowOfHeight) {
    guiTypeTextDropDown element;
    element.setDimensions(180, 60);
    // The derived xml name is the name upper-cased with the space turned into an underscore; index
    // 7 is kept though the maximum is the last option's index, 2.
    element.setup("font size", 7, threeOptions);
    EXPECT_EQ(element.xmlName, "FONT_SIZE");
    EXPECT_FLOAT_EQ(element.hitArea.height, 15);
    EXPECT_FLOAT_EQ(element.boundingBox.height, 15);
    EXPECT_FLOAT_EQ(element.hitArea.width, 180);
    EXPECT_FLOAT_EQ(element.value.getValue(0), 7) << "not clamped";
    EXPECT_FLOAT_EQ(element.value.getMax(0), 2);
    EXPECT_FALSE(element.isOpen);
}

TEST_F(placedDropDown, whileOpenItTakesThePressesOfTheElementsBelowIt) {
    guiTypePanel page;
    page.setup("page", 20, 20);
    page.setDimensions(250, 300);
    place(0, {"a", "b", "c", "d", "e"});
    guiTypeToggle below;
    below.setup("below", false);
    below.setDimensions(14, 14);
    page.addElement(&dropDown);
    page.addElement(&below);
    page.update();
    // Element areas are offsets inside the page, so the page's hit area origin is added to reach
    // page coordinates.
    float belowY = below.hitArea.y + page.hitArea.y + 2;
    float belowX = below.hitArea.x + page.hitArea.x + 2;
    float rowX = dropDown.hitArea.x + page.hitArea.x + 2;

    page.checkHit(rowX, dropDown.hitArea.y + page.hitArea.y + 2, false);
    page.release();
    page.update();
    ASSERT_TRUE(dropDown.isOpen);
    ASSERT_LE(belowY, dropDown.hitArea.y + page.hitArea.y + dropDown.hitArea.height);
    // The press lands on the open list, which takes it as a row choice; that choice is the one
    // event counted.
    page.checkHit(belowX, belowY, false);
    page.release();
    EXPECT_FLOAT_EQ(below.value.getValue(0), 0) << "the list lies over the toggle";
    EXPECT_EQ(changes.changes.size(), 1u);
}

// ---- drawing ----

struct drawnDropDown : placedDropDown {
    void draw() {
        gl.clear();
        dropDown.render();
    }
    // White pixels from x 2 to 40 and from 2 to 11 pixels under a row's top stand for that row's
    // text.
    bool textIn(int top) { return anyPixel(gl, 2, 40, top + 2, top + 11, WHITE); }

    const rgb WHITE{255, 255, 255};
    const rgb FILL{12, 12, 12};
    const rgb CHOSEN{100, 140, 220};
    // 200 by 80 pixels, room for three open rows from y 18 to 63.
    ofHeadlessContext gl{200, 80};
};

TEST_F(drawnDropDown, closedItShowsOneRowWithTheChosenTextAndTheCornerSquare) {
    place(1, threeOptions);
    draw();
    EXPECT_TRUE(textIn(18));
    EXPECT_TRUE(anyPixel(gl, 174, 178, 19, 24, WHITE)) << "the corner square";
    // x 100, y 24 lies inside the closed row past its text, so it shows the row's fill.
    EXPECT_EQ(gl.pixel(100, 24), FILL);
    EXPECT_EQ(gl.pixel(100, 40), rgb(200, 200, 200)) << "nothing below the row";

    // Puts index 3, one past the last option, straight into both stored copies of the value.
    dropDown.value.values[0] = dropDown.value.intValues[0] = 3;
    draw();
    EXPECT_FALSE(textIn(18)) << "no text for an index beyond the options";
}

TEST_F(drawnDropDown, openItShowsEveryRowWithTheChosenOneHighlighted) {
    place(1, threeOptions);
    click(7);
    draw();
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        // Rows stack every 15 pixels from y 18; x 120 at mid-row is highlighted only on the chosen
        // row 1.
        int top = 18 + 15 * i;
        EXPECT_TRUE(textIn(top));
        EXPECT_EQ(gl.pixel(120, top + 7), i == 1 ? CHOSEN : FILL);
        EXPECT_EQ(anyPixel(gl, 174, 178, top + 2, top + 5, WHITE), i == 0)
            << "the corner square on the first row only";
    }
}

// ---- in the panel ----

using panelDropDown = applicationPanelTest;

TEST_F(panelDropDown, addKeepsTheWidthTakesOneRowOfHeightAndBindsTheIndex) {
    // Set before adding, so the drop-down copies it.
    panel.keepColumnWidth = true;
    guiTypeTextDropDown* dropDown = panel.addTextDropDown("font size", "FONT", 1, threeOptions);
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(dropDown->xmlName, "FONT") << "the given name replaces the derived one";
    EXPECT_EQ(dropDown->dataType, 1);
    EXPECT_TRUE(dropDown->keepColumnWidth);
    EXPECT_FLOAT_EQ(dropDown->hitArea.width, 180);
    EXPECT_FLOAT_EQ(dropDown->hitArea.height, 15);
    ASSERT_EQ(panel.xmlBindings.size(), 1u);
    EXPECT_EQ(panel.xmlBindings[0].element, dropDown);
    EXPECT_EQ(panel.xmlBindings[0].count, 1);
    EXPECT_EQ(panel.panels[0]->children.back(), dropDown);
    // One bound value, read back through the panel as the default index 1.
    EXPECT_EQ(panel.getIntValue("FONT", 0), 1);
}

TEST_F(panelDropDown, withoutAValidTargetPageNothingIsCreated) {
    // -1 and 1 both miss the only page, index 0.
    for (int target : {-1, 1}) {
        panel.targetPanel = target;
        EXPECT_EQ(panel.addTextDropDown("font", "FONT", 0, threeOptions), nullptr);
    }
    EXPECT_EQ(panel.elements.size(), 1u) << "the page alone";
    EXPECT_TRUE(panel.xmlBindings.empty());
}

TEST_F(panelDropDown, aLoadClampsTheIndexAndReportsItWithItsText) {
    guiTypeTextDropDown* dropDown = panel.addTextDropDown("font", "FONT", 0, threeOptions);
    changeRecorder changes(*dropDown);
    // Index 5 is past the last option and is clamped to 2 on load; the event then carries option
    // 2's text.
    data.write("load.xml", "<FONT><val_0>5</val_0></FONT>");
    panel.loadSettings("load.xml");
    EXPECT_EQ(panel.getIntValue("FONT", 0), 2);
    ASSERT_EQ(changes.changes.size(), 1u);
    ASSERT_EQ(changes.changes[0].values.size(), 2u);
    EXPECT_EQ(changes.changes[0].values[0].intValue, 2);
    EXPECT_EQ(changes.changes[0].values[1].stringValue, "large");
}

TEST_F(panelDropDown, aLoadedIndexBeyondTheIntRangeIsReportedAsTheLargestInt) {
    guiTypeTextDropDown* dropDown = panel.addTextDropDown("font", "FONT", 0, {});
    changeRecorder changes(*dropDown);
    // 3000000000 is beyond 2147483647, the largest int; with no options the event has the index
    // and no text.
    data.write("load.xml", "<FONT><val_0>3000000000</val_0></FONT>");
    panel.loadSettings("load.xml");
    ASSERT_EQ(changes.changes.size(), 1u);
    ASSERT_EQ(changes.changes[0].values.size(), 1u);
    EXPECT_EQ(changes.changes[0].values[0].intValue, std::numeric_limits<int>::max());
}

TEST_F(panelDropDown, theOperatorOpensChoosesAndReachesThePanelListeners) {
    guiTypeTextDropDown* dropDown = panel.addTextDropDown("font", "FONT", 0, threeOptions);
    panel.setupEvents();
    changeRecorder heard(panel);  // the panel's own change event
    panel.update();
    // Window point of a row: the panel's and the page's hit areas lie in between.
    auto rowPoint = [&](int row) {
        guiTypePanel* page = panel.panels[0];
        return ofPoint(panel.hitArea.x + page->hitArea.x + dropDown->hitArea.x + 20,
                       panel.hitArea.y + page->hitArea.y + dropDown->hitArea.y + 15 * row + 7);
    };
    // Row 0 first opens the closed list; row 2 then chooses.
    for (int row : {0, 2}) {
        ofPoint point = rowPoint(row);
        panel.mousePressed(point.x, point.y, 0);
        panel.mouseReleased();
        panel.update();
    }
    EXPECT_FALSE(dropDown->isOpen);
    EXPECT_EQ(panel.getIntValue("FONT", 0), 2);
    ASSERT_EQ(heard.changes.size(), 1u);
    EXPECT_EQ(heard.changes[0].xmlName, "FONT");
    EXPECT_EQ(heard.changes[0].values.at(0).intValue, 2);
    EXPECT_EQ(heard.changes[0].values.at(1).stringValue, "large");

    // Reopened, then closed by a press outside the panel; the panel's listeners hear nothing more.
    panel.mousePressed(rowPoint(0).x, rowPoint(0).y, 0);
    panel.mouseReleased();
    panel.update();
    panel.mousePressed(5, 790, 0);  // left of the panel
    panel.mouseReleased();
    EXPECT_FALSE(dropDown->isOpen);
    EXPECT_EQ(heard.changes.size(), 1u);
}
