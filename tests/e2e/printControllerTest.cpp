#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "boardUnderTest.h"
#include "boardWatch.h"
#include "printPart.h"
#include "programUnderTest.h"
#include "testFiles.h"

namespace {

using pinLine = boardUnderTest::pinLine;
using rgb = ofHeadlessContext::rgb;

// 2 x 2 cells of 2 pixels, "PIXEL" 2. Pen-down windows with exponent 1, in ticks of about
// 76 ms: 43, 19, then on the way back 10 and 29.
void writeGridImage(const std::string& dataFolder) {
    const unsigned char top[2] = {200, 230};
    const unsigned char bottom[2] = {217, 242};
    std::vector<unsigned char> greys;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) greys.push_back((y < 2 ? top : bottom)[x / 2]);
    }
    writeImage(dataFolder + "images/grid.pgm", "P5", 4, 4, greys);
}

// Launched at the start, the console on: steps of 5 ticks, pen-up windows of 10.
const std::vector<std::pair<std::string, int>> gridSettings = {
    {"PIXEL", 2}, {"SPACING", 5}, {"SERVO", 10}, {"LAUNCH", 1}, {"CONSOLE", 1}};

using steady = std::chrono::steady_clock;

// The time is taken after each look, so a change seen by a look that ended before the deadline
// was surely made before it. The rest levels written at the board's boot report come earlier.
void expectOnlyTheRestLevelsBefore(boardUnderTest& board, steady::time_point deadline) {
    for (;;) {
        const std::string early = story(board.changes());
        if (steady::now() >= deadline) return;
        ASSERT_EQ(early, std::string("3H 4H").substr(0, early.size())) << "a pin changed too early";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

using printController = programWithTheBoard;

// One cell's "servo DOWN" lines: the ticks d they were printed at, and S + E.
struct penWindow {
    int first;
    int last;
    int spacingPlusExposure;
};

std::vector<penWindow> penWindowsIn(const std::string& output) {
    std::vector<penWindow> windows;
    std::istringstream lines(output);
    bool inWindow = false;
    for (std::string line; std::getline(lines, line);) {
        int d = 0;
        int sum = 0;
        if (std::sscanf(line.c_str(), "servo DOWN  diffTimer %d  spacing+timing %d", &d, &sum) != 2) {
            if (line.rfind("end ", 0) == 0) inWindow = false;
            continue;
        }
        if (!inWindow) windows.push_back({d, d, sum});
        inWindow = true;
        windows.back().last = d;
        EXPECT_EQ(sum, windows.back().spacingPlusExposure) << line;
    }
    return windows;
}

void printTheGrid(programUnderTest& program, bool& disturbed) {
    writeGridImage(program.dataFolder());
    writeSettings(program.dataFolder(), gridSettings);
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;

    expectOnlyTheRestLevelsBefore(board, watch.fourSecondsLater);
    // The rest levels, then the configuration, then the first pin driving stops both motors.
    ASSERT_TRUE(board.waitFor([](const auto& l) { return firstDriving(l) < l.size(); }, boardUnderTest::bootWait));
    std::vector<pinLine> lines = board.changes();
    EXPECT_EQ(story(lines).substr(0, 17), "3H 4H 3L 4L 3H 4H");

    // The second cell of the first row begins with a forward column step; the first cell has
    // none, and waited for the board.
    ASSERT_TRUE(board.waitFor([](const auto& l) { return find(l, 4, 0, firstDriving(l)) < l.size(); },
                              boardUnderTest::bootWait));
    // Pause in the pen-down window of the last cell.
    ASSERT_TRUE(board.waitFor(
        [](const auto& l) { return find(l, 13, 1, find(l, 9, 1)) < l.size(); }, boardUnderTest::bootWait));
    program.key("p");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t changesWhenPaused = board.changes().size();
    const size_t outputWhenPaused = program.output().size();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(board.changes().size(), changesWhenPaused) << "no pin changes while paused";
    EXPECT_EQ(program.output().size(), outputWhenPaused) << "no printing step while paused";
    EXPECT_EQ(board.level(13), 0) << "the pen lifts through the pause";
    program.key("p");

    ASSERT_TRUE(board.waitFor(
        [](const auto& l) { return find(l, 3, 1, find(l, 3, 0, find(l, 9, 1))) < l.size(); },
        boardUnderTest::bootWait));
    lines = board.changes();
    const size_t firstStep = find(lines, 4, 0, firstDriving(lines));
    EXPECT_EQ(story(lines, firstStep),
              "4L 4H 13H 13L 3L 3H "    // step right, dot, row advance
              "13H 13L 9H 4L 4H 13H 13L 13H 13L 3L 3H");  // dot, step left, dot split by the pause, row advance
    EXPECT_EQ(story(lines, firstDriving(lines) + 1).substr(0, 7), "13H 13L") << "the whole first dot, once the board is ready";
    EXPECT_EQ(levelBefore(lines, firstStep, 9), 0) << "left to right: direction forward";
    for (size_t i = firstStep; i < lines.size(); ++i) {
        if (lines[i].pin != 3 || lines[i].level != 0) continue;
        EXPECT_EQ(levelBefore(lines, i, 5), 0) << "row motor forward";
    }

    // The pen-down windows in the program's own ticks, the same on a slow host: S + 1 < d < S + 1 + E.
    const std::vector<penWindow> windows = penWindowsIn(program.output());
    ASSERT_EQ(windows.size(), 4u);
    const int exposures[4] = {43, 19, 10, 29};
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_EQ(windows[cell].spacingPlusExposure, 5 + exposures[cell]) << "cell " << cell;
        EXPECT_EQ(windows[cell].first, 5 + 2) << "cell " << cell;
        EXPECT_EQ(windows[cell].last, 5 + exposures[cell]) << "cell " << cell;
    }
    // At the pins the pulses come in seconds of a board whose pace follows the host's load, so
    // only their order is certain: 43 ticks, 19, then 10.
    std::vector<double> pulses;
    for (size_t down = find(lines, 13, 1); down < lines.size(); down = find(lines, 13, 1, down + 1)) {
        pulses.push_back(lines[find(lines, 13, 0, down)].seconds - lines[down].seconds);
    }
    ASSERT_EQ(pulses.size(), 5u);
    EXPECT_GT(pulses[0], pulses[1]) << "a darker cell keeps the pen down longer";
    EXPECT_GT(pulses[1], pulses[2]) << "a darker cell keeps the pen down longer";

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitForRest());
    EXPECT_NE(program.output().find("saved value  width by pixelate2\n"), std::string::npos);
    EXPECT_NE(program.output().find("*** Timer Destroyed ***\n"), std::string::npos);
}

