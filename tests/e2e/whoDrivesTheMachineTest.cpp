#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "boardUnderTest.h"
#include "boardWatch.h"
#include "programUnderTest.h"
#include "testFiles.h"

namespace {

using pinLine = boardUnderTest::pinLine;
using rgb = ofHeadlessContext::rgb;

const double frameSeconds = 0.038;
const int rowRunPin = 3;
const int columnRunPin = 4;
const int penPin = 13;

// The panel's title bar at its start, and where a drag puts it: off the squares.
void dragThePanelAside(programUnderTest& program) { program.drag(20, 15, 520, 15); }

// Off the squares and off the panel dragged aside.
const int offX = 300;
const int offY = 300;

// A jog square: a point inside it, and the motor it runs with its direction (low is forward).
struct jogSquare {
    const char* name;
    int x;
    int y;
    int runPin;
    int direction;
};

const jogSquare up{"up", 50, 30, columnRunPin, 0};
const jogSquare down{"down", 50, 90, columnRunPin, 1};
const jogSquare rowBackward{"left", 20, 60, rowRunPin, 1};
const jogSquare rowForward{"right", 80, 60, rowRunPin, 0};

int directionPinOf(int runPin) { return runPin == columnRunPin ? 9 : 5; }

// A motor's run: the changes that took its run line low and high again (lines.size() while it
// runs on), and its direction when it began.
struct motorRun {
    int runPin;
    int direction;
    size_t start;
    size_t end;
};

// The runs of both motors from the index on, in the order they began.
std::vector<motorRun> motorRuns(const std::vector<pinLine>& lines, size_t from) {
    std::vector<motorRun> runs;
    for (size_t i = from; i < lines.size(); ++i) {
        const int pin = lines[i].pin;
        if ((pin != rowRunPin && pin != columnRunPin) || lines[i].level != 0) continue;
        const int direction = levelBefore(lines, i, directionPinOf(pin));
        runs.push_back({pin, direction, i, find(lines, pin, 1, i)});
    }
    return runs;
}

double seconds(const std::vector<pinLine>& lines, size_t index) {
    return lines[std::min(index, lines.size() - 1)].seconds;
}

// Board seconds in which both run lines were low; bothLow counts the stretches, however short.
double secondsBothRan(const std::vector<pinLine>& lines, const std::vector<motorRun>& runs,
                      int& bothLow) {
    double both = 0;
    bothLow = 0;
    for (const motorRun& row : runs) {
        for (const motorRun& column : runs) {
            if (row.runPin != rowRunPin || column.runPin != columnRunPin) continue;
            const size_t start = std::max(row.start, column.start);
            const size_t end = std::min(row.end, column.end);
            if (start >= end) continue;
            ++bothLow;
            both += seconds(lines, end) - seconds(lines, start);
        }
    }
    return both;
}

// Each run's pin, direction and seconds, and the seconds from the run before it stopped.
std::string describe(const std::vector<pinLine>& lines, const std::vector<motorRun>& runs) {
    std::string text;
    for (size_t i = 0; i < runs.size(); ++i) {
        const motorRun& run = runs[i];
        if (i > 0) {
            const double gap = seconds(lines, run.start) - seconds(lines, runs[i - 1].end);
            text += " " + std::to_string(gap) + " s later";
        }
        const double ran = seconds(lines, run.end) - seconds(lines, run.start);
        const char* direction = run.direction ? " backward " : " forward ";
        text += " pin " + std::to_string(run.runPin) + direction + std::to_string(ran) + " s;";
    }
    return text;
}

// Square after square, each motor runs only while the pointer is on one of its squares: a run a
// visit, by the visited square's motor in its direction, the last motor's run line stopped
// before the next one runs and within a few frames of it in the board's time.
void expectARunForEachVisit(const std::vector<pinLine>& lines, size_t from,
                            const std::vector<jogSquare>& tour) {
    const std::vector<motorRun> runs = motorRuns(lines, from);
    int bothLow = 0;
    const double both = secondsBothRan(lines, runs, bothLow);
    std::cerr << "runs:" << describe(lines, runs) << " both motors ran " << both
              << " s at once\n";
    EXPECT_EQ(bothLow, 0) << "never both run lines low at once: " << story(lines, from);
    EXPECT_EQ(both, 0.0);
    ASSERT_EQ(runs.size(), tour.size()) << "a run a visit: " << story(lines, from);
    const double handover = 3 * frameSeconds;
    for (size_t visit = 0; visit < tour.size(); ++visit) {
        const jogSquare& square = tour[visit];
        const motorRun& run = runs[visit];
        SCOPED_TRACE(std::string("on \"") + square.name + "\": " + story(lines, from));
        EXPECT_EQ(run.runPin, square.runPin) << "the square's own motor";
        EXPECT_EQ(run.direction, square.direction);
        ASSERT_LT(run.end, lines.size()) << "it stops once the pointer has left";
        EXPECT_GT(seconds(lines, run.end) - seconds(lines, run.start), handover)
            << "it runs while the pointer stays";
        if (visit == 0) continue;
        const motorRun& last = runs[visit - 1];
        EXPECT_LT(last.end, run.start) << "the last motor stopped first";
        EXPECT_LT(seconds(lines, run.start) - seconds(lines, last.end), handover)
            << "then this one runs at once";
    }
}

// Every run of the tour has begun and ended.
bool tourEnded(const std::vector<pinLine>& lines, size_t from, size_t visits) {
    const std::vector<motorRun> runs = motorRuns(lines, from);
    return runs.size() >= visits && runs.back().end < lines.size();
}

struct tourCase {
    const char* name;
    std::vector<jogSquare> squares;
};

void PrintTo(const tourCase& c, std::ostream* out) { *out << c.name; }

class jogSquares : public programWithTheBoard, public testing::WithParamInterface<tourCase> {};

// At 26 frames a second a quick move from one square straight to the next is seen by no frame in
// between: about a second on each square of the tour, then off them.
void tourTheSquares(programUnderTest& program, boardUnderTest& board, size_t from,
                    const std::vector<jogSquare>& tour) {
    dragThePanelAside(program);
    for (const jogSquare& square : tour) {
        program.moveMouse(square.x, square.y);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    program.moveMouse(offX, offY);
    // A board that falls behind takes the last changes in later; one that ran a motor too few
    // does not end the tour, and is judged once the wait is up.
    board.waitFor([&](const auto& l) { return tourEnded(l, from, tour.size()); }, 5000);
    expectARunForEachVisit(board.changes(), from, tour);

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitForRest());
}

TEST_P(jogSquares, eachRunsItsOwnMotorOnlyAndNeverBothAtOnce) {
    const tourCase c = GetParam();
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) {
        withTheBoardConfigured(p, disturbed, [&](boardUnderTest& board, size_t from) {
            tourTheSquares(p, board, from, c.squares);
        });
    });
}

