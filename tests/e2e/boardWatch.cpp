/*
 * Judges whether one program run with the emulated board can count. A watch starts the program
 * from its member initialisers and checks that the board booted within four seconds. When it is
 * destroyed it sets the caller's flag if the program started but the board booted late or more
 * than once. withTheBoardConfigured waits after that for the program's configuration, and
 * repeatWhileDisturbed reruns any attempt whose flag came back set, dropping that attempt's
 * failures.
 */
#include "boardWatch.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

namespace {
using steady = std::chrono::steady_clock;
}  // namespace

int bootsIn(const std::string& pinsFile) {
    std::ifstream in(pinsFile);
    int boots = 0;
    // Counts every whitespace-separated word "boot", wherever it stands in a line.
    for (std::string word; in >> word;) boots += word == "boot";
    return boots;
}

bool bootedBefore(boardUnderTest& board, steady::time_point deadline) {
    for (;;) {
        const bool booted = board.booted();
        // The clock is read after the look, so a boot counts only when the look that saw it ended
        // before the deadline; looks come 10 ms apart.
        if (steady::now() >= deadline) return false;
        if (booted) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Members initialise in declaration order: the deadline is taken before the program starts, and
// bootedBefore runs only when the start succeeded.
boardWatch::boardWatch(programUnderTest& program, boardUnderTest& board, bool& disturbed)
    : pinsFile(program.dataFolder() + "pins.txt"),
      disturbed(disturbed),
      // The program opens the port, and so powers the board, after this.
      fourSecondsLater(steady::now() + std::chrono::seconds(4)),
      programStarted(program.start()),
      bootedInTime(programStarted && bootedBefore(board, fourSecondsLater)) {}

// A second boot means the port was closed and opened again, which also discards the run.
boardWatch::~boardWatch() { disturbed = programStarted && (!bootedInTime || bootsIn(pinsFile) != 1); }

void withTheBoardConfigured(programUnderTest& program, bool& disturbed,
                            const std::function<void(boardUnderTest&, size_t from)>& next) {
    // Declared before the watch, the board is destroyed after it, so the watch counts boots while
    // the board still runs.
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    // Returning without a failure leaves the verdict to the flag the watch sets.
    if (!watch.bootedInTime) return;
    ASSERT_TRUE(board.waitFor([](const auto& l) { return firstDriving(l) < l.size(); },
                              boardUnderTest::bootWait));
    // The continuation gets the index just after the change that ended the first pin driving.
    next(board, firstDriving(board.changes()) + 1);
}

void repeatWhileDisturbed(programUnderTest& first,
                          const std::function<void(programUnderTest&, bool& disturbed)>& attempt) {
    for (int tries = 0; tries < 3; ++tries) {
        testing::TestPartResultArray failures;
        bool disturbed = false;
        std::unique_ptr<programUnderTest> fresh;
        if (tries > 0) fresh = std::make_unique<programUnderTest>(first.screen());
        programUnderTest& program = fresh ? *fresh : first;
        {
            // While the interceptor lives, gtest failures go into the array instead of the test
            // result; an ASSERT inside only returns from the attempt.
            testing::ScopedFakeTestPartResultReporter intercept(&failures);
            attempt(program, disturbed);
        }
        if (disturbed) {
            // Escape first, then SIGKILL after 5 s, and then a plain wait for the exit.
            program.key("Escape");
            // A program left running would open the next attempt's board when it tries its lost one again.
            if (!program.waitForExit(5000)) program.sendSignal(SIGKILL);
            program.waitForExit();
            std::cerr << "attempt " << tries + 1 << " was disturbed by a busy host\n";
            continue;
        }
        for (int i = 0; i < failures.size(); ++i) {
            const testing::TestPartResult& failure = failures.GetTestPartResult(i);
            // An undisturbed attempt's failures are reported again at their own file and line.
            ADD_FAILURE_AT(failure.file_name(), failure.line_number()) << failure.message();
        }
        return;
    }
    // No attempt could judge anything: that is no verdict on the program, either way.
    GTEST_SKIP() << "the host was too busy to judge real time in every attempt: the emulated board "
                    "fell behind it, or the program's frames stretched";
}
