/*
 * Checks how guiControlPanel creates bound sliders and toggles, picks the page and column they go
 * to, and reads and writes their values by xml name. Each element made by addSlider or addToggle
 * gets an xmlBindings entry; the getters and setters look up the first binding of a name and act
 * on that element's value at an index. A missing name or index makes a getter log a warning and
 * return zero, while a setter silently changes nothing.
 */
#include "panelTestSupport.h"

namespace {
// The warning as logged, with %s where the xml name goes.
const char* const missingWarning =
    "OF_WARNING: guiControlPanel - parameter requested %s doesn't exist - returning 0\n";

// Builds the expected warning for one name by replacing %s with it; for an empty name the
// placeholder just disappears.
std::string warningFor(const std::string& xmlName) {
    std::string line = missingWarning;
    return line.replace(line.find("%s"), 2, xmlName);
}

class PanelParameters : public testing::Test {
protected:
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
    }

    guiControlPanel panel;
};
}  // namespace

TEST_F(PanelParameters, addSliderBindsSizesTypesAndPlacesTheSlider) {
    // The int flag true gives dataType 1; the float slider at the end gives 0, and a toggle gives
    // 2.
    guiTypeSlider* slider = panel.addSlider("pixel size", "PIXEL", 7, 1, 100, true);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->name, "pixel size");
    EXPECT_EQ(slider->xmlName, "PIXEL");
    EXPECT_EQ(slider->dataType, 1);
    EXPECT_FLOAT_EQ(slider->value.getValue(0), 7);
    EXPECT_FLOAT_EQ(slider->value.getMax(0), 100);
    // The bar is 180 by 10 pixels whatever the slider's range.
    EXPECT_FLOAT_EQ(slider->hitArea.width, 180);
    EXPECT_FLOAT_EQ(slider->hitArea.height, 10);
    EXPECT_FLOAT_EQ(slider->boundingBox.x, 20);  // the page's first column
    // One binding per element, with count 1 for its single value.
    ASSERT_EQ(panel.xmlBindings.size(), 1u);
    EXPECT_EQ(panel.xmlBindings[0].element, slider);
    EXPECT_EQ(panel.xmlBindings[0].xmlName, "PIXEL");
    EXPECT_EQ(panel.xmlBindings[0].count, 1);
    EXPECT_EQ(panel.elements.back(), slider);
    // The slider is added to the first page's children as well as to the panel's elements list.
    EXPECT_EQ(panel.panels[0]->children, std::vector<guiBaseObject*>{slider});
    EXPECT_EQ(panel.addSlider("timing", "TIMING", 0.5f, 0, 1, false)->dataType, 0);
}

TEST_F(PanelParameters, addToggleBindsABoolBoxOfFourteenPixels) {
    guiTypeToggle* toggle = panel.addToggle("launch", "LAUNCH", true);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->xmlName, "LAUNCH");
    EXPECT_EQ(toggle->dataType, 2);
    EXPECT_FLOAT_EQ(toggle->value.getValue(0), 1);
    EXPECT_FLOAT_EQ(toggle->hitArea.width, 14);
    EXPECT_FLOAT_EQ(toggle->hitArea.height, 14);
    EXPECT_EQ(panel.xmlBindings.back().element, toggle);
}

TEST_F(PanelParameters, elementsGoBelowEachOtherAndCopyKeepColumnWidth) {
    // Set before adding, the panel's keepColumnWidth is copied into each new element.
    panel.keepColumnWidth = true;
    guiTypeSlider* slider = panel.addSlider("pixel", "PIXEL", 7, 1, 100, true);
    guiTypeToggle* toggle = panel.addToggle("launch", "LAUNCH", false);
    EXPECT_TRUE(slider->keepColumnWidth);
    EXPECT_TRUE(toggle->keepColumnWidth);
    // The slider's box: label 13 + gap 5 + bar 10, then the page's spacing 16.
    EXPECT_FLOAT_EQ(toggle->boundingBox.y, slider->boundingBox.y + 28 + 16);
    EXPECT_FLOAT_EQ(panel.panels[0]->columns[0].width, 50);
}

