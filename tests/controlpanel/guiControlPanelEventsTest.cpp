/*
 * Tests how guiControlPanel forwards element changes to listeners. setupEvents creates one group
 * per page, named PANEL_EVENT_ and the page index, which lists the xml names of that page's
 * children in order and prints a "creating" line for it. A change goes first to the panel-wide
 * event and then to each group whose names match, once per matching entry, with the panel as
 * sender. Elements added after setup, and changes made before it, reach no listener. All
 * ChangeRecorders append to one shared log, so the order of its entries is the order in which
 * events fired.
 */
#include "panelTestSupport.h"

#include "fileListModel.h"
#include "guiTypeFileLister.h"
#include "ofImage.h"

#include <Poco/Delegate.h>

namespace {
// The application's panel with two sliders and a toggle, and a log of what listeners heard.
class PanelEvents : public testing::Test {
protected:
    // All three elements go to page 0 in this order, which is the order the tests expect in
    // PANEL_EVENT_0.
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
        pixel = panel.addSlider("pixel", "PIXEL", 7, 1, 100, true);
        timing = panel.addSlider("timing", "TIMING", 50, 0, 100, false);
        launch = panel.addToggle("launch", "LAUNCH", false);
    }

    // Returns what setupEvents printed to the console, one "creating" line per group.
    std::string setUpEvents() {
        ConsoleCapture console;
        panel.setupEvents();
        return console.text();
    }

    // Each heard change is logged as "tag:name/xmlName=value".
    void listen(ofEvent<guiCallbackData>& event, ChangeRecorder& recorder) {
        ofAddListener(event, &recorder, &ChangeRecorder::heard);
    }

    guiControlPanel panel;
    guiTypeSlider* pixel;
    guiTypeSlider* timing;
    guiTypeToggle* launch;
    // One log shared by every recorder, including those that tests declare locally.
    std::vector<std::string> heard;
    ChangeRecorder global{heard, "global"};
    ChangeRecorder page{heard, "page"};
    ChangeRecorder other{heard, "other"};
};

// Records the sender of the panel-wide event: listeners get no sender, so a delegate does.
struct SenderProbe {
    // Only the sender is kept; the tests compare it with the panel's address.
    void heard(const void* sender, guiCallbackData&) { senders.push_back(sender); }
    std::vector<const void*> senders;
};
}  // namespace

TEST_F(PanelEvents, setupMakesOneGroupPerPageListingItsElementsInOrder) {
    guiTypePanel* second = panel.addPanel("second", 1, false);
    panel.setTargetPanel(1);
    panel.addToggle("console", "CONSOLE", false);
    // Making the page its own child adds a child with no xml name, listed as an empty string; it
    // is popped again before the panel goes out of scope.
    second->children.push_back(second);  // a child without an xml name

    EXPECT_EQ(setUpEvents(), "creating PANEL_EVENT_0\ncreating PANEL_EVENT_1\n");
    EXPECT_TRUE(panel.eventsSetUp);
    EXPECT_TRUE(panel.eventsEnabled);
    ASSERT_EQ(panel.eventGroups.size(), 2u);
    EXPECT_EQ(panel.eventGroups[0]->groupName, "PANEL_EVENT_0");
    EXPECT_EQ(panel.eventGroups[0]->names,
              (std::vector<std::string>{"PIXEL", "TIMING", "LAUNCH"}));
    EXPECT_EQ(panel.eventGroups[1]->groupName, "PANEL_EVENT_1");
    EXPECT_EQ(panel.eventGroups[1]->names, (std::vector<std::string>{"CONSOLE", ""}));
    second->children.pop_back();
}

// Only the drawable lacks an xml name and shows as an empty entry, while the file lister is listed
// as IMAGE_LISTER.
TEST(PanelEventsOfTheApplication, onePageGroupListsEveryElementTheDrawableWithAnEmptyName) {
    resetPanelClassValues();
    guiControlPanel panel;
    setUpApplicationPanel(panel);
    for (const char* name : {"PIXEL", "TIMING", "SPACING", "EXPOTENTIAL", "SERVO"}) {
        panel.addSlider(name, name, 2, 1, 10, false);
    }
    panel.addToggle("launch", "LAUNCH", false);
    panel.addToggle("console on of", "CONSOLE", false);
    ofImage image;
    fileListModel images;
    panel.addDrawable("Base Texture", &image, 150, 150);
    panel.addFileLister("image lister", &images, 200, 300);

    ConsoleCapture console;
    panel.setupEvents();
    // enableEvents after setupEvents creates nothing more, so only one "creating" line appears.
    panel.enableEvents();
    EXPECT_EQ(console.text(), "creating PANEL_EVENT_0\n");
    ASSERT_EQ(panel.eventGroups.size(), 1u);
    EXPECT_EQ(panel.eventGroups[0]->names,
              (std::vector<std::string>{"PIXEL", "TIMING", "SPACING", "EXPOTENTIAL", "SERVO",
                                        "LAUNCH", "CONSOLE", "", "IMAGE_LISTER"}));
}

