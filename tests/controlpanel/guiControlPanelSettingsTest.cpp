/*
 * Checks how guiControlPanel saves its bound values to an XML settings file and loads them back,
 * including malformed, missing, oversized, linked, non-regular and unwritable files. The
 * PanelSettings fixture binds an int slider, a float slider and a toggle and counts their change
 * events to see which loads announce values. loadSettings and saveSettingsAs set settingsFile and
 * settingsDirectory, which reloadSettings, later saves and the time-stamped copies use. Failed
 * saves are provoked with guards that take write access away or cap file size, and must leave the
 * old file and the folder listing exactly as before.
 */
#include "../framework/oddFiles.h"
#include "panelTestSupport.h"
#include "yearTurningClock.h"

#include <csignal>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// The exact text a first save writes for the fixture's bindings: one element per xml name, a val_0
// child indented four spaces, six decimals and a newline after each line.
const char* const freshFile =
    "<PIXEL>\n    <val_0>7.000000</val_0>\n</PIXEL>\n"
    "<TIMING>\n    <val_0>50.000000</val_0>\n</TIMING>\n"
    "<LAUNCH>\n    <val_0>0.000000</val_0>\n</LAUNCH>\n";

// A compact file with no whitespace for loads that need no layout; fileWith("12", "99.5", "1")
// gives PIXEL 12, TIMING 99.5 and LAUNCH 1.
std::string fileWith(const std::string& pixel, const std::string& timing,
                     const std::string& launch) {
    return "<PIXEL><val_0>" + pixel + "</val_0></PIXEL><TIMING><val_0>" + timing +
           "</val_0></TIMING><LAUNCH><val_0>" + launch + "</val_0></LAUNCH>";
}

// repeated("<a>", 3) gives "<a><a><a>"; a count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// Counts the calls of afterValuesLoaded on the bound elements through their change events.
struct LoadCounter {
    // Each change event from any of the three bound elements adds one, so a load that announces
    // all values adds 3.
    void heard(guiCallbackData&) { ++count; }
    int count = 0;
};

// The application's kind of panel: an int slider 1..100, a float slider 0..100, a toggle,
// and its own data folder.
class PanelSettings : public testing::Test {
protected:
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
        // pixel is an int slider 1..100 at 7, timing a float slider 0..100 at 50 and launch a
        // toggle that is off, so expectValues(7, 50, 0) means nothing changed.
        pixel = panel.addSlider("pixel", "PIXEL", 7, 1, 100, true);
        timing = panel.addSlider("timing", "TIMING", 50, 0, 100, false);
        launch = panel.addToggle("launch", "LAUNCH", false);
        for (guiBaseObject* element : {static_cast<guiBaseObject*>(pixel),
                                       static_cast<guiBaseObject*>(timing),
                                       static_cast<guiBaseObject*>(launch)}) {
            // Listening starts after the elements exist, so loads starts at 0 and counts only
            // later changes.
            ofAddListener(element->changeEvent, &loads, &LoadCounter::heard);
        }
    }

    void expectValues(float p, float t, float l) {
        EXPECT_FLOAT_EQ(pixel->value.getValue(0), p);
        EXPECT_FLOAT_EQ(timing->value.getValue(0), t);
        EXPECT_FLOAT_EQ(launch->value.getValue(0), l);
    }

    // The panel's temporary data folder; the default file and every relative name resolve into it.
    TempDataFolder data;
    LogCapture log;
    guiControlPanel panel;
    guiTypeSlider* pixel;
    guiTypeSlider* timing;
    guiTypeToggle* launch;
    LoadCounter loads;
};

// Takes writing away from a file or folder for its lifetime. Root ignores permission bits, so
// as root the file system's immutable flag does it; otherwise the permission bits.
class Unwritable {
public:
    explicit Unwritable(const std::string& path) : path(path) {
        // Root bypasses permission bits, so for root the file system's immutable flag is set
        // instead; applied records whether either way took effect.
        if (geteuid() == 0) {
            applied = setImmutable(true);
        } else {
            // 0555 keeps read and execute, so a folder can still be listed and entered, but
            // nothing in it can be created or written.
            applied = chmod(path.c_str(), 0555) == 0;
        }
    }
    ~Unwritable() {
        // Only a change that took effect is undone; the bits are set to 0755, not to the mode
        // found before.
        if (!applied) return;
        if (geteuid() == 0) {
            setImmutable(false);
        } else {
            chmod(path.c_str(), 0755);
        }
    }
    bool applied = false;

private:
    // Reads the inode flags, sets or clears only the immutable bit and writes them back; the
    // result is false when the open or either ioctl fails, and an opened descriptor is always
    // closed.
    bool setImmutable(bool on) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    std::string path;
};