TEST_F(PanelParameters, withoutAValidTargetPageNothingIsAdded) {
    // A panel with no pages has nowhere to put an element, so both adders return nullptr and bind
    // nothing.
    guiControlPanel bare;
    bare.setup("bare", 0, 0, 100, 100);
    EXPECT_EQ(bare.addSlider("a", "A", 1, 0, 2, false), nullptr);
    EXPECT_EQ(bare.addToggle("b", "B", true), nullptr);
    EXPECT_TRUE(bare.elements.empty());
    EXPECT_TRUE(bare.xmlBindings.empty());

    // The application panel has only page 0, so index 1 and index -1 are both out of range and
    // refused.
    panel.targetPanel = 1;
    EXPECT_EQ(panel.addSlider("a", "A", 1, 0, 2, false), nullptr);
    panel.targetPanel = -1;
    EXPECT_EQ(panel.addToggle("b", "B", true), nullptr);
    // The refused adds leave the elements list at the one entry it already held.
    EXPECT_EQ(panel.elements.size(), 1u);
}

TEST_F(PanelParameters, targetPageAndColumnChooseWhereElementsGo) {
    // With this page added the panel has two pages, so index 2 equals the count.
    guiTypePanel* second = panel.addPanel("second", 2, false);
    struct Case {
        const char* what;
        void (*choose)(guiControlPanel&);
        int targetPanel;
        int firstColumn, secondColumn;
    } cases[] = {
        {"second page", [](guiControlPanel& p) { p.setTargetPanel(1); }, 1, 3, 0},
        {"page index equal to the count", [](guiControlPanel& p) { p.setTargetPanel(2); }, 0, 3, 1},
        {"negative page", [](guiControlPanel& p) { p.setTargetPanel(-1); }, 0, 3, 1},
        {"column beyond the last", [](guiControlPanel& p) { p.setTargetColumn(9); }, 0, 3, 1},
        {"negative column", [](guiControlPanel& p) { p.setTargetColumn(-3); }, 0, 0, 1},
        {"page by name", [](guiControlPanel& p) { p.setTargetPanelByName("second"); }, 1, 3, 0},
        {"unknown page name", [](guiControlPanel& p) { p.setTargetPanelByName("Second"); }, 0, 3, 1},
    };
    // Each case resets page 0 as target, the first page's column to 3 and the second page's to 1,
    // then applies one choice: a valid page becomes the target and its column goes back to 0; an
    // out-of-range page or a name differing in case changes nothing; a column past the last leaves
    // 3, a negative one gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.targetPanel = 0;
        panel.panels[0]->currentColumn = 3;
        second->currentColumn = 1;
        c.choose(panel);
        EXPECT_EQ(panel.targetPanel, c.targetPanel);
        EXPECT_EQ(panel.panels[0]->currentColumn, c.firstColumn);
        EXPECT_EQ(second->currentColumn, c.secondColumn);
    }
    // Column 5 on the second page does not refuse the next element: the toggle lands at that
    // page's columns[1].x.
    panel.setTargetPanel(1);
    panel.setTargetColumn(5);
    EXPECT_EQ(panel.addToggle("late", "LATE", false)->boundingBox.x, second->columns[1].x);
}

TEST_F(PanelParameters, gettersReadTheFirstBindingOfANameWithItsCopies) {
    // Two sliders share EXPO, so its getters read the first one's 4.99 and never the second's 8.
    panel.addSlider("exposure", "EXPO", 4.99f, 0, 10, false);
    panel.addSlider("shadow", "EXPO", 8, 0, 10, false);
    panel.addSlider("negative", "NEG", -1.5f, -5, 5, false);
    panel.addSlider("zero", "ZERO", 0, -5, 5, false);
    struct Case {
        const char* xmlName;
        int intValue;
        float floatValue;
        bool boolValue;
    } cases[] = {{"EXPO", 4, 4.99f, true}, {"NEG", -1, -1.5f, true}, {"ZERO", 0, 0, false}};
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmlName);
        // getIntValue drops the fraction toward zero, 4.99 giving 4 and -1.5 giving -1;
        // getBoolValue is true for any nonzero value, so only ZERO reads false.
        EXPECT_EQ(panel.getIntValue(c.xmlName, 0), c.intValue);
        EXPECT_FLOAT_EQ(panel.getFloatValue(c.xmlName, 0), c.floatValue);
        EXPECT_EQ(panel.getBoolValue(c.xmlName, 0), c.boolValue);
    }
    // None of these lookups writes a warning.
    EXPECT_EQ(log.text(), "");
}

