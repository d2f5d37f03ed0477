/*
 * Checks how guiControlPanel routes mouse presses, drags and releases between its title bar parts,
 * its tabs and the selected page. Two SpyPage objects stand in for real pages and log each call
 * with the coordinates they receive, so the tests compare those strings directly. The fixture
 * builds one panel with its box at (10, 10), 250 by 800, so page coordinates arrive shifted by the
 * hit area origin (10, 30). The last test uses a real page and slider to check the values that a
 * left or other-button drag produces.
 */
#include "panelTestSupport.h"

#include <cmath>

namespace {
// A page that records what the panel hands it.
class SpyPage : public guiTypePanel {
public:
    // Returning true claims every press, so any press the panel forwards is recorded.
    bool checkHit(float x, float y, bool relative) override {
        calls.push_back(describe("press", x, y, relative));
        return true;
    }
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override {
        calls.push_back(describe(firstHit ? "first" : "drag", x, y, relative));
    }
    void release() override { calls.push_back("release"); }

    // Formats one call as "what x,y", with " relative" appended when relative is set;
    // describe("press", 140, -12, false) gives "press 140,-12", the form the expected vectors use.
    static std::string describe(const char* what, float x, float y, bool relative) {
        std::ostringstream text;
        text << what << " " << x << "," << y << (relative ? " relative" : "");
        return text.str();
    }

    std::vector<std::string> calls;
};

// The application's panel laid out for one frame, with two spy pages in place of real ones
// and its settings in a data folder of its own.
class PanelMouse : public testing::Test {
protected:
    void SetUp() override {
        resetPanelClassValues();
        panel.setup("Control machine", 10, 10, 250, 800);
        // Both pages get the same place and size, so either one, once selected, covers the same
        // area of the panel.
        for (SpyPage* page : {&first, &second}) {
            page->setPosition(10, 20);
            page->setDimensions(230, 740);
        }
        // The pages are assigned directly and panelTabs is sized to match, one tab per page;
        // update then lays out the title bar parts and the two tabs whose edges the first test
        // relies on.
        panel.panels = {&first, &second};
        panel.panelTabs.resize(2);
        panel.update();
    }

    // Members are destroyed in reverse order, so the panel goes before the pages it points to and
    // before the data folder and log capture.
    TempDataFolder data;
    LogCapture log;
    SpyPage first;
    SpyPage second;
    guiControlPanel panel;
};
}  // namespace

// Title bar: y 10..30. Minimise box x 236..256 overlaps restore (204.925..268.89); save
// 149.925..189.925. Tabs: y 40..50, x 20..45 and 45..70. Hit area from (10, 30).
TEST_F(PanelMouse, aPressGoesToTheFirstTitleBarPartThatHoldsItThenTabsThenThePage) {
    // Each case names one press and states which of the four flags end set, which page is selected
    // and what the first page heard; button 0 gives absolute page coordinates, buttons 1 and 2
    // relative ones.
    struct Case {
        const char* what;
        float x, y;
        int button;
        bool minimized, saveDown, restoreDown, dragging;
        int selected;
        std::vector<std::string> firstPageCalls;
    } cases[] = {
        {"minimise box over restore", 240, 18, 0, true, false, false, false, 0, {}},
        {"save button", 150, 18, 0, false, true, false, false, 0, {"press 140,-12"}},
        {"restore button", 210, 24, 0, false, false, true, false, 0, {"press 200,-6"}},
        {"title bar", 50, 12, 0, false, false, false, true, 0, {"press 40,-18"}},
        {"shared edge of two tabs", 45, 40, 0, false, false, false, false, 0, {}},
        {"second tab", 60, 50, 0, false, false, false, false, 1, {}},
        {"tab band beyond the tabs", 100, 45, 2, false, false, false, false, 0,
         {"press 90,15 relative"}},
        {"page", 100, 300, 1, false, false, false, false, 0, {"press 90,270 relative"}},
        {"right edge of the box", 260, 300, 0, false, false, false, false, 0, {"press 250,270"}},
        {"outside the box", 261, 300, 0, false, false, false, false, 0, {}},
    };
    // For example, "save button" at (150, 18) sets saveDown and still reaches the page as (150 -
    // 10, 18 - 30) = (140, -12); "outside the box" at x 261 is one pixel past 10 + 250 and reaches
    // nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first.calls.clear();
        panel.minimized = panel.saveDown = panel.restoreDown = panel.dragging = false;
        panel.selectedPanel = 0;
        panel.mousePressed(c.x, c.y, c.button);
        EXPECT_EQ(panel.minimized, c.minimized);
        EXPECT_EQ(panel.saveDown, c.saveDown);
        EXPECT_EQ(panel.restoreDown, c.restoreDown);
        EXPECT_EQ(panel.dragging, c.dragging);
        EXPECT_EQ(panel.selectedPanel, c.selected);
        EXPECT_EQ(first.calls, c.firstPageCalls);
        // The second page is never selected before the press, and selecting it through its tab
        // does not forward that press, so it stays silent in every case.
        EXPECT_TRUE(second.calls.empty());
        // Every press, even one that nothing takes, records its position as the base for the next
        // relative drag.
        EXPECT_FLOAT_EQ(panel.prevMouse.x, c.x);
        EXPECT_FLOAT_EQ(panel.prevMouse.y, c.y);
    }
}

