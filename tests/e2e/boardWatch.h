#pragma once

#include "boardUnderTest.h"
#include "privateDevices.h"
#include "programUnderTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

// A test of the program with the emulated board on /dev/COM10 of the test's own /dev.
class programWithTheBoard : public testing::Test {
protected:
    explicit programWithTheBoard(programUnderTest::screenSize screen = programUnderTest::windowSized)
        : program(screen) {}
    void SetUp() override {
        if (!privateDevices::whyUnavailable().empty()) GTEST_SKIP() << privateDevices::whyUnavailable();
    }
    programUnderTest program;
};

// The emulated board is test equipment that can fail the test. Like a real board, one that is
// still booting drops most of what it is sent; it boots in about 2 s of its own time, which falls
// behind on a host too busy to run it in real time. What such a board saw proves nothing either
// way: the watch starts the program and, when it ends, tells whether that happened.
struct boardWatch {
    boardWatch(programUnderTest& program, boardUnderTest& board, bool& disturbed);
    ~boardWatch();

    const std::string pinsFile;
    bool& disturbed;
    const std::chrono::steady_clock::time_point fourSecondsLater;
    const bool programStarted;
    const bool bootedInTime;
};

// Boots in the board's pin lines: one at power-up, and one more each time its port goes from
// closed to open.
int bootsIn(const std::string& pinsFile);

// A boot seen by a look that ended before the deadline surely came before it.
bool bootedBefore(boardUnderTest& board, std::chrono::steady_clock::time_point deadline);

// Starts the program with the board and, once the board booted in time and the program has
// configured it, goes on with the index of the first change after that configuration.
void withTheBoardConfigured(programUnderTest& program, bool& disturbed,
                            const std::function<void(boardUnderTest&, size_t from)>& next);

// Runs the attempt until it was undisturbed, three times at most, each time with a fresh program
// on a screen of the same size after the first; the failures of disturbed attempts are dropped,
// and a host that disturbed every one skips the test, saying it was too busy to judge real time.
void repeatWhileDisturbed(programUnderTest& first,
                          const std::function<void(programUnderTest&, bool& disturbed)>& attempt);