TEST_F(PanelParameters, aNameOrIndexWithoutABindingWarnsAndGivesZero) {
    panel.addSlider("exposure", "EXPO", 4.99f, 0, 10, false);
    struct Case {
        const char* xmlName;
        int index;
    } cases[] = {{"expo", 0}, {"EXPO", 1}, {"EXPO", -1}, {"", 0}};
    // Names match case-sensitively, so "expo" misses; index 1 lies past the single value, -1
    // before it, and the empty name has no binding; each getter logs the warning once, three lines
    // per case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xmlName << " " << c.index);
        LogCapture log;
        EXPECT_EQ(panel.getIntValue(c.xmlName, c.index), 0);
        EXPECT_EQ(panel.getFloatValue(c.xmlName, c.index), 0.0f);
        EXPECT_FALSE(panel.getBoolValue(c.xmlName, c.index));
        std::string line = warningFor(c.xmlName);
        EXPECT_EQ(log.text(), line + line + line);
    }
}

TEST_F(PanelParameters, settersClampIntoTheRangeOfTheFirstElementOfTheName) {
    // Both PIXEL sliders have the range 1..100, so clamping shows: 150 becomes 100 and -2.5
    // becomes 1.
    guiTypeSlider* first = panel.addSlider("pixel", "PIXEL", 7, 1, 100, true);
    guiTypeSlider* second = panel.addSlider("pixel again", "PIXEL", 7, 1, 100, true);
    guiTypeToggle* toggle = panel.addToggle("launch", "LAUNCH", false);
    struct Case {
        const char* what;
        void (*set)(guiControlPanel&);
        float pixel, launch;
    } cases[] = {
        {"int above the range", [](guiControlPanel& p) { p.setIntValue("PIXEL", 150, 0); }, 100, 0},
        {"float below it", [](guiControlPanel& p) { p.setFloatValue("PIXEL", -2.5f, 0); }, 1, 0},
        {"float inside", [](guiControlPanel& p) { p.setFloatValue("PIXEL", 42.5f, 0); }, 42.5f, 0},
        {"bool true", [](guiControlPanel& p) { p.setBoolValue("LAUNCH", true, 0); }, 7, 1},
        {"index beyond the values", [](guiControlPanel& p) { p.setIntValue("PIXEL", 9, 1); }, 7, 0},
        {"negative index", [](guiControlPanel& p) { p.setIntValue("PIXEL", 9, -1); }, 7, 0},
        {"unknown name", [](guiControlPanel& p) { p.setIntValue("pixel", 9, 0); }, 7, 0},
    };
    // Each case resets the first slider to 7 and the toggle to 0; the second PIXEL slider must
    // keep 7 throughout, since a setter reaches only the first binding.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->value.setValue(7, 0);
        toggle->value.setValue(0, 0);
        LogCapture log;
        c.set(panel);
        EXPECT_FLOAT_EQ(first->value.getValue(0), c.pixel);
        EXPECT_FLOAT_EQ(second->value.getValue(0), 7);
        EXPECT_FLOAT_EQ(toggle->value.getValue(0), c.launch);
        // Unlike a getter, a setter given an unknown name or a bad index logs nothing.
        EXPECT_EQ(log.text(), "");
    }
    // The last case left the first slider at 7, which getIntValue reads back unchanged.
    EXPECT_FLOAT_EQ(first->value.getIntValue(0), 7);
}
