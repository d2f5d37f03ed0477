// Files that are no regular file, where the program reads its first image and its settings: a
// FIFO would block it for ever, /dev/zero and /dev/urandom would never end, and a save through
// a link would put a regular file in a device's place. None may stop the frames or be replaced.
#include "../framework/oddFiles.h"
#include "programUnderTest.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

const char* const imageWarning =
    "OF_WARNING: ofImage - could not load data/images/odd.png: it is not a regular file\n";

// The middle of the image lister's highlighted entry, the first, found on the screen; -1 when
// none shows.
int highlightedEntryRow(programUnderTest& program, int x) {
    ofImage shot = program.screenshot();
    const rgb highlight(100, 140, 220);
    int top = -1;
    int bottom = -1;
    for (int row = 400; row < shot.height; ++row) {
        const int bytes = shot.getBytesPerPixel();
        const unsigned char* p = shot.getPixels() + (row * shot.width + x) * bytes;
        if (rgb(p[0], p[1], p[2]) != highlight) continue;
        if (top < 0) top = row;
        bottom = row;
    }
    return top < 0 ? -1 : (top + bottom) / 2;
}

// The names of a folder in the order the program's lister reads them: as the system enumerates
// them, hidden names left out.
std::vector<std::string> listedNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (!directory) return names;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    }
    closedir(directory);
    return names;
}

class oddFileTest : public testing::TestWithParam<oddFile> {};

// At start the first image and the settings are read, a double click reads the image again,
// "restore" the settings, "save" would replace them: each answers with its line, and the program
// goes on drawing frames until ESC ends it.
TEST_P(oddFileTest, neitherHangsTheProgramNorIsReplaced) {
    programUnderTest program;
    const std::string settings = program.dataFolder() + "controlPanelSettings.xml";
    std::filesystem::create_directories(program.dataFolder() + "images");
    if (!makeOddFile(program.dataFolder() + "images/odd.png", GetParam()) ||
        !makeOddFile(settings, GetParam())) {
        GTEST_SKIP() << "a device node needs root";
    }
    const std::string kind = kindOfPath(settings);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForPixel(1000, 740, rgb(200, 200, 200))) << "frames are drawn";
    EXPECT_EQ(countOf(program.output(), imageWarning), 1u) << program.output();

    const int entry = highlightedEntryRow(program, 150);
    ASSERT_GE(entry, 0);
    program.doubleClick(150, entry);
    EXPECT_TRUE(waitUntil(programUnderTest::defaultTimeout,
                          [&] { return countOf(program.output(), imageWarning) == 2; }));

    program.click(235, 20);  // "restore" in the panel's title bar
    EXPECT_TRUE(program.waitForOutput("OF_ERROR: Could not load controlPanelSettings.xml.\n"));
    program.click(165, 20);  // "save"
    EXPECT_TRUE(program.waitForOutput("OF_ERROR: Could not save controlPanelSettings.xml.\n"));
    EXPECT_EQ(kindOfPath(settings), kind);

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_EQ(program.errorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(atStartByDoubleClickAndByRestore, oddFileTest,
                         testing::Values(oddFile::fifo, oddFile::zeroLink, oddFile::urandomLink,
                                         oddFile::deviceNode),
                         [](const testing::TestParamInfo<oddFile>& info) {
                             return std::string(nameOf(info.param));
                         });
}  // namespace

namespace {
const rgb pictureGrey(60, 60, 60);

// An entry the operator double-clicks that does not load says why in one line, and the picture
// chosen before stays on the screen, which is what a print would ink. A first entry that fails
// at start says nothing.
TEST(oddFileChoice, aChosenFileThatDoesNotLoadSaysWhyInOneLineAndThePictureStays) {
    programUnderTest program;
    const std::string images = program.dataFolder() + "images/";
    writeFile(images + "grey.pgm", "P5\n4 4\n255\n" + std::string(16, char(60)));
    writeFile(images + "removed.pgm", "P5\n4 4\n255\n" + std::string(16, char(200)));
    writeFile(images + "empty.png", "");
    writeFile(images + "notes.png", "a note, not a picture\n");
    std::filesystem::create_symlink("gone.png", images + "dangling.png");
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"empty.png", "it is empty"},
        {"notes.png", "it is not a PNG picture"},
        {"dangling.png", "it is a link to a missing file"},
        {"removed.pgm", "it does not exist"},
    };
    const std::vector<std::string> names = listedNames(images);
    ASSERT_EQ(names.size(), failures.size() + 1);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForPixel(1000, 740, rgb(200, 200, 200))) << "frames are drawn";
    const int firstEntry = highlightedEntryRow(program, 150);
    ASSERT_GE(firstEntry, 0);
    const auto rowOf = [&](const std::string& name) {
        const int index = int(std::find(names.begin(), names.end(), name) - names.begin());
        return firstEntry + 15 * index;  // rows of the bitmap font's 13 pixels and 2 between
    };

    program.doubleClick(150, rowOf("grey.pgm"));
    ASSERT_TRUE(program.waitForPixel(513, 1, pictureGrey)) << "the picture shows at x 512";
    std::filesystem::remove(images + "removed.pgm");
    for (const auto& [name, reason] : failures) {
        SCOPED_TRACE(name);
        program.doubleClick(150, rowOf(name));
        EXPECT_TRUE(program.waitForOutput("OF_WARNING: ofImage - could not load data/images/" +
                                          name + ": " + reason + "\n"));
    }
    EXPECT_EQ(program.pixel(513, 1), pictureGrey);
    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(countOf(program.output(), "OF_WARNING"), failures.size()) << program.output();
    EXPECT_EQ(program.errorOutput(), "");
}
}  // namespace