// Lets no file grow beyond a few bytes for its lifetime, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Only the soft limit is lowered; the saved pair restores both limits as they were.
        getrlimit(RLIMIT_FSIZE, &saved);
        // Going past RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process; with it
        // ignored the write fails with an error instead, as on a full disk.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved;
    void (*previousHandler)(int);
};
}  // namespace

TEST_F(PanelSettings, aFirstSaveWritesEveryBindingToTheDefaultFileInTheLibrarysFormat) {
    // The first save turns saveRestoreActive on even though it was off.
    panel.saveRestoreActive = false;
    panel.saveSettings();
    EXPECT_EQ(panel.settingsFile, "controlPanelSettings.xml");
    EXPECT_EQ(data.read("controlPanelSettings.xml"), freshFile);
    // The settings file is the only entry afterwards, so a save leaves no temporary or backup
    // file.
    EXPECT_EQ(data.names(), std::vector<std::string>{"controlPanelSettings.xml"});
    EXPECT_TRUE(panel.saveRestoreActive);
    EXPECT_EQ(log.text(), "");
}

TEST_F(PanelSettings, valuesAreWrittenWithSixDecimalsAndNeverInExponentForm) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.0000004f, "0.000000"}, {99.5f, "99.500000"}, {1e-3f, "0.001000"}};
    // The wide range -1000..1000 leaves room for -12.25; values[0] is written directly, bypassing
    // the setter's clamping.
    guiTypeSlider* fine = panel.addSlider("fine", "FINE", 0, -1000, 1000, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 0.0000004 rounds to 0.000000 at six decimals, and 1e-3 is written as 0.001000, not in
        // exponent form.
        fine->value.values[0] = c.value;
        panel.saveSettings();
        std::string written = data.read("controlPanelSettings.xml");
        EXPECT_NE(written.find(std::string("<FINE>\n    <val_0>") + c.text + "</val_0>"),
                  std::string::npos)
            << written;
    }
    fine->value.values[0] = -12.25f;
    panel.saveSettings();
    EXPECT_NE(data.read("controlPanelSettings.xml").find("<val_0>-12.250000</val_0>"),
              std::string::npos);
}

// 12 lies inside 1..100 and 99.5 inside 0..100, so the load takes them as written; each of the
// three values raises one change event.
TEST_F(PanelSettings, loadingReadsClampsAndAnnouncesEveryBoundValue) {
    data.write("controlPanelSettings.xml", fileWith("12", "99.5", "1"));
    panel.saveRestoreActive = false;
    panel.loadSettings("controlPanelSettings.xml");
    expectValues(12, 99.5f, 1);
    EXPECT_EQ(loads.count, 3);
    EXPECT_TRUE(panel.saveRestoreActive);
    EXPECT_EQ(panel.getIntValue("PIXEL", 0), 12);
    EXPECT_EQ(log.text(), "");
}

