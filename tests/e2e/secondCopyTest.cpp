#include "boardUnderTest.h"
#include "boardWatch.h"
#include "programUnderTest.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

// A second copy of the program started on the port of a copy that prints: it finds the port held,
// says so, and runs as without a board, while the first copy's print goes on untouched.
namespace {

using pinLine = boardUnderTest::pinLine;
using steady = std::chrono::steady_clock;

const std::vector<std::pair<std::string, int>> printingSettings = {
    {"PIXEL", 2}, {"SPACING", 5}, {"SERVO", 10}, {"LAUNCH", 1}, {"CONSOLE", 1}};

// 2 x 2 cells of 2 pixels, all grey 200: dots of 43 ticks, about 3 s each.
void preparePrint(programUnderTest& program) {
    const std::string greys(16, char(200));
    writeFile(program.dataFolder() + "images/grid.pgm", "P5\n4 4\n255\n" + greys);
    writeSettings(program.dataFolder(), printingSettings);
}

// The pen-up windows the program has begun: each ends a dot.
int penLiftsOrdered(const std::string& output) {
    std::istringstream lines(output);
    int lifts = 0;
    bool lifting = false;
    for (std::string line; std::getline(lines, line);) {
        const bool up = line.rfind("servo UP", 0) == 0;
        lifts += up && !lifting;
        lifting = up;
    }
    return lifts;
}

int penLiftsAt(const std::vector<pinLine>& lines) {
    auto isLift = [](const pinLine& l) { return l.pin == 13 && l.level == 0; };
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), isLift));
}

bool penDownAt(const std::vector<pinLine>& lines) {
    auto isPen = [](const pinLine& l) { return l.pin == 13; };
    auto last = std::find_if(lines.rbegin(), lines.rend(), isPen);
    return last != lines.rend() && last->level == 1;
}

// Both rows printed: the second row advance is over.
bool printDone(const std::vector<pinLine>& l) {
    return find(l, 3, 1, find(l, 3, 0, find(l, 9, 1))) < l.size();
}

// Every look at the pins is judged: a dot ended before its printer began the pen-up window was cut
// short by someone else. The pins are read before the output, so a lift the printer ordered is
// always in the output read after it, on a slow host too.
struct penJudge {
    boardUnderTest& board;
    programUnderTest& printer;
    int cutDots = 0;

    std::vector<pinLine> look() {
        std::vector<pinLine> lines = board.changes();
        cutDots = std::max(cutDots, penLiftsAt(lines) - penLiftsOrdered(printer.output()));
        return lines;
    }
    bool waitFor(const std::function<bool(const std::vector<pinLine>&)>& condition, int timeout) {
        return waitUntil(timeout, [&] { return condition(look()); });
    }
};

void printBesideASecondCopy(programUnderTest& first, bool& disturbed) {
    programUnderTest second;
    preparePrint(first);
    preparePrint(second);
    boardUnderTest board(first.dataFolder());
    {
        const boardWatch watch(first, board, disturbed);
        ASSERT_TRUE(watch.programStarted);
        if (!watch.bootedInTime) return;
    }

    // The first copy holds the port and has heard the board's boot; its print starts at its 4 s.
    penJudge judge{board, first};
    ASSERT_TRUE(second.start());
    const steady::time_point secondConnected = steady::now();  // in its set-up, before its window
    // Two frames of the second copy's own print after its 4 s: the first of them would have
    // configured a board it had opened.
    const steady::time_point itsFourSeconds = secondConnected + std::chrono::seconds(4);
    ASSERT_TRUE(judge.waitFor([&](const auto&) { return steady::now() > itsFourSeconds; }, 10000));
    for (int frame = 0; frame < 2; ++frame) {
        const size_t printed = second.output().size();
        auto printedMore = [&](const auto&) { return second.output().size() > printed; };
        ASSERT_TRUE(judge.waitFor(printedMore, 10000)) << "the second copy prints on the screen";
    }

    // Its ESC while a dot of the first copy is being inked.
    auto inking = [](const auto& l) { return firstDriving(l) < l.size() && penDownAt(l); };
    ASSERT_TRUE(judge.waitFor(inking, boardUnderTest::bootWait));
    second.key("Escape");
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.exitStatus(), 0);
    const std::string said = second.output() + second.errorOutput();
    const std::string held = "OF_ERROR: ofSerial: /dev/COM10 is held by another program\n";
    EXPECT_EQ(countOf(said, held), 1u) << said;
    EXPECT_EQ(countOf(said, "unable to open port"), 0u) << said;

    ASSERT_TRUE(judge.waitFor(printDone, boardUnderTest::bootWait));
    EXPECT_EQ(story(board.changes()),
              "3H 4H 3L 4L 3H 4H "                 // at rest from its boot, configured
              "13H 13L 4L 4H 13H 13L 3L 3H "       // dot, step right, dot, row advance
              "13H 13L 9H 4L 4H 13H 13L 3L 3H")    // dot, step left, dot, row advance
        << "only the first copy moves the pins";
    EXPECT_EQ(judge.cutDots, 0) << "a dot of the first copy was cut short";
    EXPECT_EQ(bootsIn(first.dataFolder() + "pins.txt"), 1) << "the second copy reset the board";

    first.key("Escape");
    ASSERT_TRUE(first.waitForExit());
    EXPECT_TRUE(board.waitForRest());
}

using secondCopy = programWithTheBoard;

TEST_F(secondCopy, FindsThePortHeldAndLeavesTheFirstCopysPrintAlone) {
    repeatWhileDisturbed(program, printBesideASecondCopy);
}

}  // namespace
