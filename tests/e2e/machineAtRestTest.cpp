#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "boardUnderTest.h"
#include "boardWatch.h"
#include "programUnderTest.h"
#include "testFiles.h"

namespace {

using pinLine = boardUnderTest::pinLine;
using machineAtRest = programWithTheBoard;

// Starts the program with the board, and goes on once the board has booted.
void withTheBoardBooted(programUnderTest& program, bool& disturbed, const std::function<void(boardUnderTest&)>& next) {
    program.copySampleImages();
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    if (watch.bootedInTime) next(board);
}

// A booting StandardFirmata drives every pin low: both run lines, which are active low, so both
// motors run until something writes them high.
void bootTheBoard(programUnderTest& program, boardUnderTest& board) {
    ASSERT_TRUE(board.waitFor([](const auto& l) { return l.size() >= 2; }, boardUnderTest::bootWait));
    std::vector<pinLine> lines = board.changes();
    EXPECT_EQ(story(lines).substr(0, 5), "3H 4H") << "the first changes after the boot report";
    // Board seconds: the firmware's own boot takes about 2 of them, which is how long the motors
    // ran at every boot before.
    const double runAfterBoot = lines[1].seconds - board.bootSeconds();
    std::cerr << "both motors ran " << runAfterBoot << " s after the boot report\n";
    EXPECT_LT(runAfterBoot, 1.0);

    // The configuration's mode messages drive the run lines low; its pin driving, in the same
    // update, takes them high again.
    ASSERT_TRUE(board.waitFor([](const auto& l) { return firstDriving(l) < l.size(); }, boardUnderTest::bootWait));
    lines = board.changes();
    EXPECT_EQ(story(lines).substr(0, 17), "3H 4H 3L 4L 3H 4H");
    for (int pin : {3, 4}) {
        const size_t low = find(lines, pin, 0);
        const double pulse = lines[find(lines, pin, 1, low)].seconds - lines[low].seconds;
        std::cerr << "pin " << pin << " low for " << pulse << " s at the configuration\n";
        EXPECT_LT(pulse, 0.05) << "pin " << pin << ": as long as the configuration's bytes take on the wire";
    }

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_TRUE(board.waitForRest());
}

TEST_F(machineAtRest, fromTheBootReportOfTheBoard) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        withTheBoardBooted(p, disturbed, [&](boardUnderTest& board) { bootTheBoard(p, board); });
    });
}

// ESC as soon as the board has booted, long before the set-up 4 s after the port opened: nothing
// has configured the board, yet the motors its firmware started must not run on after the program.
void escapeBeforeTheSetUp(programUnderTest& program, boardUnderTest& board, bool& tooLate) {
    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
    const std::vector<pinLine> lines = board.changes();
    if (find(lines, 3, 0) < lines.size()) {
        std::cerr << "the set-up came before the key: the host is too slow for this test\n";
        tooLate = true;
        return;
    }
    EXPECT_TRUE(board.waitForRest()) << story(board.changes());
    EXPECT_NE(program.output().find("*** Timer Destroyed ***\n"), std::string::npos);
}

TEST_F(machineAtRest, afterAnEscapeBeforeTheSetUp) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        bool tooLate = false;
        withTheBoardBooted(p, disturbed, [&](boardUnderTest& board) { escapeBeforeTheSetUp(p, board, tooLate); });
        disturbed = disturbed || tooLate;
    });
}

// The program is told to go before the board's boot report, which drives every pin low: the port
// stays open until then, and the board gets the rest levels before the program leaves or stops.
// A board whose boot comes later than the program's 4 s (a host too busy) proves nothing.
void beforeTheBootReport(programUnderTest& program, bool& disturbed,
                         const std::function<void()>& tellIt,
                         const std::function<void(boardUnderTest&)>& afterwards) {
    program.copySampleImages();
    boardUnderTest board(program.dataFolder());
    const auto fourSecondsLater = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    ASSERT_TRUE(program.start());
    if (board.booted()) {
        std::cerr << "the board booted before the program's window came\n";
        disturbed = true;
        return;
    }
    tellIt();
    disturbed = !bootedBefore(board, fourSecondsLater);
    afterwards(board);
}

struct quitCase {
    const char* name;
    std::function<void(programUnderTest&)> quit;
};

void PrintTo(const quitCase& c, std::ostream* out) { *out << c.name; }

class quitBeforeTheBootReport : public programWithTheBoard,
                                public testing::WithParamInterface<quitCase> {};

TEST_P(quitBeforeTheBootReport, leavesTheMachineAtRestAndTheExitStatusAsEver) {
    const quitCase c = GetParam();
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) {
        beforeTheBootReport(p, disturbed, [&] { c.quit(p); }, [&](boardUnderTest& board) {
            ASSERT_TRUE(p.waitForExit());
            EXPECT_EQ(p.exitStatus(), 0);
            EXPECT_TRUE(board.waitForRest()) << story(board.changes());
        });
    });
}

const quitCase escape{"ESC", [](programUnderTest& p) { p.key("Escape"); }};
const quitCase termSignal{"SIGTERM", [](programUnderTest& p) { p.sendSignal(SIGTERM); }};

INSTANTIATE_TEST_SUITE_P(machineAtRest, quitBeforeTheBootReport, testing::Values(escape, termSignal),
                         [](const testing::TestParamInfo<quitCase>& info) {
                             return std::string(info.param.name);
                         });

// Ctrl-Z: the process stops once the booted board is at rest; continued, it goes on as ever.
TEST_F(machineAtRest, afterACtrlZBeforeTheBootReport) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        const auto ctrlZ = [&] { p.sendSignal(SIGTSTP); };
        beforeTheBootReport(p, disturbed, ctrlZ, [&](boardUnderTest& board) {
            ASSERT_TRUE(waitUntil(10000, [&] { return p.isStopped(); })) << "the process stops";
            EXPECT_TRUE(board.waitForRest()) << story(board.changes());
            EXPECT_TRUE(p.isStopped());

            p.sendSignal(SIGCONT);
            const auto configured = [](const auto& l) { return firstDriving(l) < l.size(); };
            ASSERT_TRUE(board.waitFor(configured, boardUnderTest::bootWait))
                << "configured at 4 s as ever: " << story(board.changes());
            p.key("Escape");
            ASSERT_TRUE(p.waitForExit());
            EXPECT_EQ(p.exitStatus(), 0);
            EXPECT_TRUE(board.waitForRest()) << story(board.changes());
        });
    });
}

}  // namespace
