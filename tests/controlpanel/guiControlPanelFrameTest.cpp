/*
 * Tests guiControlPanel's frame: its initial members, how setup places the box and resets the text
 * flag and colours, and how update lays out the title bar, buttons, tabs and hit area from the
 * text metrics. It also covers the static registry of panels by name, the freeing of elements
 * before unregistering, and font loading. Layout reads the static topSpacing, which font loading
 * can change, so each test resets the class-wide values first.
 */
#include "panelTestSupport.h"

#include <memory>

namespace {
class PanelFrame : public testing::Test {
protected:
    // topSpacing is static and a TrueType font can raise it, so each test resets it to keep the 20
    // pixel title bar.
    void SetUp() override { resetPanelClassValues(); }
};

// Compares all four fields with float tolerance and reports each mismatch separately.
void expectRect(const ofRectangle& actual, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.width, w);
    EXPECT_FLOAT_EQ(actual.height, h);
}

// Records in its destructor whether its panel was still registered then.
class DestructionSpy : public guiBaseObject {
public:
    DestructionSpy(std::vector<std::string>& log, std::string tag, std::string panelName)
        : log(log), tag(std::move(tag)), panelName(std::move(panelName)) {}
    // At destruction, looks the panel up by name to record whether it was still in the registry.
    ~DestructionSpy() override {
        bool registered = guiControlPanel::findInstance(panelName) != nullptr;
        log.push_back(tag + (registered ? " while registered" : " after unregistering"));
    }

    // Held by reference, so the log must outlive the spy.
    std::vector<std::string>& log;
    std::string tag;
    std::string panelName;
};
}  // namespace

TEST_F(PanelFrame, startsWithTheInitialValuesOfEveryMember) {
    guiControlPanel panel;
    EXPECT_EQ(panel.name, "");
    EXPECT_TRUE(panel.elements.empty());
    EXPECT_TRUE(panel.eventGroups.empty());
    EXPECT_EQ(panel.settingsFile, "");
    EXPECT_FALSE(panel.hidden);
    EXPECT_TRUE(panel.saveRestoreActive);
    EXPECT_FALSE(panel.usingTTF);
    EXPECT_FALSE(panel.minimized);
    EXPECT_FALSE(panel.timestampedSave);
    EXPECT_TRUE(panel.draggable);
    EXPECT_EQ(panel.selectedPanel, 0);
    EXPECT_EQ(panel.targetPanel, 0);
    EXPECT_FALSE(panel.eventsSetUp);
    EXPECT_FALSE(panel.eventsEnabled);
    EXPECT_FALSE(panel.keepColumnWidth);
    EXPECT_FALSE(panel.dragging);
    EXPECT_EQ(panel.value.getNumValues(), 0);
}

TEST_F(PanelFrame, setupPlacesBoxAndHitAreaAndCopiesTheDefaultColours) {
    guiControlPanel panel;
    // Both settings made before setup are overwritten: setup turns showText back on and copies the
    // default foreground colour, 180 over 255.
    panel.setShowText(false);
    panel.foregroundColor.setNormalColor(1, 2, 3, 4);
    panel.setup("Control machine", 10, 10, 250, 800);
    EXPECT_EQ(panel.name, "Control machine");
    expectRect(panel.boundingBox, 10, 10, 250, 800);
    expectRect(panel.hitArea, 10, 10, 250, 800);
    EXPECT_TRUE(panel.showText);
    EXPECT_FLOAT_EQ(panel.foregroundColor.normal.r, 180 / 255.0f);
}