// Whatever a file holds, loading it gives each bound value what the text reads as (strtod,
// clamped into the range), or leaves it as it was, and announces all three values.
TEST_F(PanelSettings, badFilesGiveTheirDefinedValuesAndNeverCrash) {
    // Each case gives the file's text and the three values expected after loading it; a value the
    // text cannot give stays at 7, 50 or 0.
    struct Case {
        const char* what;
        std::string content;
        float pixel, timing, launch;
    } cases[] = {
        {"empty file", "", 7, 50, 0},
        {"not XML", "PIXEL = 12\nTIMING = 3\n", 7, 50, 0},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), 7, 50, 0},
        // What was read before the cut stays in the document, the cut text included.
        {"truncated in the second value",
         "<PIXEL>\n    <val_0>12.000000</val_0>\n</PIXEL>\n<TIMING>\n    <val_0>2", 12, 2, 0},
        {"truncated in a tag", "<PIXEL>\n    <val_0>12.000000</val_0>\n</PIX", 12, 50, 0},
        {"non-numeric texts", fileWith("abc", "twelve", "yes"), 1, 0, 0},
        {"leading numbers", fileWith("12abc", "3.5 pixels", "1x"), 12, 3.5f, 1},
        {"huge values", fileWith("1e300", "99999999999999999999999999999", "1e39"), 100, 100, 1},
        {"negative values", fileWith("-3", "-0.5", "-1"), 1, 0, 1},
        {"NaN-like texts", fileWith("nan", "NaN", "-nan"), 1, 0, 0},
        {"infinities", fileWith("inf", "-infinity", "INF"), 100, 0, 1},
        {"exponent values", fileWith("2.5e1", "1E-2", "7e-1"), 25, 0.01f, 1},
        {"hexadecimal by strtod", fileWith("0x10", "0x1p4", "0x0"), 16, 16, 0},
        {"empty and missing value elements",
         "<PIXEL><val_0></val_0></PIXEL><TIMING></TIMING><LAUNCH><val_1>1</val_1></LAUNCH>", 7, 50,
         0},
        {"an element in the value's place", fileWith("<x>12</x>", "", ""), 7, 50, 0},
        {"duplicated elements: the first counts",
         "<PIXEL><val_0>20</val_0><val_0>30</val_0></PIXEL><PIXEL><val_0>40</val_0></PIXEL>"
         "<TIMING><val_0>5</val_0></TIMING><TIMING><val_0>6</val_0></TIMING>",
         20, 5, 0},
        {"nested too deep to parse", "<PIXEL><val_0>12</val_0></PIXEL>" + repeated("<a>", 100000),
         7, 50, 0},
        {"unknown elements around the known ones",
         "<?xml version=\"1.0\" ?><!-- hand edited --><OLD><val_0>3</val_0></OLD>"
         "<TIMING><val_0>5</val_0><note>x</note></TIMING>",
         7, 5, 0},
    };
    // For example, 1e300 clamps to 100 and the toggle turns on from 1e39 because it is nonzero;
    // strtod reads 0x10 as 16 and 0x1p4 as 1 × 2^4 = 16; NaN texts land at each range's low end;
    // and a file nested too deep loses even the PIXEL before the nesting, unlike a truncated one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pixel->value.setValue(7, 0);
        timing->value.setValue(50, 0);
        launch->value.setValue(0, 0);
        loads.count = 0;
        // settings holds the parsed document between loads; clearing it keeps one case's elements
        // from answering for the next.
        panel.settings.clear();
        data.write("bad.xml", c.content);

        panel.loadSettings("bad.xml");
        expectValues(c.pixel, c.timing, c.launch);
        // Every load announces all three values, even one that changed none of them.
        EXPECT_EQ(loads.count, 3);
        EXPECT_EQ(log.text(), "");

        // What is saved next is a well-formed file that gives the same values back.
        panel.saveSettings();
        // A second panel with other starting values reads the file just saved; the ASSERT on
        // loadFile first proves the saved text parses at all.
        guiControlPanel reader;
        setUpApplicationPanel(reader);
        guiTypeSlider* p = reader.addSlider("pixel", "PIXEL", -1, 1, 100, true);
        guiTypeSlider* t = reader.addSlider("timing", "TIMING", -1, 0, 100, false);
        guiTypeToggle* l = reader.addToggle("launch", "LAUNCH", true);
        ASSERT_TRUE(reader.settings.loadFile("bad.xml"));
        reader.loadSettings("bad.xml");
        EXPECT_FLOAT_EQ(p->value.getValue(0), c.pixel);
        EXPECT_FLOAT_EQ(t->value.getValue(0), c.timing);
        EXPECT_FLOAT_EQ(l->value.getValue(0), c.launch);
    }
}

TEST_F(PanelSettings, aMissingFileChangesNothingSilentlyAndTheNextSaveCreatesIt) {
    // Setting 25 first shows that a missing file leaves values as they were instead of resetting
    // them to their starting values.
    timing->value.setValue(25, 0);
    panel.loadSettings("controlPanelSettings.xml");
    expectValues(7, 25, 0);
    // The missing file still raises all three change events and logs nothing.
    EXPECT_EQ(loads.count, 3);
    EXPECT_EQ(log.text(), "");
    panel.saveSettings();
    EXPECT_NE(data.read("controlPanelSettings.xml").find("<val_0>25.000000</val_0>"),
              std::string::npos);
}

TEST_F(PanelSettings, elementsNoBindingWritesAreKeptThroughLoadAndSave) {
    data.write("controlPanelSettings.xml",
               "<OLD_PARAMETER>\n    <val_0>3.000000</val_0>\n</OLD_PARAMETER>\n"
               "<TIMING>\n    <val_0>5.000000</val_0>\n    <comment>keep me</comment>\n</TIMING>\n");
    // Elements no binding reads, OLD_PARAMETER and TIMING's comment child, survive load and save,
    // while PIXEL and LAUNCH, absent from the file, are appended after them in binding order.
    panel.loadSettings("controlPanelSettings.xml");
    panel.saveSettings();
    EXPECT_EQ(data.read("controlPanelSettings.xml"),
              "<OLD_PARAMETER>\n    <val_0>3.000000</val_0>\n</OLD_PARAMETER>\n"
              "<TIMING>\n    <val_0>5.000000</val_0>\n    <comment>keep me</comment>\n</TIMING>\n"
              "<PIXEL>\n    <val_0>7.000000</val_0>\n</PIXEL>\n"
              "<LAUNCH>\n    <val_0>0.000000</val_0>\n</LAUNCH>\n");
}

