/*
 * Checks what setting the application up leaves behind: parameters read from the settings file,
 * the control panel it builds, the first image it shows, and the panel's handling of mouse input.
 * Each test writes any settings or images into a fresh temporary data folder before it makes an
 * appUnderTest, because that constructor runs set-up and the first update. Table-driven cases use
 * SCOPED_TRACE, so a failure names its row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

#include "appUnderTest.h"
#include "guiTypeFileLister.h"
#include "tempDataFolder.h"

namespace {

// One stored parameter: its settings tag, the number written under it, how to read the matching
// member, and the whole number expected after the first update.
struct parameterCase {
    const char* xmlName;
    double stored;
    std::function<int(const testApp&)> member;
    int expected;
};

TEST(appSetup, TheFirstUpdateReadsTheParametersAsWholeNumbers) {
    // Fractions are cut toward zero (1.9 gives 1, 4.99 gives 4, 59.7 gives 59); 61 for SPACING,
    // above the spacing slider's maximum of 60, comes back as 60.
    const parameterCase cases[] = {
        {"EXPOTENTIAL", 1.9, [](const testApp& a) { return a.exposureExponent; }, 1},
        {"EXPOTENTIAL", 5.0, [](const testApp& a) { return a.exposureExponent; }, 5},
        {"EXPOTENTIAL", 4.99, [](const testApp& a) { return a.exposureExponent; }, 4},
        {"TIMING", 9.99, [](const testApp& a) { return a.timerDelayMs; }, 9},
        {"SERVO", 59.7, [](const testApp& a) { return a.servoTicks; }, 59},
        {"SPACING", 61, [](const testApp& a) { return a.spacingTicks; }, 60},
        {"PIXEL", 12, [](const testApp& a) { return a.cellSize; }, 12},
        {"LAUNCH", 1, [](const testApp& a) { return int(a.launchOn); }, 1},
        {"CONSOLE", 1, [](const testApp& a) { return int(a.consoleOn); }, 1},
    };
    for (const parameterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xmlName << " " << c.stored);
        // A new folder for each case, so each application reads a settings file holding only that
        // case's one entry.
        tempDataFolder folder;
        folder.writeSettings({{c.xmlName, c.stored}});
        appUnderTest run;
        EXPECT_EQ(c.member(run.app()), c.expected);
    }
}

// No settings file is written, so every member keeps the value set-up starts it with.
TEST(appSetup, WithoutASettingsFileTheParametersHaveTheirStartValues) {
    tempDataFolder folder;
    appUnderTest run;
    const testApp& app = run.app();
    EXPECT_EQ(app.cellSize, 7);
    EXPECT_EQ(app.timerDelayMs, 4);
    EXPECT_EQ(app.spacingTicks, 20);
    EXPECT_EQ(app.exposureExponent, 1);
    EXPECT_EQ(app.servoTicks, 60);
    EXPECT_FALSE(app.launchOn);
    EXPECT_FALSE(app.consoleOn);
    EXPECT_EQ(app.scanForward, 1);
    EXPECT_EQ(app.phaseTimer.count, 1) << "the phase timer ticks every frame until printing begins";
}

TEST(appSetup, BuildsThePanelWithItsParametersInOrderAndOneEventGroup) {
    tempDataFolder folder;
    appUnderTest run;
    guiControlPanel& panel = run.app().panel;
    EXPECT_EQ(panel.name, "Control machine");
    ASSERT_EQ(panel.panels.size(), 1u);
    EXPECT_EQ(panel.panels[0]->name, "control");
    std::vector<std::string> bound;
    for (const guiXmlBinding& binding : panel.xmlBindings) bound.push_back(binding.xmlName);
    EXPECT_EQ(bound, (std::vector<std::string>{"PIXEL", "TIMING", "SPACING", "EXPOTENTIAL", "SERVO",
                                                "LAUNCH", "CONSOLE"}));
    // find is not npos and equals rfind, so the line was printed exactly once.
    const std::string console = run.takeConsole();
    EXPECT_NE(console.find("creating PANEL_EVENT_0\n"), std::string::npos);
    EXPECT_EQ(console.find("creating PANEL_EVENT_0\n"), console.rfind("creating PANEL_EVENT_0\n"));

    EXPECT_EQ(panel.boundingBox.x, 10);
    EXPECT_EQ(panel.boundingBox.y, 10);
    EXPECT_EQ(panel.hitArea.width, 250);
    EXPECT_EQ(panel.hitArea.height, 800);
    EXPECT_EQ(panel.panels[0]->columns.size(), 4u);
    EXPECT_FALSE(panel.panels[0]->locked);

    struct elementCase {
        const char* name;
        const char* xmlName;
        float value, min, max;
    };
    // The EXPOTENTIAL slider keeps 1.9 while exposureExponent reads 1, because the member takes
    // the whole number.
    const elementCase expected[] = {
        {"pixelization", "PIXEL", 7, 1, 100},          {"general Timing", "TIMING", 4, 1, 10},
        {"spacing", "SPACING", 20, 5, 60},             {"exp printing time", "EXPOTENTIAL", 1.9f, 1, 5},
        {"servo steping time", "SERVO", 60, 10, 1000}, {"launch", "LAUNCH", 0, 0, 1},
        {"console on of", "CONSOLE", 0, 0, 1},
    };
    ASSERT_EQ(panel.xmlBindings.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const guiBaseObject& element = *panel.xmlBindings[i].element;
        SCOPED_TRACE(expected[i].xmlName);
        EXPECT_EQ(element.name, expected[i].name);
        EXPECT_EQ(element.value.getValue(0), expected[i].value);
        EXPECT_EQ(element.value.getMin(0), expected[i].min);
        EXPECT_EQ(element.value.getMax(0), expected[i].max);
    }
    // The page, then the drawable and the file lister with their sizes.
    std::vector<std::string> unbound;
    for (const guiBaseObject* element : panel.elements) {
        // Bound sliders and toggles are skipped by their xml name; the lister is kept by its name
        // whatever its xml name is.
        if (!element->xmlName.empty() && element->name != "image lister") continue;
        const ofRectangle& area = element->hitArea;
        unbound.push_back(element->name + " " + std::to_string(int(area.width)) + " x " +
                          std::to_string(int(area.height)));
    }
    EXPECT_EQ(unbound, (std::vector<std::string>{"control 230 x 740", "Base Texture 150 x 150",
                                                  "image lister 200 x 300"}));
}

// The first element named "image lister"; nullptr when there is none or it is no file lister, as
// dynamic_cast then gives null.
guiTypeFileLister* findLister(guiControlPanel& panel) {
    for (guiBaseObject* element : panel.elements) {
        if (element->name == "image lister") return dynamic_cast<guiTypeFileLister*>(element);
    }
    return nullptr;
}

// Two grey images of widths 3 and 5, so the loaded image's width tells which file was chosen; no
// test relies on the list's order, only on getName.
class imageChoice : public testing::Test {
protected:
    void SetUp() override {
        folder.writeGreyImage("a.pgm", 3, 2, std::vector<unsigned char>(6, 10));
        folder.writeGreyImage("b.pgm", 5, 4, std::vector<unsigned char>(20, 20));
        run = std::make_unique<appUnderTest>();
    }

    guiEventValue value(int type, const std::string& text) {
        guiEventValue v;
        v.type = type;
        if (type == guiEventValue::TYPE_STRING) v.stringValue = text;
        return v;
    }

    tempDataFolder folder;
    std::unique_ptr<appUnderTest> run;
};

TEST_F(imageChoice, AtStartTheFirstEntryIsLoadedAndShownSelected) {
    testApp& app = run->app();
    const bool firstIsA = app.imageList.getName(0) == "a.pgm";
    EXPECT_EQ(app.sourceImage.width, firstIsA ? 3 : 5);
    guiTypeFileLister* lister = findLister(app.panel);
    ASSERT_NE(lister, nullptr);
    EXPECT_EQ(lister->selectedIndex, 0);
}

TEST_F(imageChoice, OnlyTheListerWithAPathLoadsAnImage) {
    testApp& app = run->app();
    const std::string other = app.imageList.getName(0) == "a.pgm" ? "b.pgm" : "a.pgm";
    const int otherWidth = other == "a.pgm" ? 3 : 5;
    const int firstWidth = app.sourceImage.width;
    const std::string otherPath = folder.path() + "/images/" + other;

    struct choiceCase {
        const char* name;
        std::vector<guiEventValue> values;
        int width;
    };
    // Only the exact name "image lister" with all three values switches the image; a name with an
    // extra s or a capital, another element, the path alone, or a missing file leaves the first
    // image.
    const choiceCase cases[] = {
        {"image lister", {value(1, ""), value(3, otherPath), value(3, other)}, otherWidth},
        {"image listers", {value(1, ""), value(3, otherPath), value(3, other)}, firstWidth},
        {"Image lister", {value(1, ""), value(3, otherPath), value(3, other)}, firstWidth},
        {"launch", {value(2, "")}, firstWidth},
        {"image lister", {value(3, otherPath)}, firstWidth},
        {"image lister", {value(1, ""), value(3, folder.path() + "/images/missing.png")}, firstWidth},
    };
    for (const choiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " with " << c.values.size() << " values");
        guiCallbackData data(c.name, "");
        data.values = c.values;
        // Reloads the selected file before every case, so a case that switched images does not
        // carry over into the next one.
        app.sourceImage.loadImage(app.imageList.getSelectedPath());
        app.onPanelEvent(data);
        EXPECT_EQ(app.sourceImage.width, c.width);
    }
}

TEST_F(imageChoice, AChoiceInTheListerReachesTheListenerThroughThePanel) {
    testApp& app = run->app();
    guiTypeFileLister* lister = findLister(app.panel);
    ASSERT_NE(lister, nullptr);
    // The list's selection and the lister's index are both set to 1; notify then sends the choice
    // through the panel to the application's listener.
    app.imageList.select(1);
    lister->selectedIndex = 1;
    lister->notify();
    EXPECT_EQ(app.sourceImage.width, app.imageList.getName(1) == "a.pgm" ? 3 : 5);
}

}  // namespace

namespace {

// The window position of the centre of the element bound to the xml name.
ofPoint centreOf(guiControlPanel& panel, const std::string& xmlName) {
    for (guiBaseObject* element : panel.elements) {
        if (element->xmlName != xmlName) continue;
        const ofRectangle& page = panel.panels[0]->hitArea;
        const ofRectangle& area = element->hitArea;
        // Offsets are nested: the element lies within the page, the page within the panel, and the
        // panel within the window.
        return ofPoint(panel.hitArea.x + page.x + area.x + area.width / 2,
                       panel.hitArea.y + page.y + area.y + area.height / 2);
    }
    return ofPoint(-1, -1);
}

TEST(appInput, PressesDragsAndReleasesReachThePanel) {
    tempDataFolder folder;
    appUnderTest run;
    testApp& app = run.app();
    const ofPoint toggle = centreOf(app.panel, "LAUNCH");
    app.mousePressed(int(toggle.x), int(toggle.y), 0);
    app.mouseReleased(int(toggle.x), int(toggle.y), 0);
    // The toggle reaches launchOn only through the update of the next frame.
    run.stepFrame();
    EXPECT_TRUE(app.launchOn);

    const ofPoint slider = centreOf(app.panel, "SPACING");
    app.mousePressed(int(slider.x), int(slider.y), 0);
    app.mouseDragged(int(slider.x) + 80, int(slider.y), 0);
    app.mouseReleased(0, 0, 0);
    // This drag comes after the release, so it must not pull the slider back below 40.
    app.mouseDragged(int(slider.x) - 80, int(slider.y), 0);
    run.stepFrame();
    EXPECT_GT(app.spacingTicks, 40) << "dragged right while pressed, released before the drag back";
}

}  // namespace
