// Files that are no regular file, where the program reads its first image and its settings: a
// FIFO would block it for ever, /dev/zero and /dev/urandom would never end, and a save through
// a link would put a regular file in a device's place. None may stop the frames or be replaced.
#include "../framework/oddFiles.h"
#include "programUnderTest.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
using rgb = ofHeadlessContext::rgb;

const char* const imageWarning =
    "OF_WARNING: ofImage - could not load data/images/odd.png: it is not a regular file\n";

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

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