// Such a name is reported when it is bound and never reaches the file, which stays readable
// with every other value in it, save after save.
TEST_F(PanelSettings, aNameXmlCannotHoldIsReportedOnceAndLeavesTheFileSound) {
    // The fixture's own names raised no warning, so any later log text comes from the name under
    // test.
    EXPECT_EQ(log.text(), "") << "the names the program uses are valid";
    // Names with a space, an ampersand, a leading digit, no characters, a trailing colon, angle
    // brackets or a newline.
    for (const char* name : {"MY PARAM", "A&B", "1ST", "", "A:", "<X>", "SPEED\n"}) {
        SCOPED_TRACE(name);
        guiControlPanel bad;
        setUpApplicationPanel(bad);
        // log collects across the whole loop, so only text after this point belongs to this case.
        const size_t before = log.text().size();
        bad.addSlider("pixel", "PIXEL", 12, 1, 100, true);
        bad.addSlider("odd", name, 5, 0, 10, false);
        bad.addSlider("timing", "TIMING", 30, 0, 100, false);
        bad.addToggle("launch", "LAUNCH", true);
        EXPECT_EQ(log.text().substr(before),
                  "OF_WARNING: guiControlPanel - xml name \"" + std::string(name) +
                      "\" cannot name an XML element - its values are not saved\n");
        // Saving twice shows the name stays out even when the file already exists and is written
        // again.
        bad.saveSettings();
        bad.saveSettings();
        EXPECT_EQ(data.read("controlPanelSettings.xml"),
                  "<PIXEL>\n    <val_0>12.000000</val_0>\n</PIXEL>\n"
                  "<TIMING>\n    <val_0>30.000000</val_0>\n</TIMING>\n"
                  "<LAUNCH>\n    <val_0>1.000000</val_0>\n</LAUNCH>\n");
        // The fixture's panel reads what bad wrote, showing the file is still loadable with every
        // valid value.
        panel.loadSettings("controlPanelSettings.xml");
        expectValues(12, 30, 1);
        // Removing the file makes each name start without one.
        std::filesystem::remove(data.path("controlPanelSettings.xml"));
    }
}

TEST_F(PanelSettings, twoBindingsOfOneNameShareOneFileElement) {
    guiTypeSlider* twin = panel.addSlider("pixel twin", "PIXEL", 30, 1, 100, true);
    panel.saveSettings();
    std::string written = data.read("controlPanelSettings.xml");
    // The single PIXEL element holds 30, the twin's value, and no second <PIXEL> follows it.
    EXPECT_NE(written.find("<PIXEL>\n    <val_0>30.000000</val_0>\n</PIXEL>"), std::string::npos);
    EXPECT_EQ(written.find("<PIXEL>", written.find("<PIXEL>") + 1), std::string::npos);
    pixel->value.setValue(2, 0);
    // The reload gives both bindings the one stored value, replacing the first slider's 2.
    panel.reloadSettings();
    EXPECT_FLOAT_EQ(pixel->value.getValue(0), 30);
    EXPECT_FLOAT_EQ(twin->value.getValue(0), 30);
}

TEST_F(PanelSettings, theSettingsDirectoryIsTheFolderPartOfTheLoadedName) {
    struct Case {
        const char* file;
        const char* directory;
    } cases[] = {{"presets/panel.xml", "presets/"}, {"panel.xml", ""}, {"/panel.xml", ""},
                 {"a/b/c.xml", "a/b/"}, {"/tmp/none/panel.xml", "/tmp/none/"}};
    // The directory keeps its trailing slash; a bare name or one with only a leading slash gives
    // an empty directory, and a folder that does not exist is still recorded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // loadSettings sets both fields even when there is no such file.
        panel.loadSettings(c.file);
        EXPECT_EQ(panel.settingsFile, c.file);
        EXPECT_EQ(panel.settingsDirectory, c.directory);
    }
    // setSettingsFile changes only the name; the directory stays that of the last load.
    panel.setSettingsFile("other.xml");
    EXPECT_EQ(panel.settingsFile, "other.xml");
    EXPECT_EQ(panel.settingsDirectory, "/tmp/none/");
}