TEST_F(PanelEvents, aChangeReachesThePanelWideEventFirstThenItsGroupsOnce) {
    setUpEvents();
    listen(panel.getEventGroup("PANEL_EVENT_0"), page);
    listen(panel.getGlobalEvent(), global);
    // setValue fires nothing by itself; notify sends the change with the new value of 25.
    timing->value.setValue(25, 0);
    timing->notify();
    EXPECT_EQ(heard, (std::vector<std::string>{"global:timing/TIMING=25", "page:timing/TIMING=25"}));
}

TEST_F(PanelEvents, thePanelIsTheSenderOfEveryForwardedChange) {
    setUpEvents();
    SenderProbe probe;
    panel.getGlobalEvent() += Poco::delegate(&probe, &SenderProbe::heard);
    panel.getPanelEvent(0) += Poco::delegate(&probe, &SenderProbe::heard);
    launch->notify();
    // Both events report the panel, not the toggle, as sender.
    EXPECT_EQ(probe.senders, (std::vector<const void*>{&panel, &panel}));
}

TEST_F(PanelEvents, groupsFireInCreationOrderOncePerMatchingName) {
    // Groups are tried in creation order, so these three come before PANEL_EVENT_0, which
    // setupEvents creates later; PIXEL listed twice makes "twice" fire twice.
    panel.createEventGroup("twice", {"PIXEL", "LAUNCH", "PIXEL"});
    panel.createSingleEventGroup("PIXEL");
    // Empty names match any child without an xml name, such as a page.
    panel.createEventGroup("empty names", {"", ""});
    setUpEvents();
    ChangeRecorder twice(heard, "twice"), single(heard, "single"), empty(heard, "empty");
    listen(panel.getGlobalEvent(), global);
    listen(panel.getEventGroup("twice"), twice);
    listen(panel.getEventGroup("PIXEL"), single);
    listen(panel.getEventGroup("empty names"), empty);
    listen(panel.getPanelEvent(0), page);

    pixel->notify();
    EXPECT_EQ(heard, (std::vector<std::string>{"global:pixel/PIXEL=7", "twice:pixel/PIXEL=7",
                                               "twice:pixel/PIXEL=7", "single:pixel/PIXEL=7",
                                               "page:pixel/PIXEL=7"}));
    heard.clear();
    // PANEL_EVENT_0 lists the page's children, not the page itself, so the page recorder hears
    // nothing while "empty names" fires once per empty entry.
    panel.panels[0]->notify();  // a page has no xml name
    EXPECT_EQ(heard, (std::vector<std::string>{"global:control/=0", "empty:control/=0",
                                               "empty:control/=0"}));
}

TEST_F(PanelEvents, disablingStopsTheForwardingButNotTheElementsOwnEvent) {
    setUpEvents();
    listen(panel.getGlobalEvent(), global);
    ChangeRecorder own(heard, "own");
    listen(launch->changeEvent, own);
    // Disabling stops the forwarding but keeps eventsSetUp, so a later enable does not set up
    // again.
    panel.disableEvents();
    EXPECT_TRUE(panel.eventsSetUp);
    // A hit at the toggle's top-left corner flips it from 0 to 1 and fires its own changeEvent.
    launch->checkHit(launch->hitArea.x, launch->hitArea.y, false);
    EXPECT_FLOAT_EQ(launch->value.getValue(0), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"own:launch/LAUNCH=1"});

    heard.clear();
    ConsoleCapture console;
    panel.enableEvents();
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(panel.eventGroups.size(), 1u);
    launch->notify();
    // The panel's listener was added to the toggle's changeEvent during setup, before "own", so
    // the global entry comes first.
    EXPECT_EQ(heard, (std::vector<std::string>{"global:launch/LAUNCH=1", "own:launch/LAUNCH=1"}));
}

