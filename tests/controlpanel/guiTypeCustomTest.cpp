/*
 * Tests the custom element, which forwards several kinds of call to a content object the caller
 * supplies. It passes on its bounds, mouse input offset by its hit area's corner, settings
 * operations with their file names, and a draw call. The recording content logs each call as text
 * and spoils the drawing style, so the tests can check ordering, arguments and style restoration.
 * The first fixture tests a lone element, and the second places elements on two pages of the
 * application panel. The panel tests check how presses, releases, updates, draws and settings pass
 * through it, and that no listener ever hears from the element.
 */
#include "changeRecorder.h"
#include "guiTypeCustom.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

// Records every call with its arguments; draws a red square into the middle of its area
// after spoiling the style, which the element must restore.
class recordingContent : public guiCustomContent {
public:
    void saveSettingsAs(std::string file) override { calls.push_back("saveSettingsAs " + file); }
    void reloadSettings() override { calls.push_back("reloadSettings"); }
    void saveSettings() override { calls.push_back("saveSettings"); }
    void loadSettings(std::string file) override { calls.push_back("loadSettings " + file); }
    void update() override { calls.push_back("update " + describe(bounds)); }
    // For the area at 30,38 sized 100 x 60, the square spans x 55 to 105 and y 53 to 83, which
    // covers pixel 80,68.
    void draw(float x, float y, float w, float h) override {
        calls.push_back("draw " + describe(ofRectangle(x, y, w, h)));
        glGetFloatv(GL_CURRENT_COLOR, colorAtDraw);
        blendingAtDraw = glIsEnabled(GL_BLEND);
        ofEnableAlphaBlending();
        ofSetColor(255, 0, 0);
        ofRect(x + w / 4, y + h / 4, w / 2, h / 2);
    }
    void mousePressed(float x, float y) override { calls.push_back(point("pressed", x, y)); }
    void mouseDragged(float x, float y) override { calls.push_back(point("dragged", x, y)); }
    void mouseReleased() override { calls.push_back("released"); }

    static std::string describe(const ofRectangle& r) {
        std::ostringstream text;
        text << r.x << "," << r.y << " " << r.width << "x" << r.height;
        return text.str();
    }
    // Reads the content's mouseIsRelative flag at the moment of the call, so the flag reflects
    // what the element set just before forwarding.
    std::string point(const char* what, float x, float y) {
        std::ostringstream text;
        text << what << " " << x << "," << y << (mouseIsRelative ? " relative" : "");
        return text.str();
    }

    std::vector<std::string> calls;
    // Starts opposite to the values the drawing test expects, which proves draw actually wrote
    // them.
    float colorAtDraw[4] = {0, 0, 0, 0};
    bool blendingAtDraw = true;
};

// A 100 x 60 custom element at (30, 20) of its page: hit area (30, 38), below a one-line label.
class guiTypeCustomTest : public ::testing::Test {
protected:
    guiTypeCustomTest() {
        custom.setup("scope", &content, 100, 60);
        custom.setPosition(30, 20);
        custom.updateText();
    }

    recordingContent content;
    guiTypeCustom custom;
    changeRecorder recorder{custom};
};

TEST_F(guiTypeCustomTest, SetupNamesAnOpaqueBlackAreaAndTellsTheContentItsBounds) {
    guiTypeCustom fresh;
    EXPECT_EQ(fresh.content, nullptr);
    recordingContent other;
    fresh.setup("scope", &other, 100, 60);
    EXPECT_EQ(fresh.content, &other);
    EXPECT_EQ(fresh.labelString, "scope");
    EXPECT_EQ(fresh.xmlName, "");
    // Setup reports bounds before any move: y is 0 plus 13 for the label plus a gap of 5.
    EXPECT_EQ(recordingContent::describe(other.bounds), "0,18 100x60");
    EXPECT_TRUE(other.calls.empty());
    // Both background states are opaque black.
    for (int state : {0, 1}) {
        fresh.backgroundColor.setState(state);
        const float* color = fresh.backgroundColor.getColorF();
        EXPECT_EQ(std::vector<float>(color, color + 4), (std::vector<float>{0, 0, 0, 1})) << state;
    }
}

