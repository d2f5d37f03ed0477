#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "boardUnderTest.h"
#include "boardWatch.h"
#include "programUnderTest.h"
#include "testFiles.h"

namespace {

using processSignal = programWithTheBoard;

// A signal that reaches the program while the machine works: the moment is the first change of
// the pin to the level after the first pin driving stopped both motors (pins 3 and 4 high).
struct signalCase {
    int signal;
    const char* moment;
    unsigned char firstCellGrey;
    int pin;
    int level;
};

void PrintTo(const signalCase& c, std::ostream* out) { *out << sigabbrev_np(c.signal) << " while " << c.moment; }

class stopSignal : public processSignal, public testing::WithParamInterface<signalCase> {};

// One row of two cells of 2 x 2 pixels, the second black, with 60-tick steps. A black first cell
// keeps the pen down for 200 ticks; a white one inks nothing, so the column motor runs next.
void printARow(programUnderTest& program, bool& disturbed, const signalCase& c) {
    std::string row = "P5\n4 2\n255\n";
    for (int y = 0; y < 2; ++y) row += {char(c.firstCellGrey), char(c.firstCellGrey), 0, 0};
    writeFile(program.dataFolder() + "images/row.pgm", row);
    writeFile(program.dataFolder() + "controlPanelSettings.xml",
              settingsWith({{"PIXEL", 2}, {"SPACING", 60}, {"SERVO", 10}, {"LAUNCH", 1}}));
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;

    ASSERT_TRUE(board.waitFor(
        [&](const auto& l) { return find(l, c.pin, c.level, find(l, 4, 1)) < l.size(); }, boardUnderTest::bootWait))
        << "waiting until " << c.moment;
    ASSERT_EQ(board.level(c.pin), c.level) << c.moment << " when the signal comes";
    program.sendSignal(c.signal);

    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0) << "ended by the signal itself";
    const bool stopped = board.waitFor(
        [&](const auto&) { return board.level(3) == 1 && board.level(4) == 1 && board.level(13) == 0; },
        5000);
    EXPECT_TRUE(stopped) << "both motors stop and the pen lifts before the port closes: pins 3 "
                         << board.level(3) << ", 4 " << board.level(4) << ", 13 " << board.level(13);
    EXPECT_NE(program.output().find("*** Timer Destroyed ***\n"), std::string::npos);
    EXPECT_EQ(program.output().find("Can't write"), std::string::npos);
}

TEST_P(stopSignal, stopsTheMachineAsEscapeDoes) {
    const signalCase c = GetParam();
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) { printARow(p, disturbed, c); });
}

INSTANTIATE_TEST_SUITE_P(
    whileTheMachineWorks, stopSignal,
    testing::Values(signalCase{SIGINT, "the pen is down", 0, 13, 1},
                    signalCase{SIGTERM, "the column motor runs", 255, 4, 0},
                    signalCase{SIGHUP, "the pen is down", 0, 13, 1}),
    [](const testing::TestParamInfo<signalCase>& info) { return std::string(sigabbrev_np(info.param.signal)); });

// Under a file-size limit the save's write fails (EFBIG) instead of the signal killing the program.
TEST_F(processSignal, aSaveBeyondTheFileSizeLimitFailsAndTheProgramGoesOn) {
    const long limit = 8192;
    program.copySampleImages();
    // A note of the operator's, kept by every save, makes the file larger than the limit.
    const std::string settings = settingsWith({{"PIXEL", 7}}) + "<NOTE>" + std::string(2 * limit, 'n') + "</NOTE>\n";
    const std::string settingsFile = program.dataFolder() + "controlPanelSettings.xml";
    writeFile(settingsFile, settings);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForPixel(1000, 740, ofHeadlessContext::rgb(200, 200, 200)));
    ASSERT_LT(program.output().size(), size_t(limit)) << "the console lines fit under the limit";
    program.limitFileSize(limit);

    program.click(165, 20);  // "save" in the panel's title bar
    EXPECT_TRUE(program.waitForOutput("OF_ERROR: Could not save controlPanelSettings.xml.\n", 10000));
    EXPECT_TRUE(program.isRunning());
    EXPECT_EQ(readFile(settingsFile), settings);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(program.dataFolder())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"controlPanelSettings.xml", "images"})) << "no temporary file left";

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