TEST_F(printController, PrintsTheGridAtTheBoardsPinsAndPausesOnP) {
    repeatWhileDisturbed(program, printTheGrid);
}

// The list row below the highlighted first entry, found on the screen.
bool secondListRow(programUnderTest& program, int x, int& y) {
    ofImage shot = program.screenshot();
    const int bytes = shot.getBytesPerPixel();
    auto at = [&](int row) {
        const unsigned char* p = shot.getPixels() + (row * shot.width + x) * bytes;
        return rgb(p[0], p[1], p[2]);
    };
    const rgb highlight(100, 140, 220);
    int top = -1;
    int bottom = -1;
    for (int row = 400; row < shot.height; ++row) {
        if (at(row) != highlight) continue;
        if (top < 0) top = row;
        bottom = row;
    }
    if (top < 0) return false;
    y = bottom + (bottom - top + 1) / 2 + 1;
    return true;
}

void chooseJogAndExit(programUnderTest& program, bool& disturbed) {
    writeImage(program.dataFolder() + "images/grey.pgm", "P5", 4, 4, std::vector<unsigned char>(16, 60));
    std::vector<unsigned char> purple;
    for (int i = 0; i < 16; ++i) purple.insert(purple.end(), {200, 30, 90});
    writeImage(program.dataFolder() + "images/purple.ppm", "P6", 4, 4, purple);
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;

    const rgb grey(60, 60, 60);
    const rgb purpleColour(200, 30, 90);
    ASSERT_TRUE(program.waitForPixel(513, 1, grey, 5000) || program.waitForPixel(513, 1, purpleColour, 5000));
    const rgb other = program.pixel(513, 1) == grey ? purpleColour : grey;
    int rowY = 0;
    ASSERT_TRUE(secondListRow(program, 150, rowY));
    program.doubleClick(150, rowY);
    EXPECT_TRUE(program.waitForPixel(513, 1, other, 5000)) << "the other image shows at x 512";

    ASSERT_TRUE(
        board.waitFor([](const auto& lines) { return firstDriving(lines) < lines.size(); }, boardUnderTest::bootWait));
    // The panel lies over the squares: its title bar over "up", its "pixelization" bar over the
    // pen square, which would lower the pen with "launch" off.
    const size_t changesBefore = board.changes().size();
    for (const auto& [x, y] : {std::pair{50, 25}, {60, 113}}) {
        program.moveMouse(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    EXPECT_EQ(story(board.changes(), changesBefore), "") << "the panel shields the squares beneath it";
    EXPECT_EQ(program.output().find("up\n"), std::string::npos);

    program.drag(20, 15, 520, 15);
    program.moveMouse(50, 30);
    EXPECT_TRUE(program.waitForOutput("up\n", 5000));
    EXPECT_TRUE(board.waitFor([](const auto& l) { return find(l, 4, 0) < l.size(); }, 5000));
    EXPECT_EQ(board.level(9), 0) << "the column motor runs forward";

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitFor([](const auto& l) { return !l.empty() && l.back().pin == 4 && l.back().level == 1; },
                              2000))
        << "the motor stops when the program ends";
    EXPECT_EQ(board.level(13), 0);
}

TEST_F(printController, ListerJogAndExitWithTheBoard) {
    repeatWhileDisturbed(program, chooseJogAndExit);
}

const int listX = 150;
const unsigned char narrowGrey = 100;

// A 2 x 2 grid of light cells but for the print's last one, the bottom left (the second row runs
// right to left), whose dot is black: 200 ticks, some 15 s. The narrower picture, one column,
// lists second, so the program starts with the wide one.
void writeWideAndNarrowPictures(const std::string& dataFolder) {
    const std::string folder = dataFolder + "images/";
    for (const char* name : {"a.pgm", "b.pgm"}) writeFile(folder + name, "");
    const std::vector<std::string> listed = namesListed(folder);
    std::vector<unsigned char> wide(16, 240);
    for (const int pixel : {8, 9, 12, 13}) wide[pixel] = 0;
    writeImage(folder + listed.at(0), "P5", 4, 4, wide);
    writeImage(folder + listed.at(1), "P5", 2, 4, std::vector<unsigned char>(8, narrowGrey));
}

double secondsBetween(const std::vector<pinLine>& lines, size_t from, size_t to) {
    return lines.at(to).seconds - lines.at(from).seconds;
}

// The second dot after the first row advance: the last row's second, in the column the narrower
// grid has no more.
size_t lastDotIn(const std::vector<pinLine>& lines) {
    return find(lines, 13, 1, find(lines, 13, 1, find(lines, 3, 0, firstDriving(lines))) + 1);
}

// From the last dot to the jog, in the board's time: the dot cut, the pen up, a row step as long
// as the first row's, then at rest for seconds.
void expectThePrintEndedPenUpAfterARowStep(const std::vector<pinLine>& lines, size_t jog) {
    const size_t lastDot = lastDotIn(lines);
    EXPECT_EQ(story(lines, lastDot), "13H 13L 3L 3H 9L 4L")
        << "the dot cut, the pen up, the row step, then nothing until the jog runs the column motor forward";
    const double restSeconds = secondsBetween(lines, jog - 1, jog);
    EXPECT_GT(restSeconds, 2.0) << "still for seconds of the board's time before the jog";
    for (const auto& [pin, level] : {std::pair{13, 0}, {3, 1}, {4, 1}}) {
        EXPECT_EQ(levelBefore(lines, jog, pin), level) << "pin " << pin << " at rest before the jog";
    }
    const size_t lastRowStep = find(lines, 3, 0, lastDot);
    const size_t rowStepEnd = find(lines, 3, 1, lastRowStep);
    ASSERT_LT(rowStepEnd, jog) << "the row step came";
    EXPECT_EQ(levelBefore(lines, lastRowStep, 5), 0) << "row motor forward";
    const size_t firstRowStep = find(lines, 3, 0, firstDriving(lines));
    const double firstStepSeconds = secondsBetween(lines, firstRowStep, find(lines, 3, 1, firstRowStep));
    const double lastStepSeconds = secondsBetween(lines, lastRowStep, rowStepEnd);
    std::cout << "row steps: " << firstStepSeconds << " s, the one after the narrower picture " << lastStepSeconds
              << " s; at rest " << restSeconds << " s" << std::endl;
    // A row step is 5 ticks, 10 frames.
    EXPECT_NEAR(lastStepSeconds, firstStepSeconds, firstStepSeconds / 10) << "a row step as long as the first";
}

// The last dot's "servo DOWN" lines stop short of S + E, and nothing of the print follows its
// second row advance.
void expectTheConsoleToEndWithTheCutRow(const std::string& output) {
    const std::vector<penWindow> windows = penWindowsIn(output);
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_LT(windows.back().last, windows.back().spacingPlusExposure) << "chosen during the dot";
    const std::string end = "end y phase\n";
    EXPECT_EQ(countOf(output, end), 2u);
    EXPECT_EQ(output.substr(output.size() - std::min(output.size(), end.size())), end)
        << "the print's last line is its second row advance";
}

// The narrower picture chosen in the last dot, whose column the new grid no longer reaches: the
// row ends there, and the print with it. The machine then rests until a jog, whose first pin
// change stamps the board's time.
void narrowThePictureInTheLastDot(programUnderTest& program, bool& disturbed) {
    writeWideAndNarrowPictures(program.dataFolder());
    writeSettings(program.dataFolder(), gridSettings);
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;
    int narrowRowY = 0;
    ASSERT_TRUE(waitUntil(5000, [&] { return secondListRow(program, listX, narrowRowY); }));

    ASSERT_TRUE(board.waitFor([](const auto& l) { return lastDotIn(l) < l.size(); }, boardUnderTest::bootWait));
    program.doubleClick(listX, narrowRowY);
    EXPECT_TRUE(program.waitForPixel(513, 1, rgb(narrowGrey, narrowGrey, narrowGrey), 5000))
        << "the narrower picture shows at x 512";
    EXPECT_TRUE(board.waitFor([](const auto& l) { return find(l, 3, 1, find(l, 3, 0, lastDotIn(l))) < l.size(); },
                              5000))
        << "the row motor steps";
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::string outputAtRest = program.output();
    const size_t jog = board.changes().size();
    // The panel lies over the "up" square: moved aside, it lets the pointer there jog.
    program.drag(20, 15, 520, 15);
    program.moveMouse(50, 30);
    ASSERT_TRUE(board.waitFor([&](const auto& l) { return l.size() > jog; }, 5000)) << "the jog stamps the time";

    expectThePrintEndedPenUpAfterARowStep(board.changes(), jog);
    expectTheConsoleToEndWithTheCutRow(outputAtRest);
    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_TRUE(board.waitForRest());
}

TEST_F(printController, APictureNarrowedInTheLastDotEndsThePrintPenUpAfterItsRowStep) {
    repeatWhileDisturbed(program, narrowThePictureInTheLastDot);
}

// One black cell: a dot of 200 ticks, some 15 s.
void hoverTheDownSquareDuringADot(programUnderTest& program, bool& disturbed) {
    writeOneGreyPrint(program.dataFolder(), 2, 2, 0);
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;
    ASSERT_TRUE(board.waitFor(
        [](const auto& l) { return find(l, 13, 1, firstDriving(l)) < l.size(); },
        boardUnderTest::bootWait));
    const size_t dot = find(board.changes(), 13, 1, firstDriving(board.changes()));

    program.drag(20, 15, 520, 15);
    program.moveMouse(50, 90);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(story(board.changes(), dot), "13H") << "the dot goes on, no motor runs";
    EXPECT_EQ(program.output().find("down\n"), std::string::npos);

    program.key("p");
    EXPECT_TRUE(program.waitForOutput("down\n", 5000)) << "paused, the square answers";
    EXPECT_TRUE(board.waitFor([&](const auto& l) { return find(l, 4, 0, dot) < l.size(); }, 5000));
    program.moveMouse(300, 300);
    program.key("p");
    EXPECT_TRUE(
        board.waitFor([&](const auto& l) { return find(l, 13, 1, dot + 1) < l.size(); }, 5000));
    EXPECT_EQ(story(board.changes(), dot), "13H 13L 9H 4L 4H 13H")
        << "the pen lifted by the pause, the head set right, the dot goes on";

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitForRest());
}