TEST_F(PanelSettings, timeStampedCopiesLandInTheFolderOfTheLastLoad) {
    // The stamp the panel is expected to use: year, month, day, hour, minute and second joined by
    // dashes, unpadded.
    auto stamp = [] {
        return ofToString(ofGetYear()) + "-" + ofToString(ofGetMonth()) + "-" +
               ofToString(ofGetDay()) + "-" + ofToString(ofGetHours()) + "-" +
               ofToString(ofGetMinutes()) + "-" + ofToString(ofGetSeconds());
    };
    data.write("a/x.xml", fileWith("9", "9", "0"));
    panel.loadSettings("a/x.xml");
    // The load of a/x.xml makes the directory "a/", so the time-stamped copy goes there while
    // b.xml goes into the data folder itself.
    panel.enableTimestampedSave("copy_");
    std::string before = stamp();
    panel.saveSettingsAs("b.xml");
    std::string after = stamp();

    EXPECT_EQ(panel.settingsFile, "b.xml");
    EXPECT_EQ(panel.settingsDirectory, "a/");
    std::vector<std::string> names = data.names();
    // The expected entries: the folder a, the copy inside it, the loaded file and b.xml.
    std::vector<std::string> expected{"a", "a/copy_" + before + ".xml", "a/x.xml", "b.xml"};
    // The second may turn between the save and either reading of the clock.
    if (names.size() > 1 && names[1] == "a/copy_" + after + ".xml") expected[1] = names[1];
    EXPECT_EQ(names, expected);
    // The copy holds exactly what was saved to b.xml.
    EXPECT_EQ(data.read(expected[1]), data.read("b.xml"));

    panel.disableTimestampedSave();
    panel.saveSettings();
    // With time stamps off the save rewrites b.xml and adds no copy, so four entries remain.
    EXPECT_EQ(data.names().size(), 4u);
}

TEST_F(PanelSettings, theTimeStampHasNoLeadingZeros) {
    panel.enableTimestampedSave("copy_");
    panel.saveSettings();
    std::vector<std::string> names = data.names();
    ASSERT_EQ(names.size(), 2u);
    const std::string& copy = names[1];
    ASSERT_EQ(copy.rfind("copy_", 0), 0u) << copy;
    // Strips the five characters of "copy_" and the four of ".xml", leaving only the stamp.
    std::string stamp = copy.substr(5, copy.size() - 5 - 4);
    std::vector<std::string> parts;
    std::stringstream fields(stamp);
    for (std::string part; std::getline(fields, part, '-');) parts.push_back(part);
    ASSERT_EQ(parts.size(), 6u) << copy;
    EXPECT_EQ(parts[0].size(), 4u);
    for (const std::string& part : parts) {
        // A field is either exactly "0" or has no leading zero, so a month 3 appears as "3", never
        // as "03".
        EXPECT_TRUE(part == "0" || part[0] != '0') << copy;
    }
}

TEST_F(PanelSettings, reloadReadsTheCurrentFileAgainOrReportsThatItCannot) {
    panel.reloadSettings();  // before any load or save: nothing at all
    EXPECT_EQ(loads.count, 0);
    EXPECT_EQ(panel.settingsFile, "");

    data.write("controlPanelSettings.xml", fileWith("12", "30", "1"));
    panel.loadSettings("controlPanelSettings.xml");
    pixel->value.setValue(50, 0);
    // The reload reads the current file again, undoing the 50 set just before.
    panel.reloadSettings();
    expectValues(12, 30, 1);

    struct Case {
        const char* what;
        std::string content;
    } cases[] = {{"missing", ""}, {"not XML", "<PIXEL><val_0>99"}, {"empty", ""}};
    // Unlike loadSettings, which is silent about a missing file, reloadSettings reports each
    // unreadable file as an error, keeps every value and announces none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(data.path("controlPanelSettings.xml"));
        // The "missing" case writes nothing after the removal; the others write their malformed or
        // empty text.
        if (std::string(c.what) != "missing") data.write("controlPanelSettings.xml", c.content);
        pixel->value.setValue(50, 0);
        loads.count = 0;
        LogCapture failure;
        panel.reloadSettings();
        EXPECT_EQ(failure.text(), "OF_ERROR: Could not load controlPanelSettings.xml.\n");
        expectValues(50, 30, 1);
        EXPECT_EQ(loads.count, 0);
    }
}

TEST_F(PanelSettings, aFileThatLacksAParameterLeavesItAndTheNextSaveAppendsIt) {
    data.write("controlPanelSettings.xml",
               "<LAUNCH>\n    <val_0>1.000000</val_0>\n</LAUNCH>\n"
               "<PIXEL>\n    <val_0>3.000000</val_0>\n</PIXEL>\n");
    panel.loadSettings("controlPanelSettings.xml");
    // TIMING is absent from the file, so it keeps 50 while PIXEL and LAUNCH take 3 and 1.
    expectValues(3, 50, 1);
    // The save keeps the file's order and appends TIMING at its end.
    panel.saveSettings();
    EXPECT_EQ(data.read("controlPanelSettings.xml"),
              "<LAUNCH>\n    <val_0>1.000000</val_0>\n</LAUNCH>\n"
              "<PIXEL>\n    <val_0>3.000000</val_0>\n</PIXEL>\n"
              "<TIMING>\n    <val_0>50.000000</val_0>\n</TIMING>\n");
}