TEST_F(PanelMouse, theSaveButtonSavesAndShowsPressedUntilTheRelease) {
    panel.mousePressed(150, 18, 0);
    // The file appears in the fixture's data folder on the press itself, not on the release.
    EXPECT_TRUE(data.exists("controlPanelSettings.xml"));
    EXPECT_TRUE(panel.saveDown);
    panel.mouseReleased();
    EXPECT_FALSE(panel.saveDown);
    // The release goes to both pages, not only to the selected one.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"press 140,-12", "release"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"release"}));
}

TEST_F(PanelMouse, withSaveAndRestoreInactiveTheirPressesDragThePanel) {
    // With save and restore turned off their boxes act as plain title bar: both presses start a
    // drag, set neither pressed flag and write no file.
    panel.saveRestoreActive = false;
    for (float x : {150.0f, 210.0f}) {
        panel.mousePressed(x, 18, 0);
        EXPECT_TRUE(panel.dragging);
        EXPECT_FALSE(panel.saveDown || panel.restoreDown);
        panel.mouseReleased();
    }
    EXPECT_FALSE(data.exists("controlPanelSettings.xml"));
}

TEST_F(PanelMouse, aPanelThatIsNotDraggableTestsItsTabsUnderTheTitleBar) {
    // The title bar press then starts no drag and still reaches the page as (40, -18).
    panel.setDraggable(false);
    panel.mousePressed(50, 12, 0);
    EXPECT_FALSE(panel.dragging);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"press 40,-18"}));
}

TEST_F(PanelMouse, aMinimisedPanelKeepsItsTitleBarButGivesTabsAndPagesNothing) {
    // Presses on a tab or the page area and the drag are dropped for the pages, but the drag still
    // moves prevMouse to 120.
    panel.setMinimized(true);
    panel.mousePressed(60, 45, 0);  // second tab
    panel.mousePressed(100, 300, 0);
    panel.mouseDragged(120, 310, 0);
    EXPECT_EQ(panel.selectedPanel, 0);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_FLOAT_EQ(panel.prevMouse.x, 120);

    // The title bar keeps working while minimised: save writes the file and the title bar starts a
    // drag, neither reaching the page.
    panel.mousePressed(150, 18, 0);
    EXPECT_TRUE(panel.saveDown);
    EXPECT_TRUE(data.exists("controlPanelSettings.xml"));
    panel.mousePressed(50, 12, 0);
    EXPECT_TRUE(panel.dragging);
    EXPECT_TRUE(first.calls.empty());

    // Un-minimising offers the same press to the page, which ignores it above its hit area.
    panel.mousePressed(240, 18, 0);
    // The press on the minimise box both cleared minimized and was passed on as (240 - 10, 18 -
    // 30) = (230, -12).
    EXPECT_FALSE(panel.minimized);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"press 230,-12"}));
}

TEST_F(PanelMouse, aHiddenPanelIgnoresEveryGestureAndKeepsItsState) {
    panel.mousePressed(150, 18, 0);
    // The save press before hiding leaves saveDown set; everything after is ignored, including the
    // release that would clear it and the drag that would move prevMouse.
    panel.hide();
    panel.mousePressed(240, 18, 0);
    panel.mouseDragged(100, 100, 0);
    panel.mouseReleased();
    EXPECT_TRUE(panel.saveDown);
    EXPECT_FALSE(panel.minimized);
    EXPECT_FLOAT_EQ(panel.prevMouse.x, 150);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"press 140,-12"}));
}