TEST_F(printController, DuringAPrintAJogSquareAnswersOnlyWhileThePrintIsPaused) {
    repeatWhileDisturbed(program, hoverTheDownSquareDuringADot);
}

void pauseForAWhile(programUnderTest& program) {
    program.key("p");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    program.key("p");
}

// After fg the print waits for 'p'.
void suspendForAWhile(programUnderTest& program) {
    program.sendSignal(SIGTSTP);
    ASSERT_TRUE(waitUntil(5000, [&] { return program.isStopped(); })) << "the process stops";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    program.sendSignal(SIGCONT);
    ASSERT_TRUE(waitUntil(5000, [&] { return !program.isStopped(); }));
    program.key("p");
}

TEST_F(printController, AColumnStepCutByPRunsInAllAsLongAsAnUncutOne) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        cutEveryOther(p, disturbed, columnStep, {"'p'", 1, pauseForAWhile});
    });
}

TEST_F(printController, AColumnStepCutByCtrlZRunsInAllAsLongAsAnUncutOne) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        cutEveryOther(p, disturbed, columnStep, {"Ctrl-Z", 1, suspendForAWhile});
    });
}

// The board ends during the first dot (its link goes with it) and a new one is started on the same
// link. The program opens it at its next try and configures it 4 s later; the new board is late when
// its boot came after that: it then shows the rest levels written at its boot report, but never the
// configuration's low run lines (3L 4L), which it dropped while booting.
void loseTheBoardAndStartANewOne(programUnderTest& program, bool& firstDisturbed, bool& newBoardLate) {
    writeGridImage(program.dataFolder());
    writeSettings(program.dataFolder(), gridSettings);
    auto board = std::make_unique<boardUnderTest>(program.dataFolder());
    const boardWatch watch(program, *board, firstDisturbed);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;
    ASSERT_TRUE(board->waitFor([](const auto& l) { return find(l, 13, 1) < l.size(); }, boardUnderTest::bootWait));

    board.reset();
    const std::string lost = "OF_ERROR: ofArduino: board link lost on COM10\n";
    ASSERT_TRUE(program.waitForOutput(lost, 5000));
    const size_t lossAt = program.output().find(lost) + lost.size();
    // Gone for longer than one try to open it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    board = std::make_unique<boardUnderTest>(program.dataFolder());
    newBoardLate = !board->waitFor([](const auto& l) { return firstDriving(l) < l.size(); }, boardUnderTest::bootWait);
    if (newBoardLate) return;

    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(story(board->changes()), "3H 4H 3L 4L 3H 4H") << "at rest from its boot, configured again, and held until 'p'";
    const std::string whileLost = program.output().substr(lossAt);
    EXPECT_EQ(whileLost.find("servo"), std::string::npos) << "no step of the print while the board was away";
    EXPECT_EQ(countOf(program.output(), "board link lost"), 1u);
    EXPECT_LE(countOf(program.output(), "OF_ERROR: ofSerial"), 1u) << "no error line a frame";

    program.key("p");
    ASSERT_TRUE(board->waitFor([](const auto& l) { return find(l, 3, 1, find(l, 3, 0, find(l, 9, 1))) < l.size(); },
                               boardUnderTest::bootWait));
    EXPECT_EQ(story(board->changes()),
              "3H 4H 3L 4L 3H 4H "                  // at rest from its boot, configured
              "13H 13L 4L 4H 13H 13L 3L 3H "        // the rest of the cut dot, step right, dot, row advance
              "13H 13L 9H 4L 4H 13H 13L 3L 3H");    // dot, step left, dot, row advance
    // The cut dot in the program's own ticks: its window S + 1 < d < S + 1 + 43 goes on from the
    // tick reached, so the dot is inked once in all.
    const std::vector<penWindow> before = penWindowsIn(program.output().substr(0, lossAt));
    const std::vector<penWindow> after = penWindowsIn(program.output().substr(lossAt));
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(before.back().first, 5 + 2);
    EXPECT_EQ(after[0].spacingPlusExposure, 5 + 43);
    EXPECT_GE(after[0].first, before.back().last);
    EXPECT_LE(after[0].first, before.back().last + 2);
    EXPECT_EQ(after[0].last, 5 + 43);

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board->waitForRest());
}