TEST_F(PanelSettings, aToggleLoadedWithAnyNonZeroValueIsOnInEveryReadingAndSavedSo) {
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"0.7", true}, {"-1", true}, {"0.000001", true}, {"1", true}, {"0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting the toggle in the opposite state makes every load a visible change.
        launch->value.setValue(!c.on, 0);
        data.write("controlPanelSettings.xml", fileWith("7", "50", c.text));
        std::vector<std::string> heard;
        ChangeRecorder recorder(heard, "launch");
        // The recorder listens only during the load, so heard holds exactly the event that load
        // raises.
        ofAddListener(launch->changeEvent, &recorder, &ChangeRecorder::heard);
        panel.loadSettings("controlPanelSettings.xml");
        ofRemoveListener(launch->changeEvent, &recorder, &ChangeRecorder::heard);
        // update refreshes labelString from the loaded value.
        panel.update();

        const std::string state = c.on ? "1" : "0";
        EXPECT_EQ(panel.getBoolValue("LAUNCH", 0), c.on);
        EXPECT_EQ(panel.getIntValue("LAUNCH", 0), c.on ? 1 : 0);
        EXPECT_EQ(panel.getFloatValue("LAUNCH", 0), c.on ? 1 : 0);
        // One event per load, its value already reduced to 1 or 0, even for 0.7 or -1.
        EXPECT_EQ(heard, std::vector<std::string>{"launch:launch/LAUNCH=" + state});
        EXPECT_EQ(launch->labelString, "launch " + state);
        panel.saveSettings();
        EXPECT_NE(data.read("controlPanelSettings.xml")
                      .find("<LAUNCH>\n    <val_0>" + state + ".000000</val_0>"),
                  std::string::npos);
    }
}

TEST_F(PanelSettings, aRangeGivenHighToLowRestoresEveryValueAsSaved) {
    // The range is given as 100 down to 0, starting at 100.
    guiTypeSlider* falling = panel.addSlider("falling", "FALLING", 100, 100, 0, false);
    for (float value : {70.0f, 0.0f, 100.0f, 33.5f}) {
        SCOPED_TRACE(value);
        // Each value, both ends included, must come back unchanged through the setter, the file
        // and a reload.
        panel.setFloatValue("FALLING", value, 0);
        EXPECT_EQ(panel.getFloatValue("FALLING", 0), value);
        panel.saveSettings();
        falling->value.setValue(50, 0);
        panel.reloadSettings();
        EXPECT_EQ(falling->value.getValue(0), value);
    }
}

TEST_F(PanelSettings, aNaNGivenToASetterChangesNothingAndNeverReachesTheFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // TIMING gets 30 first, so the NaN that follows can be seen to leave it there.
    panel.setFloatValue("TIMING", 30, 0);
    panel.setFloatValue("TIMING", nan, 0);
    panel.setFloatValue("LAUNCH", nan, 0);
    expectValues(7, 30, 0);
    panel.update();
    // The float slider's label shows one decimal.
    EXPECT_EQ(timing->labelString, "timing 30.0");
    panel.saveSettings();
    EXPECT_EQ(data.read("controlPanelSettings.xml").find("nan"), std::string::npos);
}

// A save made as the year turns.
TEST_F(PanelSettings, aTimeStampedCopyIsNamedAfterOneMoment) {
    {
        // The clock is replaced only while this block runs, so the save happens as the year turns
        // and the copy's name must come from one reading of it.
        yearTurningClock clock;
        panel.enableTimestampedSave("copy_");
        panel.saveSettings();
    }
    EXPECT_EQ(data.names(), (std::vector<std::string>{"controlPanelSettings.xml",
                                                      "copy_2026-12-31-23-59-59.xml"}));
}

// Every failing save keeps the old file byte for byte and leaves no temporary file behind.
class PanelSettingsSaveFailure : public PanelSettings {
protected:
    // Writes a known good file at kept/panel.xml, records the listing, then saves to file while
    // the guard from prevent lives; shared_ptr<void> holds any guard type or nullptr and destroys
    // it at the end of the block, undoing its effect before the checks.
    void expectFailedSaveKeepsTheOldFile(const std::string& file,
                                         const std::function<std::shared_ptr<void>()>& prevent) {
        const std::string good = fileWith("12", "30", "1");
        data.write("kept/panel.xml", good);
        std::vector<std::string> before = data.names();
        LogCapture failure;
        {
            std::shared_ptr<void> prevention = prevent();
            panel.saveSettingsAs(file);
        }
        // One error line per failed save.
        EXPECT_EQ(failure.text(), "OF_ERROR: Could not save " + file + ".\n");
        EXPECT_EQ(data.read("kept/panel.xml"), good);
        // An unchanged listing means no new file and no leftover temporary file.
        EXPECT_EQ(data.names(), before);
        // settingsFile takes the new name even though the save failed.
        EXPECT_EQ(panel.settingsFile, file);
    }
};