INSTANTIATE_TEST_SUITE_P(
    straightFromSquareToSquare, jogSquares,
    testing::Values(tourCase{"leftToUp", {rowBackward, up}},
                    tourCase{"upToLeft", {up, rowBackward}},
                    tourCase{"allFourInTurn", {rowBackward, up, rowForward, down}}),
    [](const testing::TestParamInfo<tourCase>& info) { return std::string(info.param.name); });

// "launch" on the panel dragged aside: the middle of its box, as drawn off and on.
const int launchX = 546;
const int launchY = 333;
const rgb launchDrawnOff(13, 13, 13);
const rgb launchDrawnOn(180, 180, 180);

// One black cell of 2 x 2 pixels, "launch" off. Once launched, the print collects its one cell
// and lowers the pen 7 ticks later, some 0.5 s, for 200 ticks; no motor runs before that.
void writeOneBlackCell(const std::string& dataFolder) {
    writeImage(dataFolder + "images/dot.pgm", "P5", 2, 2, std::vector<unsigned char>(4, 0));
    writeSettings(dataFolder, {{"PIXEL", 2}, {"SPACING", 5}, {"SERVO", 10}});
}

// The collection's console lines: one a cell, then one when it is complete.
bool collectedCells(const std::string& output) {
    return output.find("adding data") != std::string::npos ||
           output.find("saved value") != std::string::npos;
}

using ctrlZAfterLaunch = programWithTheBoard;

// "launch" and a Ctrl-Z at once: the frame that takes the Ctrl-Z up is the first to see the print
// launched. It starts nothing, and after fg the print waits for 'p' while the squares answer.
void launchAndCtrlZAtOnce(programUnderTest& program, boardUnderTest& board, size_t from) {
    dragThePanelAside(program);
    ASSERT_TRUE(program.waitForPixel(launchX, launchY, launchDrawnOff));

    // Stopped by a first Ctrl-Z, the program takes the click up in the first frame after fg, and
    // a Ctrl-Z sent with the fg in the update that follows it: in the frame right after "launch".
    program.sendSignal(SIGTSTP);
    ASSERT_TRUE(waitUntil(5000, [&] { return program.isStopped(); })) << "the process stops";
    program.click(launchX, launchY);
    program.sendSignal(SIGCONT);
    program.sendSignal(SIGTSTP);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(waitUntil(5000, [&] { return program.isStopped(); })) << "it stops again";
    ASSERT_EQ(program.pixel(launchX, launchY), launchDrawnOn) << "launched before it stopped";
    EXPECT_FALSE(collectedCells(program.output())) << "the frame of the Ctrl-Z collected cells";
    EXPECT_EQ(story(board.changes(), from), "") << "at rest since the configuration";

    // Put there while the program is stopped, the pointer on "up" shows the first frames after
    // fg at the pins: the print waits, so the square answers.
    program.moveMouse(up.x, up.y);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    program.sendSignal(SIGCONT);
    ASSERT_TRUE(waitUntil(5000, [&] { return !program.isStopped(); }));
    ASSERT_TRUE(board.waitFor([&](const auto& l) { return l.size() > from; },
                              boardUnderTest::bootWait));
    const std::string afterFg = story(board.changes(), from);
    ASSERT_TRUE(afterFg.rfind("4L", 0) == 0) << "the square answers first after fg: " << afterFg;
    program.moveMouse(offX, offY);
    size_t jogEnd = 0;
    ASSERT_TRUE(board.waitFor(
        [&](const auto& l) { return (jogEnd = find(l, columnRunPin, 1, from)) < l.size(); },
        5000));

    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_EQ(story(board.changes(), from), "4L 4H") << "nothing moves before 'p'";
    EXPECT_FALSE(collectedCells(program.output())) << "no cells collected before 'p'";
    const size_t outputAtP = program.output().size();
    program.key("p");
    ASSERT_TRUE(board.waitFor([&](const auto& l) { return find(l, penPin, 1, jogEnd) < l.size(); },
                              boardUnderTest::bootWait))
        << "the print starts at 'p': " << story(board.changes(), from);
    const std::vector<pinLine> lines = board.changes();
    EXPECT_EQ(story(lines, from), "4L 4H 13H") << "the first cell's dot, no step before it";
    const double held = lines[find(lines, penPin, 1, jogEnd)].seconds - lines[jogEnd].seconds;
    std::cerr << "at rest " << held << " s of the board's time from the jog to the dot\n";
    EXPECT_GT(held, 3.0) << "at rest until 'p'";
    EXPECT_TRUE(collectedCells(program.output().substr(outputAtP)));

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitForRest());
}