void loseAndRegainTheBoard(programUnderTest& program, bool& disturbed) {
    bool firstDisturbed = false;
    bool newBoardLate = false;
    loseTheBoardAndStartANewOne(program, firstDisturbed, newBoardLate);
    disturbed = firstDisturbed || newBoardLate;
}

TEST_F(printController, ABoardLostMidPrintHoldsItUntilANewOneIsBackAndPIsPressed) {
    repeatWhileDisturbed(program, loseAndRegainTheBoard);
}

TEST_F(printController, WithoutABoardItRunsDrawsAndPrints) {
    writeGridImage(program.dataFolder());
    writeSettings(program.dataFolder(), gridSettings);
    ASSERT_TRUE(program.start());
    EXPECT_TRUE(program.waitForOutput("servo DOWN", 10000));
    EXPECT_TRUE(program.waitForPixel(513, 1, rgb(200, 200, 200), 1000)) << "the image is grey 200 there";
    EXPECT_EQ(program.pixel(515, 1), rgb(230, 230, 230));
    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
    const std::string output = program.output();
    EXPECT_NE(output.find("OF_ERROR: ofSerial: unable to open port\n"), std::string::npos);
    EXPECT_NE(output.find("adding data 3  pixelNb4\nsaved value  width by pixelate2\n"), std::string::npos);
}

}  // namespace
