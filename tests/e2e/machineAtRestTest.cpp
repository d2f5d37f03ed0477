#include <gtest/gtest.h>

#include <functional>
#include <iostream>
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

}  // namespace