TEST_F(PanelFrame, titleBarButtonsTabsAndBoxFollowTheBitmapMetrics) {
    guiControlPanel panel;
    setUpApplicationPanel(panel);
    panel.addPanel("second", 1, false);
    panel.update();

    // "Control machine" measures 15 x 7.995 = 119.925; "save" 31.98 + 8; "restore" 55.965 + 8.
    struct Case {
        // The rectangle is held by reference, so each case reads the panel's values as update left
        // them.
        const char* what;
        const ofRectangle& rect;
        float x, y, w, h;
    } cases[] = {
        {"title bar", panel.topBar, 10, 10, 250, 20},
        {"minimise box", panel.minimizeButton, 236, 14, 20, 10},
        {"save", panel.saveButton, 149.925f, 14, 40, 13},
        {"restore", panel.restoreButton, 204.925f, 14, 63.965f, 13},
        {"hit area", panel.hitArea, 10, 30, 250, 800},
        {"box", panel.boundingBox, 10, 10, 250, 818},
        {"tab 0", panel.panelTabs[0], 20, 40, 25, 10},
        {"tab 1", panel.panelTabs[1], 45, 40, 25, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRect(c.rect, c.x, c.y, c.w, c.h);
    }
    // The hit area's y of 30 is the frame's 10 plus this spacing of 20, and the tabs sit 10 below
    // that, 25 wide and side by side.
    EXPECT_FLOAT_EQ(guiControlPanel::topSpacing, 20);
}

// The box widens to the title when the title is wider than the hit area. Without text the hit area
// starts at the frame's y of 10 and the box height stays at 800.
TEST_F(PanelFrame, boundingBoxFollowsTheLabelAndShowText) {
    struct Case {
        const char* name;
        bool showText;
        float hitY, boxW, boxH;
    } cases[] = {
        {"Control machine", true, 30, 250, 818},
        // 40 characters measure 319.8, wider than the 250 of the hit area.
        {"a title that is much wider than its box!", true, 30, 319.8f, 818},
        {"Control machine", false, 10, 250, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guiControlPanel panel;
        panel.setup(c.name, 10, 10, 250, 800);
        panel.addPanel("control", 1, false);
        panel.setShowText(c.showText);
        panel.update();
        expectRect(panel.hitArea, 10, c.hitY, 250, 800);
        EXPECT_FLOAT_EQ(panel.boundingBox.width, c.boxW);
        EXPECT_FLOAT_EQ(panel.boundingBox.height, c.boxH);
        // Tabs follow the hit area, so they move up by 20 when text is off; the page box does not
        // move.
        expectRect(panel.panelTabs[0], 20, c.hitY + 10, 25, 10);
        EXPECT_FLOAT_EQ(panel.panels[0]->boundingBox.x, 10);
        EXPECT_FLOAT_EQ(panel.panels[0]->boundingBox.y, 20);
    }
}

// With no pages there are no tabs and the name is "no panel", yet selecting page 0 still reports
// 0.
TEST_F(PanelFrame, withoutPagesUpdateLaysOutOnlyTheTitleBar) {
    guiControlPanel panel;
    panel.setup("Control machine", 10, 10, 250, 800);
    panel.update();
    expectRect(panel.topBar, 10, 10, 250, 20);
    EXPECT_TRUE(panel.panelTabs.empty());
    EXPECT_EQ(panel.getSelectedPanelName(), "no panel");
    panel.setSelectedPanel(0);
    EXPECT_EQ(panel.getSelectedPanel(), 0);
}

// From a 250 by 800 panel, every page gets a 230 by 740 box at (10, 20). Zero or one column gives
// a single column at x 20, and four columns start at 20, 86, 132 and 178. The page is added to
// both panels and elements, with one tab.
TEST_F(PanelFrame, addPanelPlacesSizesLocksAndAddsColumns) {
    struct Case {
        int columns;
        bool locked;
        std::vector<float> columnXs;
    } cases[] = {
        {0, false, {20}},
        {1, true, {20}},
        {4, false, {20, 86, 132, 178}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        guiControlPanel panel;
        panel.setup("Control machine", 10, 10, 250, 800);
        guiTypePanel* page = panel.addPanel("control", c.columns, c.locked);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->name, "control");
        expectRect(page->boundingBox, 10, 20, 230, 740);
        EXPECT_EQ(page->locked, c.locked);
        ASSERT_EQ(page->columns.size(), c.columnXs.size());
        for (size_t i = 0; i < c.columnXs.size(); ++i) {
            EXPECT_FLOAT_EQ(page->columns[i].x, c.columnXs[i]);
        }
        EXPECT_EQ(panel.panels, std::vector<guiTypePanel*>{page});
        EXPECT_EQ(panel.elements, std::vector<guiBaseObject*>{page});
        EXPECT_EQ(panel.panelTabs.size(), 1u);
    }
}

// Out-of-range requests such as -1 and 2 leave the selection unchanged instead of clamping it, so
// it stays at 1.
TEST_F(PanelFrame, selectionStaysWithinThePages) {
    guiControlPanel panel;
    setUpApplicationPanel(panel);
    panel.addPanel("second", 1, false);
    struct Case {
        int requested;
        int selected;
        const char* name;
    } cases[] = {{1, 1, "second"}, {-1, 1, "second"}, {2, 1, "second"}, {0, 0, "control"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        panel.setSelectedPanel(c.requested);
        EXPECT_EQ(panel.getSelectedPanel(), c.selected);
        EXPECT_EQ(panel.getSelectedPanelName(), c.name);
    }
    // A negative selection set directly makes the name "no panel".
    panel.selectedPanel = -1;
    EXPECT_EQ(panel.getSelectedPanelName(), "no panel");
}

// Minimising sets only minimized; it does not hide the panel.
TEST_F(PanelFrame, visibilityOperationsOnlySetTheirFlag) {
    guiControlPanel panel;
    panel.hide();
    EXPECT_TRUE(panel.hidden);
    panel.toggleView();
    EXPECT_FALSE(panel.hidden);
    panel.toggleView();
    EXPECT_TRUE(panel.hidden);
    panel.show();
    EXPECT_FALSE(panel.hidden);
    panel.setMinimized(true);
    EXPECT_TRUE(panel.minimized);
    EXPECT_FALSE(panel.hidden);
    panel.setDraggable(false);
    EXPECT_FALSE(panel.draggable);
}

// findInstance matches names exactly, including trailing spaces, and returns the earliest
// constructed panel of that name. Destroying a panel removes it from the registry, leaving only
// the unnamed one.
TEST_F(PanelFrame, registryKeepsConstructionOrderAndFindsTheFirstOfAName) {
    auto first = std::make_unique<guiControlPanel>();
    auto second = std::make_unique<guiControlPanel>();
    guiControlPanel unnamed;
    first->setup("twin", 0, 0, 10, 10);
    second->setup("twin", 0, 0, 10, 10);
    EXPECT_EQ(guiControlPanel::findInstance("twin"), first.get());
    EXPECT_EQ(guiControlPanel::findInstance(""), &unnamed);
    EXPECT_EQ(guiControlPanel::findInstance("twi"), nullptr);
    EXPECT_EQ(guiControlPanel::findInstance("twin "), nullptr);

    first.reset();
    EXPECT_EQ(guiControlPanel::findInstance("twin"), second.get());
    second.reset();
    EXPECT_EQ(guiControlPanel::findInstance("twin"), nullptr);
    EXPECT_EQ(guiControlPanel::instances, std::vector<guiControlPanel*>{&unnamed});
}

// The spies show that the panel deletes its elements in order while still registered, and
// unregisters only afterwards.
TEST_F(PanelFrame, destructionFreesElementsInCreationOrderBeforeUnregistering) {
    std::vector<std::string> log;
    {
        guiControlPanel panel;
        panel.setup("doomed", 0, 0, 100, 100);
        // The panel takes these raw pointers and deletes them itself.
        panel.elements.push_back(new DestructionSpy(log, "first", "doomed"));
        panel.elements.push_back(new DestructionSpy(log, "second", "doomed"));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"first while registered", "second while registered"}));
    EXPECT_EQ(guiControlPanel::findInstance("doomed"), nullptr);
}

// A font that fails to load only prints a message; the panel and its pages keep the bitmap
// renderer.
TEST_F(PanelFrame, aMissingFontIsReportedAndTheBitmapFontStays) {
    guiControlPanel panel;
    setUpApplicationPanel(panel);
    ConsoleCapture console;
    panel.loadFont("no such font.ttf", 12);
    EXPECT_EQ(console.text(), "ahhhhhh why does my font no work!\n");
    EXPECT_FALSE(panel.usingTTF);
    EXPECT_FALSE(panel.textRenderer.usingTTF);
    EXPECT_FALSE(panel.panels[0]->textRenderer.usingTTF);
}

// A tall TrueType face makes the title bar, and with it topSpacing, taller than 20.
TEST_F(PanelFrame, aLoadedFontGoesToEveryElementAndCanMakeTheTitleBarTaller) {
    guiControlPanel panel;
    setUpApplicationPanel(panel);
    guiTypeSlider* before = panel.addSlider("pixel", "PIXEL", 7, 1, 100, true);
    ConsoleCapture console;
    // Needs this system font file; the ASSERT below stops the test if it fails to load.
    panel.loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 30);
    EXPECT_EQ(console.text(), "font loaded okay!\n");
    ASSERT_TRUE(panel.usingTTF);
    guiTypeToggle* after = panel.addToggle("launch", "LAUNCH", false);
    // Elements added before and after loading all point at the panel's one font.
    for (guiBaseObject* element : std::vector<guiBaseObject*>{&panel, panel.panels[0], before, after}) {
        EXPECT_TRUE(element->textRenderer.usingTTF);
        EXPECT_EQ(element->textRenderer.font, &panel.panelFont);
    }

    // The title bar is 1.2 times the height of "A" in the loaded font.
    float barHeight = 1.2f * panel.panelFont.stringHeight("A");
    ASSERT_GT(barHeight, 20);
    panel.update();
    EXPECT_FLOAT_EQ(panel.topBar.height, barHeight);
    EXPECT_FLOAT_EQ(guiControlPanel::topSpacing, barHeight);
    // update sets topSpacing from the new bar but lays out with the old value, so the hit area
    // moves only on the next update.
    EXPECT_FLOAT_EQ(panel.hitArea.y, 30);  // laid out with the spacing of the frame before
    panel.update();
    EXPECT_FLOAT_EQ(panel.hitArea.y, 10 + barHeight);
    float boxHeight = panel.boundingBox.height;
    guiTypePanel* later = panel.addPanel("later", 1, false);
    EXPECT_FLOAT_EQ(later->getPosY(), barHeight);
    // A page added now is placed from the new spacing: its hit area is three bar heights shorter
    // than the panel's box.
    EXPECT_FLOAT_EQ(later->hitArea.height, boxHeight - 3 * barHeight);
    EXPECT_TRUE(later->textRenderer.usingTTF);
}