TEST_F(PanelSettingsSaveFailure, aFullDiskOrAMissingFolderKeepsTheOldFile) {
    struct Case {
        const char* what;
        const char* file;
        std::function<std::shared_ptr<void>()> prevent;
    } cases[] = {
        {"no room for the new file", "kept/panel.xml",
         [] { return std::make_shared<FileSizeLimit>(16); }},
        {"missing folder", "absent/panel.xml", [] { return nullptr; }},
        // A load refuses elements nested this deep, so the next start would lose every value.
        {"a result that would not load", "kept/panel.xml",
         [this] {
             // This prevention adds a binding whose name would make the saved file unloadable; it
             // guards nothing, so nullptr is returned and the binding stays.
             panel.addSlider("deep", "A" + repeated(":A", 300), 1, 0, 10, false);
             return nullptr;
         }},
    };
    // 16 bytes is less than the three-value file needs; absent/ has no folder to write into; the
    // deep name makes a result a load would refuse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailedSaveKeepsTheOldFile(c.file, c.prevent);
    }
}

// Root writes through permission bits, so as root the immutable flag takes writing away.
TEST_F(PanelSettingsSaveFailure, aReadOnlyFileOrFolderKeepsTheOldFile) {
    // A temporary Unwritable applies and at once undoes its change, probing whether this file
    // system allows it; otherwise the test is skipped.
    if (!Unwritable(data.root).applied) GTEST_SKIP() << "this file system cannot make it unwritable";
    // First the folder, so no new file can be created beside the old one, then the file itself.
    for (const char* unwritable : {"kept", "kept/panel.xml"}) {
        SCOPED_TRACE(unwritable);
        expectFailedSaveKeepsTheOldFile("kept/panel.xml", [&] {
            // The guard is returned so it lives through the save; the EXPECT makes a guard that
            // did not apply visible instead of letting a save succeed.
            auto guard = std::make_shared<Unwritable>(data.path(unwritable));
            EXPECT_TRUE(guard->applied);
            return guard;
        });
    }
}

// The operator's settings file kept on a drive: the link is the operator's, and a save goes to
// the drive, or nowhere when the drive is not there.
TEST_F(PanelSettings, aSaveThroughALinkWritesTheDriveOrFailsAndKeepsTheLink) {
    // The link's target is relative, so it points at drive/settings.xml inside the data folder,
    // which does not exist yet.
    const std::string link = data.path("controlPanelSettings.xml");
    std::filesystem::create_symlink("drive/settings.xml", link);
    // kindOfPath records that the path is a link, so later checks show it was not replaced by a
    // regular file.
    const std::string kind = kindOfPath(link);
    panel.loadSettings("controlPanelSettings.xml");
    panel.saveSettings();
    EXPECT_EQ(log.text(), "OF_ERROR: Could not save controlPanelSettings.xml.\n")
        << "the drive is not there";
    EXPECT_EQ(kindOfPath(link), kind);
    // The failed save created nothing, neither a file behind the link nor a replacement for the
    // link.
    EXPECT_EQ(data.names(), (std::vector<std::string>{"controlPanelSettings.xml"}));

    std::filesystem::create_directory(data.path("drive"));
    {
        const Unwritable readOnlyDrive(data.path("drive"));
        // Checked only when the guard took effect: a second identical error line, and the drive
        // folder stays empty.
        if (readOnlyDrive.applied) {
            panel.saveSettings();
            EXPECT_EQ(log.text(), "OF_ERROR: Could not save controlPanelSettings.xml.\n"
                                  "OF_ERROR: Could not save controlPanelSettings.xml.\n")
                << "the drive is read-only";
            EXPECT_EQ(kindOfPath(link), kind);
            EXPECT_TRUE(std::filesystem::is_empty(data.path("drive")));
        }
    }

    // With the drive writable, the save writes through the link into drive/settings.xml and the
    // link stays a link.
    pixel->setValue(12, 0);
    panel.saveSettings();
    EXPECT_EQ(kindOfPath(link), kind);
    EXPECT_EQ(data.read("drive/settings.xml"),
              "<PIXEL>\n    <val_0>12.000000</val_0>\n</PIXEL>\n"
              "<TIMING>\n    <val_0>50.000000</val_0>\n</TIMING>\n"
              "<LAUNCH>\n    <val_0>0.000000</val_0>\n</LAUNCH>\n");
    // Exactly one entry in the drive folder: the settings file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path("drive")),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
    pixel->setValue(30, 0);
    // The reload reads through the link, replacing 30 with the saved 12.
    panel.reloadSettings();
    expectValues(12, 50, 0);
}