TEST_F(ctrlZAfterLaunch, theFrameOfTheCtrlZStartsNothingAndAfterFgThePrintWaitsForP) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        writeOneBlackCell(p.dataFolder());
        withTheBoardConfigured(p, disturbed, [&](boardUnderTest& board, size_t from) {
            launchAndCtrlZAtOnce(p, board, from);
        });
    });
}

using pBeforeCtrlZ = programWithTheBoard;

// A 'p' typed just before a Ctrl-Z, both reaching the program for one frame, after the frame has
// read its window's input: the 'p' counts before the hold, so after fg the print waits for a 'p'
// typed since, while the squares answer.
void pAndCtrlZInOneFrame(programUnderTest& program, boardUnderTest& board, size_t from,
                         bool& fellBehind) {
    dragThePanelAside(program);
    ASSERT_TRUE(program.waitForPixel(launchX, launchY, launchDrawnOff));
    program.click(launchX, launchY);
    ASSERT_TRUE(board.waitFor([&](const auto& l) { return find(l, penPin, 1, from) < l.size(); },
                              boardUnderTest::bootWait))
        << "the print inks its cell";

    // Stopped in its buffer swap, it has read this frame's input: the 'p' waits in the X queue, and
    // the Ctrl-Z sent with the fg is taken up when the frame goes on.
    program.sendSignal(SIGUSR1);
    ASSERT_TRUE(waitUntil(5000, [&] { return program.isStopped(); })) << "stopped in the swap";
    program.key("p");
    // Time for the X server to queue what xdotool sent before the frame goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program.sendSignal(SIGCONT);
    program.sendSignal(SIGTSTP);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(waitUntil(5000, [&] { return program.isStopped(); })) << "stopped by the Ctrl-Z";
    ASSERT_TRUE(board.waitForRest()) << "held before it stopped: " << story(board.changes(), from);
    const size_t held = board.changes().size();

    program.sendSignal(SIGCONT);
    ASSERT_TRUE(waitUntil(5000, [&] { return !program.isStopped(); }));
    std::this_thread::sleep_for(std::chrono::seconds(4));
    // The square answers only while the print waits; its run dates the wait in the board's time.
    program.moveMouse(up.x, up.y);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    program.moveMouse(offX, offY);
    size_t jogEnd = 0;
    board.waitFor([&](const auto& l) { return (jogEnd = find(l, columnRunPin, 1, held)) < l.size(); },
                  boardUnderTest::bootWait);
    std::vector<pinLine> lines = board.changes();
    ASSERT_EQ(story(lines, held), "4L 4H") << "at rest after fg until the square, no 'p' since";
    const double atRest = lines[held].seconds - lines[held - 1].seconds;
    std::cerr << "at rest " << atRest << " s of the board's time from the hold to the square\n";
    // Paced to run no faster than real time, a board that counted less than the 4.5 s that passed
    // by far fell behind.
    fellBehind = atRest < 3.0;
    if (fellBehind) return;

    program.key("p");
    ASSERT_TRUE(board.waitFor([&](const auto& l) { return find(l, penPin, 1, jogEnd) < l.size(); },
                              boardUnderTest::bootWait))
        << "the print goes on at 'p': " << story(board.changes(), held);
    lines = board.changes();
    EXPECT_EQ(story(lines, held), "4L 4H 13H") << "the cell's dot goes on, no step before it";

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitForRest());
}

TEST_F(pBeforeCtrlZ, countsBeforeTheHoldSoAfterFgThePrintWaitsForAnotherP) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        writeOneBlackCell(p.dataFolder());
        p.preload(STOP_IN_NEXT_SWAP);
        bool fellBehind = false;
        withTheBoardConfigured(p, disturbed, [&](boardUnderTest& board, size_t from) {
            pAndCtrlZInOneFrame(p, board, from, fellBehind);
        });
        disturbed = disturbed || fellBehind;
    });
}

}  // namespace