TEST_F(PanelMouse, draggingTheTitleBarMovesThePanelButNeverPastTheTopOrLeftEdge) {
    struct Case {
        float x, y;
        float boxX, boxY;
    } cases[] = {{100, 200, 60, 192}, {30, 100, 0, 92}, {100, 3, 60, 0}, {-50, -50, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Each case starts from the box at (10, 10) and grabs it 40 and 8 pixels in, so the box
        // moves to the mouse minus that offset: (100, 200) gives (60, 192), (30, 100) would give x
        // = -10 and is held at 0, and (100, 3) would give y = -5, held at 0.
        panel.setPosition(10, 10);
        panel.mousePressed(50, 18, 0);  // offset (40, 8)
        panel.mouseDragged(c.x, c.y, 0);
        EXPECT_FLOAT_EQ(panel.boundingBox.x, c.boxX);
        EXPECT_FLOAT_EQ(panel.boundingBox.y, c.boxY);
        // The hit area moves with the box, so page coordinates follow the panel.
        EXPECT_FLOAT_EQ(panel.hitArea.x, c.boxX);
        EXPECT_FLOAT_EQ(panel.prevMouse.x, c.x);
        panel.mouseReleased();
        EXPECT_FALSE(panel.dragging);
    }
    first.calls.clear();
    // With dragging cleared by the release, a drag goes to the selected page as a plain drag, not
    // a first hit, though no press came before it.
    panel.mouseDragged(70, 80, 0);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"drag 70,80"}));
}

TEST_F(PanelMouse, dragsPassPositionsWithTheLeftButtonAndMovementsWithAnyOther) {
    // Left drags pass the position minus the hit area origin, (110, 320) giving (100, 290); other
    // buttons pass the movement since the last event: (115 - 110, 318 - 320) = (5, -2), then (105
    // - 115, 330 - 318) = (-10, 12).
    panel.mousePressed(100, 300, 0);
    panel.mouseDragged(110, 320, 0);
    panel.mouseDragged(115, 318, 2);
    panel.mouseDragged(105, 330, 1);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"press 90,270", "drag 100,290",
                                                     "drag 5,-2 relative",
                                                     "drag -10,12 relative"}));
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(PanelMouse, onlyTheSelectedPageGetsPressesAndDrags) {
    // The press on the second tab selects it, so the press and drag that follow reach only the
    // second page.
    panel.mousePressed(60, 45, 0);
    panel.mousePressed(100, 300, 0);
    panel.mouseDragged(101, 300, 0);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"press 90,270", "drag 91,270"}));
}

// Real pages and elements: a slider follows a left drag and creeps with a right one.
TEST(PanelMouseOnElements, aSliderMovesToTheMouseWithTheLeftButtonAndByItsMovementOtherwise) {
    resetPanelClassValues();
    guiControlPanel panel;
    setUpApplicationPanel(panel);
    guiTypeSlider* slider = panel.addSlider("pixel", "PIXEL", 50, 0, 100, false);
    panel.update();
    // The bar in window pixels: through the panel's, the page's and its own hit area.
    float barLeft = panel.hitArea.x + panel.panels[0]->hitArea.x + slider->hitArea.x;
    float barTop = panel.hitArea.y + panel.panels[0]->hitArea.y + slider->hitArea.y;
    // At 90 of the bar's 180 pixels the left press gives 90 / 180 × 100 = 50, the value already
    // held; the drag to 45 pixels gives 25.
    panel.mousePressed(barLeft + 90, barTop + 5, 0);
    EXPECT_NEAR(slider->value.getValue(0), 50, 1e-4);
    panel.mouseDragged(barLeft + 45, barTop + 5, 0);
    EXPECT_NEAR(slider->value.getValue(0), 25, 1e-4);
    panel.mouseReleased();

    // A press with another button leaves the value; a 9-pixel drag with it then adds only 0.1,
    // where a left drag to a point 9 pixels further would give 5 more.
    panel.mousePressed(barLeft + 45, barTop + 5, 1);
    EXPECT_NEAR(slider->value.getValue(0), 25, 1e-4);
    panel.mouseDragged(barLeft + 45 + 9, barTop + 5, 1);
    EXPECT_NEAR(slider->value.getValue(0), 25.1, 1e-4);
    panel.mouseReleased();
    // After the release neither the slider nor its page keeps a pressed state.
    EXPECT_EQ(slider->state, 0);
    EXPECT_EQ(panel.panels[0]->state, 0);
}