TEST_F(PanelSettings, aFolderInTheFilesPlaceIsNeitherReadNorReplaced) {
    // A folder, itself holding a folder, occupies the settings file's name.
    std::filesystem::create_directories(data.path("controlPanelSettings.xml/inside"));
    // The load treats it as a missing file: values kept, three events, no log; only the save and
    // the reload after it log errors.
    panel.loadSettings("controlPanelSettings.xml");
    expectValues(7, 50, 0);
    EXPECT_EQ(loads.count, 3);
    panel.saveSettings();
    panel.reloadSettings();
    EXPECT_EQ(log.text(),
              "OF_ERROR: Could not save controlPanelSettings.xml.\n"
              "OF_ERROR: Could not load controlPanelSettings.xml.\n");
    EXPECT_TRUE(std::filesystem::is_directory(data.path("controlPanelSettings.xml/inside")));
    EXPECT_EQ(data.names(), (std::vector<std::string>{"controlPanelSettings.xml",
                                                      "controlPanelSettings.xml/inside"}));
}

// At start a FIFO would hang the program, /dev/zero exhaust its memory; a save through a link
// would put a regular file in a device's place.
TEST_F(PanelSettings, whatIsNoRegularFileIsNeitherReadNorReplaced) {
    // Each name from makeOddFiles is handled like the folder above: a silent load keeping the
    // starting values, then one save error and one load error, with the path's kind unchanged.
    for (const std::string& name : makeOddFiles(data.root, ".xml")) {
        SCOPED_TRACE(name);
        const std::string kind = kindOfPath(data.path(name));
        // A fresh capture per name, so each case's log holds only its own two lines.
        LogCapture lines;
        loads.count = 0;
        panel.loadSettings(name);
        expectValues(7, 50, 0);
        EXPECT_EQ(loads.count, 3);
        panel.saveSettings();
        panel.reloadSettings();
        EXPECT_EQ(lines.text(), "OF_ERROR: Could not save " + name +
                                    ".\nOF_ERROR: Could not load " + name + ".\n");
        EXPECT_EQ(kindOfPath(data.path(name)), kind);
    }
}

// A real settings file is a few hundred bytes; what it would take to read more is not spent.
TEST_F(PanelSettings, aFileLargerThanASettingsFileIsNotRead) {
    data.write("controlPanelSettings.xml", fileWith("12", "30", "1"));
    // The resize makes the file one byte larger than ofxXmlSettings::largestFile, so its valid
    // start does not help it load.
    std::filesystem::resize_file(data.path("controlPanelSettings.xml"),
                                 ofxXmlSettings::largestFile + 1);
    // The load keeps the starting values silently, as for a missing file; only the reload reports.
    panel.loadSettings("controlPanelSettings.xml");
    expectValues(7, 50, 0);
    panel.reloadSettings();
    EXPECT_EQ(log.text(), "OF_ERROR: Could not load controlPanelSettings.xml.\n");
}

TEST_F(PanelSettings, aFailedTimeStampedCopyStillSavesTheFile) {
    // Loading from presets makes the directory "presets/", and removing that folder leaves the
    // copy nowhere to go.
    data.write("presets/panel.xml", fileWith("9", "9", "0"));
    panel.loadSettings("presets/panel.xml");
    std::filesystem::remove_all(data.path("presets"));
    panel.enableTimestampedSave("copy_");
    // setSettingsFile keeps "presets/" as the directory, so the copy still aims at the removed
    // folder while the file goes to panel.xml.
    panel.setSettingsFile("panel.xml");
    panel.saveSettings();
    // The log starts with the failed copy's error, yet panel.xml is still written.
    EXPECT_EQ(log.text().rfind("OF_ERROR: Could not save presets/copy_", 0), 0u) << log.text();
    EXPECT_EQ(data.names(), std::vector<std::string>{"panel.xml"});
}

TEST_F(PanelSettings, everyElementGetsItsOwnSettingsCallsFirst) {
    // A bare element that records each settings call it receives, with the file name where the
    // call has one.
    struct Spy : guiBaseObject {
        explicit Spy(std::vector<std::string>& calls) : calls(calls) {}
        void saveSettingsAs(std::string file) override { calls.push_back("saveAs " + file); }
        void reloadSettings() override { calls.push_back("reload"); }
        void saveSettings() override { calls.push_back("save"); }
        void loadSettings(std::string file) override { calls.push_back("load " + file); }
        std::vector<std::string>& calls;
    };
    std::vector<std::string> calls;
    // Added straight to elements with no binding, so only the forwarding is exercised.
    panel.elements.push_back(new Spy(calls));
    panel.reloadSettings();
    panel.saveSettings();
    panel.saveSettingsAs("b.xml");
    panel.loadSettings("c.xml");
    // Each of the panel's four settings calls reaches the element once, in order, with the same
    // file name.
    EXPECT_EQ(calls, (std::vector<std::string>{"reload", "save", "saveAs b.xml", "load c.xml"}));
}