// Only the first enableEvents runs the setup, which is why one "creating" line is printed.
TEST_F(PanelEvents, enableEventsSetsUpOnlyTheFirstTime) {
    ConsoleCapture console;
    panel.enableEvents();
    panel.enableEvents();
    EXPECT_EQ(console.text(), "creating PANEL_EVENT_0\n");
    EXPECT_EQ(panel.eventGroups.size(), 1u);
    EXPECT_TRUE(panel.eventsEnabled);
}

// Setting up again creates a second PANEL_EVENT_0 group, yet the panel-wide event still fires once
// per change.
TEST_F(PanelEvents, aSecondSetupAddsGroupsButListensToEachElementOnce) {
    setUpEvents();
    EXPECT_EQ(setUpEvents(), "creating PANEL_EVENT_0\n");
    EXPECT_EQ(panel.eventGroups.size(), 2u);
    listen(panel.getGlobalEvent(), global);
    listen(panel.getPanelEvent(0), page);
    pixel->notify();
    // Both groups are named PANEL_EVENT_0; the page listener is on the first one only.
    EXPECT_EQ(heard, (std::vector<std::string>{"global:pixel/PIXEL=7", "page:pixel/PIXEL=7"}));
}

TEST_F(PanelEvents, beforeSetupAndForElementsAddedLaterNothingIsForwarded) {
    listen(panel.getGlobalEvent(), global);
    pixel->notify();
    setUpEvents();
    guiTypeToggle* late = panel.addToggle("late", "LATE", false);
    late->notify();
    EXPECT_TRUE(heard.empty());
}

TEST_F(PanelEvents, settersFireNothingButLoadingSettingsDoes) {
    setUpEvents();
    listen(panel.getGlobalEvent(), global);
    // Setters change values silently.
    panel.setIntValue("PIXEL", 9, 0);
    EXPECT_TRUE(heard.empty());
    TempDataFolder data;
    // Loading a missing file still fires every element with its current value, in order, so PIXEL
    // reports the 9 just set.
    panel.loadSettings("missing.xml");
    EXPECT_EQ(heard, (std::vector<std::string>{"global:pixel/PIXEL=9", "global:timing/TIMING=50",
                                               "global:launch/LAUNCH=0"}));
}

// Each failed lookup returns the panel's own changeEvent. Names are case-sensitive, so a
// lower-case name is unknown and logs an error. An index equal to the page count returns the
// fallback silently. A page added after setup has no group, so its lookup by name logs the same
// error.
TEST_F(PanelEvents, unknownGroupsAndPageIndexesGiveThePanelWideEvent) {
    setUpEvents();
    struct Case {
        const char* what;
        ofEvent<guiCallbackData>* (*find)(guiControlPanel&);
        const char* logLine;
    } cases[] = {
        {"unknown group",
         [](guiControlPanel& p) { return &p.getEventGroup("panel_event_0"); },
         "OF_ERROR: error eventGroup panel_event_0 does not exist - returning the global event "
         "instead\n"},
        {"page index equal to the page count",
         [](guiControlPanel& p) { return &p.getPanelEvent(1); }, ""},
        {"page added after setup", [](guiControlPanel& p) {
             p.addPanel("late", 1, false);
             return &p.getPanelEvent(1);
         },
         "OF_ERROR: error eventGroup PANEL_EVENT_1 does not exist - returning the global event "
         "instead\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(c.find(panel), &panel.changeEvent);
        EXPECT_EQ(log.text(), c.logLine);
    }
    LogCapture log;
    EXPECT_EQ(&panel.getPanelEvent(0), &panel.eventGroups[0]->event);
    EXPECT_EQ(&panel.getEventGroup("PANEL_EVENT_0"), &panel.eventGroups[0]->event);
    EXPECT_EQ(log.text(), "");
}

// Creating a group under a taken name adds a second event instead of reusing the first; name
// lookups find the earlier one.
TEST_F(PanelEvents, aGroupOfAnExistingNameIsAddedBesideIt) {
    ofEvent<guiCallbackData>& first = panel.createEventGroup("mine", {"PIXEL"});
    ofEvent<guiCallbackData>& second = panel.createEventGroup("mine", {"TIMING"});
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&panel.getEventGroup("mine"), &first);
    EXPECT_EQ(panel.eventGroups[1]->names, std::vector<std::string>{"TIMING"});
}