TEST_F(guiTypeCustomTest, PressesAndDragsReachTheContentRelativeToTheHitArea) {
    struct Case {
        const char* what;
        float x, y;
        bool relative;
        std::vector<std::string> calls;
    } cases[] = {
        {"top left corner", 30, 38, false, {"pressed 0,0", "released"}},
        {"bottom right corner", 130, 98, false, {"pressed 100,60", "released"}},
        {"label above the area", 50, 30, false, {"released"}},
        {"left of the area", 29, 50, false, {"released"}},
        {"relative press", 40, 48, true, {"pressed 10,10 relative", "released"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.calls.clear();
        custom.checkHit(c.x, c.y, c.relative);
        custom.release();
        EXPECT_EQ(content.calls, c.calls);
    }
}

TEST_F(guiTypeCustomTest, DragsPassOnlyWhilePressedAndMovementsLoseTheCornerToo) {
    // A drag before any press is not forwarded.
    custom.updateFromMouse(50, 50, false, false);  // not pressed: nothing
    custom.updateFromMouse(50, 50, true, false);
    EXPECT_TRUE(content.calls.empty());

    ASSERT_TRUE(custom.checkHit(40, 40, false));
    custom.updateFromMouse(70, 90, false, false);
    // Even a movement has the corner subtracted: 3 - 30 = -27 and -2 - 38 = -40.
    custom.updateFromMouse(3, -2, false, true);  // a movement, as the panel passes it
    custom.updateFromMouse(200, 300, false, false);
    EXPECT_EQ(content.calls, (std::vector<std::string>{"pressed 10,2", "dragged 40,52",
                                                        "dragged -27,-40 relative",
                                                        "dragged 170,262"}));
    // The relative flag does not stay set after the relative call.
    EXPECT_FALSE(content.mouseIsRelative);
}

TEST_F(guiTypeCustomTest, SettingsOperationsArePassedOnWithTheirFileName) {
    custom.saveSettingsAs("a.xml");
    custom.reloadSettings();
    custom.saveSettings();
    custom.loadSettings("b.xml");
    EXPECT_EQ(content.calls, (std::vector<std::string>{"saveSettingsAs a.xml", "reloadSettings",
                                                        "saveSettings", "loadSettings b.xml"}));
}

// With no content, a press still hits and the state stays 1 after release. The settings calls only
// show they run without content.
TEST_F(guiTypeCustomTest, WithoutContentAPressSticksAndNothingIsPassedOn) {
    guiTypeCustom empty;
    empty.setup("empty", nullptr, 50, 50);
    empty.update();
    EXPECT_TRUE(empty.checkHit(10, 30, false));
    empty.updateFromMouse(10, 40, false, false);
    empty.release();
    EXPECT_EQ(empty.state, 1);
    const float* text = empty.textColor.getColorF();
    const float* selected = empty.textColor.getSelectedColorF();
    EXPECT_EQ(std::vector<float>(text, text + 4), std::vector<float>(selected, selected + 4));
    empty.saveSettingsAs("a.xml");
    empty.reloadSettings();
    empty.saveSettings();
    empty.loadSettings("a.xml");
}

TEST_F(guiTypeCustomTest, NeverFiresItsChangeEvent) {
    custom.checkHit(50, 50, false);
    custom.updateFromMouse(60, 60, false, false);
    custom.release();
    custom.update();
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(guiTypeCustomTest, ContentDrawsInWhiteWithoutBlendingOnBlackAndTheStyleComesBack) {
    ofHeadlessContext gl(200, 150);
    gl.clear();
    ofSetColor(0, 255, 0);
    ofEnableAlphaBlending();
    // The content is drawn in opaque white with blending off, on a black ground filling the area.
    custom.render();

    EXPECT_EQ(content.calls, std::vector<std::string>{"draw 30,38 100x60"});
    EXPECT_EQ(std::vector<float>(content.colorAtDraw, content.colorAtDraw + 4),
              (std::vector<float>{1, 1, 1, 1}));
    EXPECT_FALSE(content.blendingAtDraw);
    EXPECT_EQ(gl.pixel(80, 68), rgb(255, 0, 0));  // the content's square
    EXPECT_EQ(gl.pixel(34, 42), rgb(0, 0, 0));    // the black ground around it
    EXPECT_EQ(gl.pixel(128, 96), rgb(0, 0, 0));
    // Left of the area the cleared colour remains, so no frame is drawn.
    EXPECT_EQ(gl.pixel(28, 68), rgb(200, 200, 200));  // no frame
    EXPECT_TRUE(anyPixel(gl, 30, 70, 24, 35, rgb(255, 255, 255)));  // the label
    EXPECT_EQ(ofGetStyle().green, 255);
    EXPECT_EQ(ofGetStyle().red, 0);
    EXPECT_TRUE(ofGetStyle().blending);

    // Without content the area stays black and the label is still drawn.
    custom.content = nullptr;
    gl.clear();
    custom.render();
    EXPECT_EQ(gl.pixel(80, 68), rgb(0, 0, 0));
    EXPECT_TRUE(anyPixel(gl, 30, 70, 24, 35, rgb(255, 255, 255)));
}

// The application's panel with a custom element on each of two pages.
class guiTypeCustomInPanelTest : public ::testing::Test {
protected:
    // The first element goes on page 0 and the second on the new page 1. A first update hands both
    // contents their bounds, and then the recorded calls are cleared.
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
        panel.addPanel("other", 2, false);
        first = panel.addCustom("first", &firstContent, 100, 60);
        panel.setTargetPanel(1);
        second = panel.addCustom("second", &secondContent, 80, 40);
        panel.update();
        firstContent.calls.clear();
        secondContent.calls.clear();
    }

    // A point of the first element's hit area in window pixels.
    float windowX(float dx) {
        // Adds the panel, page and element offsets to turn a point of the hit area into window
        // coordinates.
        return panel.hitArea.x + panel.panels[0]->hitArea.x + first->hitArea.x + dx;
    }
    float windowY(float dy) {
        return panel.hitArea.y + panel.panels[0]->hitArea.y + first->hitArea.y + dy;
    }

    TempDataFolder data;
    recordingContent firstContent;
    recordingContent secondContent;
    guiControlPanel panel;
    guiTypeCustom* first = nullptr;
    guiTypeCustom* second = nullptr;
};

TEST_F(guiTypeCustomInPanelTest, AddCustomPlacesAnUnboundElementOnTheTargetPage) {
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->content, &firstContent);
    EXPECT_EQ(panel.panels[0]->children, std::vector<guiBaseObject*>{first});
    EXPECT_EQ(panel.panels[1]->children, std::vector<guiBaseObject*>{second});
    EXPECT_EQ(panel.elements.back(), second);
    EXPECT_TRUE(panel.xmlBindings.empty());
    // The page's first column starts at x 20, and y 38 is 20 + 13 + 5.
    EXPECT_EQ(recordingContent::describe(secondContent.bounds), "20,38 80x40");

    guiControlPanel withoutPages;
    EXPECT_EQ(withoutPages.addCustom("none", &firstContent, 10, 10), nullptr);
    EXPECT_TRUE(withoutPages.elements.empty());
}

TEST_F(guiTypeCustomInPanelTest, APressThroughThePanelReachesTheContentOnce) {
    panel.mousePressed(windowX(0), windowY(0), 0);
    panel.mouseDragged(windowX(5), windowY(7), 0);
    // The panel passes the change since the last drag, (3, 2), and the element still subtracts the
    // corner (20, 38): the result is -17 and -36.
    panel.mouseDragged(windowX(8), windowY(9), 2);  // another button: the movement
    panel.mouseReleased();
    EXPECT_EQ(firstContent.calls,
              (std::vector<std::string>{"pressed 0,0", "dragged 5,7", "dragged -17,-36 relative",
                                        "released"}));
}

// Releases reach the content on the page that is not shown and while minimized, but none arrive
// after hide.
TEST_F(guiTypeCustomInPanelTest, EveryReleaseReachesEveryContentUnlessThePanelIsHidden) {
    panel.mouseReleased();
    panel.setMinimized(true);
    panel.mouseReleased();
    panel.hide();
    panel.mouseReleased();
    EXPECT_EQ(firstContent.calls, (std::vector<std::string>{"released", "released"}));
    EXPECT_EQ(secondContent.calls, (std::vector<std::string>{"released", "released"}));
}

// Both contents get updated, but only page 0 draws. Both report 20,38 because each sits in its
// page's first column.
TEST_F(guiTypeCustomInPanelTest, EveryFrameUpdatesEveryContentAndOnlyTheShownPageDraws) {
    ofHeadlessContext gl;
    panel.update();
    panel.draw();
    EXPECT_EQ(firstContent.calls,
              (std::vector<std::string>{"update 20,38 100x60", "draw 20,38 100x60"}));
    EXPECT_EQ(secondContent.calls, std::vector<std::string>{"update 20,38 80x40"});
}

// The page moves elements onto their column after it updated them.
TEST_F(guiTypeCustomInPanelTest, AMoveShowsInTheBoundsFromTheNextUpdateOn) {
    // Column 1 of page 1 starts out beside a narrow column 0.
    panel.setTargetPanel(1);
    panel.setTargetColumn(1);
    recordingContent moved;
    guiTypeCustom* right = panel.addCustom("right", &moved, 10, 10);
    const float columnX = right->hitArea.x;
    panel.setTargetColumn(0);
    panel.addCustom("wide", &secondContent, 300, 10);  // widens column 0, pushing column 1 over

    // The first update still reports the old x, because the page moves its elements only after
    // updating them.
    panel.update();
    panel.update();
    ASSERT_EQ(moved.calls.size(), 2u);
    std::ostringstream before, after;
    before << "update " << columnX << ",38 10x10";
    after << "update " << right->hitArea.x << ",38 10x10";
    EXPECT_GT(right->hitArea.x, columnX);
    EXPECT_EQ(moved.calls[0], before.str());
    EXPECT_EQ(moved.calls[1], after.str());
}

TEST_F(guiTypeCustomInPanelTest, ThePanelsSettingsOperationsReachTheContentFirst) {
    LogCapture log;  // an empty document does not read back
    panel.saveSettingsAs("a.xml");
    panel.saveSettings();
    panel.reloadSettings();
    panel.loadSettings("b.xml");
    // The calls arrive in the same order the panel received them.
    EXPECT_EQ(firstContent.calls,
              (std::vector<std::string>{"saveSettingsAs a.xml", "saveSettings", "reloadSettings",
                                        "loadSettings b.xml"}));
    EXPECT_EQ(secondContent.calls, firstContent.calls);
}

TEST_F(guiTypeCustomInPanelTest, NoListenerOfThePanelHearsFromIt) {
    std::vector<std::string> heard;
    ChangeRecorder global(heard, "global");
    ConsoleCapture console;  // the event-group lines
    // setupEvents prints lines, which the capture swallows and text() drains.
    panel.setupEvents();
    console.text();
    ofAddListener(panel.getGlobalEvent(), &global, &ChangeRecorder::heard);
    ofAddListener(panel.getPanelEvent(0), &global, &ChangeRecorder::heard);
    // The content receives the press, the drag and the release, yet neither the global listener
    // nor the page-0 listener hears anything.
    panel.mousePressed(windowX(10), windowY(10), 0);
    panel.mouseDragged(windowX(20), windowY(20), 0);
    panel.mouseReleased();
    EXPECT_EQ(firstContent.calls.size(), 3u);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
