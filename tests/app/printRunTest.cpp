#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>

#include "appUnderTest.h"
#include "ofProcessSignals.h"
#include "ofUtils.h"
#include "tempDataFolder.h"

namespace {

// Step and servo windows of these runs, in ticks.
const int S = 5;
const int V = 10;

// A 20 x 10 image at "PIXEL" 7 is a grid of 3 columns and 2 rows. Greys by row and grid column,
// and the pen-down window each gives with exponent 1: the whole part of 10 (20 - 20 g / 255).
const int cellGrey[2][3] = {{230, 255, 240}, {220, 230, 200}};
const int cellExposure[2][3] = {{19, 0, 11}, {27, 19, 43}};

// Every cell printed in order, as the pins show it after launch: dots, column steps, row advances.
const char* const wholePrint =
    "13H 13L 4L 4H 4L 4H 13H 13L 3L 3H "
    "13H 13L 9H 4L 4H 13H 13L 4L 4H 13H 13L 3L 3H";

struct frameState {
    int row;
    int column;
    int d;
    bool rowAdvance;
    bool xForward;
    bool xBackward;
    bool yForward;
    bool pen;
};

std::vector<unsigned char> gridImage(int bytesPerPixel) {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const int grey = cellGrey[y / 7][x / 7];
            bytes.push_back(static_cast<unsigned char>(grey));
            // Green and blue differ from red: only the first byte of a pixel counts.
            for (int extra = 1; extra < bytesPerPixel; ++extra) bytes.push_back(static_cast<unsigned char>(255 - grey));
        }
    }
    return bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return countOf(lines, line) > 0;
}

// Near the button's left end: the minimise box lies over the right end of "restore".
void pressAndRelease(testApp& app, const ofRectangle& button) {
    const int x = int(button.x + 4);
    const int y = int(button.y + button.height / 2);
    app.mousePressed(x, y, 0);
    app.mouseReleased(x, y, 0);
}

// Lengths in frames of the pin's stretches at its working level after the given frame.
std::vector<int> workingFrames(const recordedBoard& board, int afterFrame, int pin, int working) {
    std::vector<int> stretches;
    int workingFrom = -1;
    for (const auto& change : board.changes()) {
        if (change.frame <= afterFrame || change.pin != pin) continue;
        if (change.level == working) workingFrom = change.frame;
        if (change.level != working && workingFrom >= 0) stretches.push_back(change.frame - workingFrom);
    }
    return stretches;
}

class printRun : public testing::Test {
protected:
    void start(bool console = false, bool colourImage = false) {
        if (colourImage) {
            folder.writeColourImage("grid.ppm", 20, 10, gridImage(3));
        } else {
            folder.writeGreyImage("grid.pgm", 20, 10, gridImage(1));
        }
        folder.writeSettings({{"PIXEL", 7}, {"SPACING", S}, {"SERVO", V}, {"CONSOLE", console ? 1 : 0}});
        run = std::make_unique<appUnderTest>();
        run->connectBoard();
        configuration = run->board().bytes();
        run->takeConsole();
    }

    // The operator's double click on an image of the data folder in "image lister".
    void chooseInLister(const std::string& name) {
        guiCallbackData data("image lister", "IMAGE_LISTER");
        data.values.resize(3);
        data.values[0].type = guiEventValue::TYPE_INT;
        data.values[1].type = guiEventValue::TYPE_STRING;
        data.values[1].stringValue = folder.path() + "/images/" + name;
        data.values[2].type = guiEventValue::TYPE_STRING;
        data.values[2].stringValue = name;
        run->app().onPanelEvent(data);
    }

    // What takes long: a new image, or the panel's "save" or "restore" on a large settings file.
    std::vector<std::pair<const char*, std::function<void(testApp&)>>> fileOperations() {
        return {
            {"an image load", [&](testApp&) { chooseInLister("grid.pgm"); }},
            {"save", [](testApp& app) { pressAndRelease(app, app.panel.saveButton); }},
            {"restore", [](testApp& app) { pressAndRelease(app, app.panel.restoreButton); }},
        };
    }

    void launch() {
        run->app().panel.setBoolValue("LAUNCH", true, 0);
        run->stepFrame();
    }

    frameState state() {
        testApp& app = run->app();
        return {app.rowIndex,      app.columnIndex,   app.phaseTicks,  app.rowAdvancePhase,
                app.moveXForward,  app.moveXBackward, app.moveYForward, app.penDown};
    }

    // Every frame's state from the first printing frame to the end of the run.
    std::vector<frameState> runToEnd() {
        std::vector<frameState> trace;
        EXPECT_TRUE(run->stepUntil([&] {
            if (run->app().printFinished) return true;
            run->stepFrame();
            trace.push_back(state());
            return false;
        }));
        return trace;
    }

    // Pin changes after the given frame as "<pin><H|L>" words.
    std::string pinStory(int afterFrame, std::initializer_list<int> pins) {
        std::string story;
        for (const auto& change : run->board().changes()) {
            if (change.frame <= afterFrame) continue;
            if (std::find(pins.begin(), pins.end(), change.pin) == pins.end()) continue;
            story += (story.empty() ? "" : " ") + std::to_string(change.pin) + (change.level ? "H" : "L");
        }
        return story;
    }

    // Lengths in frames of the pen's pulses after the given frame.
    std::vector<int> penPulses(int afterFrame) { return workingFrames(run->board(), afterFrame, 13, 1); }

    tempDataFolder folder;
    std::unique_ptr<appUnderTest> run;
    std::vector<unsigned char> configuration;  // what the board got in its first ready frame
};

class printRunCollection : public printRun, public testing::WithParamInterface<bool> {};

TEST_P(printRunCollection, CollectsTheGridColumnByColumnOnceWithItsLines) {
    start(false, GetParam());
    launch();

    const std::vector<ofPoint>& cells = run->app().cells;
    const std::vector<ofPoint> expected = {{0, 0, 230}, {0, 7, 220}, {7, 0, 255},
                                           {7, 7, 230}, {14, 0, 240}, {14, 7, 200}};
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cells[i].x, expected[i].x) << i;
        EXPECT_EQ(cells[i].y, expected[i].y) << i;
        EXPECT_EQ(cells[i].z, expected[i].z) << i;
    }
    EXPECT_TRUE(run->app().cellsCollected);
    EXPECT_EQ(run->takeConsole(),
              "adding data 0  pixelNb6\nadding data 1  pixelNb6\nadding data 2  pixelNb6\n"
              "adding data 3  pixelNb6\nadding data 4  pixelNb6\nadding data 5  pixelNb6\n"
              "saved value  width by pixelate3\n");

    run->stepFrame();
    EXPECT_EQ(run->app().cells.size(), expected.size());
    EXPECT_EQ(run->takeConsole(), "");
}

INSTANTIATE_TEST_SUITE_P(greyAndColourImages, printRunCollection, testing::Values(false, true));

TEST_F(printRun, EveryCellRunsItsWindowsWithStrictBounds) {
    start();
    launch();
    const std::vector<frameState> trace = runToEnd();

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int gridColumn = row == 0 ? column : 2 - column;
            const int E = cellExposure[row][gridColumn];
            SCOPED_TRACE("row " + std::to_string(row) + " grid column " + std::to_string(gridColumn));
            std::vector<int> ticksSeen;
            for (const frameState& frame : trace) {
                if (frame.row != row || frame.column != column || frame.rowAdvance || frame.d <= 0) continue;
                const int d = frame.d;
                ticksSeen.push_back(d);
                const bool stepping = column > 0 && d < S + 1;
                EXPECT_EQ(frame.xForward, stepping && row == 0) << "d " << d;
                EXPECT_EQ(frame.xBackward, stepping && row == 1) << "d " << d;
                EXPECT_EQ(frame.pen, E > 1 && d > S + 1 && d <= S + 1 + E) << "d " << d;
            }
            // Every tick of the cell is seen, up to the end bound itself, and no further.
            ticksSeen.erase(std::unique(ticksSeen.begin(), ticksSeen.end()), ticksSeen.end());
            std::vector<int> allTicks(S + 1 + E + V);
            for (size_t i = 0; i < allTicks.size(); ++i) allTicks[i] = int(i) + 1;
            EXPECT_EQ(ticksSeen, allTicks);
        }
    }
}

TEST_F(printRun, RowsAlternateDirectionAndTheRowMotorAdvancesAfterEach) {
    start();
    launch();
    const int launchFrame = run->frame();
    const std::vector<frameState> trace = runToEnd();

    EXPECT_EQ(pinStory(launchFrame, {3, 4, 9, 13}), wholePrint);
    // The pen stays down for two frames a tick of its window, darker cells longer.
    EXPECT_EQ(penPulses(launchFrame), (std::vector<int>{38, 22, 86, 38, 54}));
    for (const auto& change : run->board().changes()) {
        if (change.frame > launchFrame && change.pin == 3 && change.level == 0) {
            EXPECT_EQ(run->board().levelAt(5, change.frame), 0) << "row motor runs forward";
        }
    }
    for (const frameState& frame : trace) {
        if (!frame.rowAdvance) continue;
        EXPECT_EQ(frame.yForward, frame.d > 0 && frame.d < S + 1) << frame.d;
    }
    testApp& app = run->app();
    EXPECT_TRUE(app.printFinished);
    EXPECT_EQ(app.rowIndex, 0);
    EXPECT_EQ(app.columnIndex, 0);
    EXPECT_EQ(app.scanForward, 1);

    const size_t bytesAtEnd = run->board().bytes().size();
    for (int i = 0; i < 50; ++i) run->stepFrame();
    EXPECT_EQ(run->board().bytes().size(), bytesAtEnd) << "a finished run stays still";
}

TEST_F(printRun, TheCurrentGreyFollowsTheDirectionOfTheRow) {
    start();
    launch();
    testApp& app = run->app();
    ASSERT_TRUE(run->stepUntil([&] { return app.rowIndex == 1; }));
    run->stepFrame();
    EXPECT_EQ(app.scanForward, 0);
    EXPECT_EQ(app.currentGrey, cellGrey[1][2]);
    ASSERT_TRUE(run->stepUntil([&] { return app.columnIndex == 1; }));
    run->stepFrame();
    EXPECT_EQ(app.currentGrey, cellGrey[1][1]);
}

// Where the grid shrinks under the print: in the third cell of the first row, or in the last cell of
// the last row, whose column lies outside both a 7 pixels wide picture's grid and that of "PIXEL" 10.
struct shrinkPlace {
    const char* place;
    std::function<bool(const testApp&, const recordedBoard&)> reached;
};

struct gridChange {
    const char* change;
    bool whilePaused;
    std::function<void(testApp&)> make;
};

// Frames of the row motor's runs after the given frame.
std::vector<int> rowStepFrames(const recordedBoard& board, int afterFrame) {
    return workingFrames(board, afterFrame, 3, 0);
}

TEST_F(printRun, AGridThatShrinksUnderACellEndsTheRowPenUpAndAdvancesItAsAnyOther) {
    const int thirdCellPenEnd = S + 1 + cellExposure[0][2];
    const shrinkPlace places[] = {
        {"the third cell's column step", [](const testApp& app, const recordedBoard& board) {
             return app.rowIndex == 0 && app.columnIndex == 2 && board.level(4) == 0;
         }},
        {"the third cell's dot", [](const testApp& app, const recordedBoard& board) {
             return app.rowIndex == 0 && app.columnIndex == 2 && board.level(13) == 1;
         }},
        {"the third cell's pen-up window", [=](const testApp& app, const recordedBoard&) {
             return app.rowIndex == 0 && app.columnIndex == 2 && app.phaseTicks > thirdCellPenEnd;
         }},
        {"the last row's last dot", [](const testApp& app, const recordedBoard& board) {
             return app.rowIndex == 1 && app.columnIndex == 2 && board.level(13) == 1;
         }},
    };
    const gridChange changes[] = {
        {"a narrower picture", false, [&](testApp&) { chooseInLister("narrow.pgm"); }},
        {"a narrower picture while paused", true, [&](testApp&) { chooseInLister("narrow.pgm"); }},
        {"\"PIXEL\" 10", false, [](testApp& app) { app.panel.setIntValue("PIXEL", 10, 0); }},
    };
    start();
    launch();
    const int launchFrame = run->frame();
    runToEnd();
    ASSERT_FALSE(rowStepFrames(run->board(), launchFrame).empty());
    const int rowStep = rowStepFrames(run->board(), launchFrame).front();

    for (const gridChange& change : changes) {
        for (const shrinkPlace& place : places) {
            SCOPED_TRACE(testing::Message() << change.change << " in " << place.place);
            run.reset();
            folder.clear();
            folder.writeGreyImage("narrow.pgm", 7, 10, std::vector<unsigned char>(70, 128));
            start();
            launch();
            testApp& app = run->app();
            ASSERT_TRUE(run->stepUntil([&] { return place.reached(app, run->board()); }));
            if (change.whilePaused) app.keyPressed('p');
            run->stepFrame();
            change.make(app);
            if (change.whilePaused) {
                for (int i = 0; i < 5; ++i) run->stepFrame();
                app.keyPressed('p');
            }
            const int changeFrame = run->frame();
            run->stepFrame();
            EXPECT_EQ(run->board().level(13), 0) << "the pen up at the next driving";
            ASSERT_TRUE(run->stepUntil([&] { return app.printFinished; }, 2000));
            const std::string afterChange = pinStory(changeFrame, {3, 4, 13});
            EXPECT_EQ(afterChange.substr(0, afterChange.find("3L") + 2).find("13H"), std::string::npos)
                << "no dot before the row advance: " << afterChange;
            for (int frames : rowStepFrames(run->board(), changeFrame)) {
                EXPECT_EQ(frames, rowStep) << "every row step as long as an uncut one";
            }
            const size_t bytesAtEnd = run->board().bytes().size();
            for (int i = 0; i < 50; ++i) run->stepFrame();
            EXPECT_EQ(run->board().bytes().size(), bytesAtEnd) << "a finished print stays still";
            EXPECT_EQ(run->board().level(13), 0);
            EXPECT_EQ(run->board().level(3), 1);
            EXPECT_EQ(run->board().level(4), 1);
        }
    }
}

TEST_F(printRun, ACellEndWaitsTwoMillisecondsAndARowEndThree) {
    start();
    launch();
    const int startMillis = ofGetElapsedTimeMillis();
    const int startFrame = run->frame();
    runToEnd();
    const int frameMillis = (run->frame() - startFrame) * appUnderTest::frameMillis;
    EXPECT_EQ(ofGetElapsedTimeMillis() - startMillis, frameMillis + 6 * 2 + 2 * 3);
}

TEST_F(printRun, ConsoleOnTracesEveryPhase) {
    start(true);
    launch();
    run->takeConsole();
    runToEnd();
    const std::vector<std::string> lines = linesOf(run->takeConsole());

    EXPECT_TRUE(contains(lines, "step X -UP  diffTimer 1  spacing 5"));
    EXPECT_TRUE(contains(lines, "step X -UP  diffTimer 5  spacing 5"));
    EXPECT_FALSE(contains(lines, "step X -UP  diffTimer 6  spacing 5"));
    // The first cell: E 19, pen down for 6 < d < 25, up for 25 < d < 35.
    EXPECT_FALSE(contains(lines, "servo DOWN  diffTimer 6  spacing+timing 24  spacing 5"));
    EXPECT_TRUE(contains(lines, "servo DOWN  diffTimer 7  spacing+timing 24  spacing 5"));
    EXPECT_TRUE(contains(lines, "servo DOWN  diffTimer 24  spacing+timing 24  spacing 5"));
    EXPECT_FALSE(contains(lines, "servo DOWN  diffTimer 25  spacing+timing 24  spacing 5"));
    EXPECT_FALSE(contains(lines, "servo UP  diffTimer 25  spacing+timing 24  spacing 5  spacing+servoMove+timing 34"));
    EXPECT_TRUE(contains(lines, "servo UP  diffTimer 26  spacing+timing 24  spacing 5  spacing+servoMove+timing 34"));
    EXPECT_TRUE(contains(lines, "servo UP  diffTimer 34  spacing+timing 24  spacing 5  spacing+servoMove+timing 34"));
    EXPECT_EQ(countOf(lines, "end phase"), 6);
    EXPECT_EQ(countOf(lines, "end y phase"), 2);
}

TEST_F(printRun, ConsoleOffPrintsOnlyTheCollection) {
    start(false);
    launch();
    EXPECT_EQ(linesOf(run->takeConsole()).size(), 7u);
    runToEnd();
    EXPECT_EQ(run->takeConsole(), "");
}

TEST_F(printRun, APauseLiftsThePenAndTheDotThenGetsTheTicksItHadLeft) {
    for (int pausedFrames : {1, 7, 300}) {
        SCOPED_TRACE(testing::Message() << pausedFrames << " frames paused");
        run.reset();
        start();
        launch();
        testApp& app = run->app();
        const int launchFrame = run->frame();
        ASSERT_TRUE(run->stepUntil([&] { return app.penDown && app.phaseTicks == S + 8; }));
        const frameState held = state();

        const size_t bytesBefore = run->board().bytes().size();
        app.keyPressed('p');
        run->board().poll(run->frame());
        EXPECT_EQ(run->board().bytes().size(), bytesBefore) << "nothing from the key itself";
        run->stepFrame();
        EXPECT_EQ(run->board().level(13), 0) << "the pen lifts in the next update";
        const size_t bytesPaused = run->board().bytes().size();
        for (int i = 1; i < pausedFrames; ++i) run->stepFrame();
        EXPECT_EQ(run->board().bytes().size(), bytesPaused) << "nothing moves while paused";
        EXPECT_EQ(state().d, held.d);
        EXPECT_EQ(state().column, held.column);

        app.keyPressed('p');
        // In step with the timer's ticks, every second frame.
        EXPECT_TRUE(run->stepUntil([&] { return run->board().level(13) == 1; }, 2))
            << "down again as the print resumes";
        runToEnd();
        EXPECT_EQ(pinStory(launchFrame, {3, 4, 9, 13}), std::string("13H 13L ") + wholePrint)
            << "the first dot in two parts around the pause";
        // The cut dot: as many frames down as the uncut one.
        const std::vector<int> pulses = penPulses(launchFrame);
        ASSERT_GE(pulses.size(), 2u);
        EXPECT_EQ(pulses[0] + pulses[1], 2 * cellExposure[0][0]);
    }
}

struct boardLossCase {
    int unpluggedMillis;
    int openedAfterMillis;  // the port is tried every 2 s after the loss
    int pausedFrames;       // 'p' pressed this many frames before the loss; 0: not at all
};

TEST_F(printRun, ALostBoardHoldsThePrintUntilANewBoardIsBackAndPIsPressed) {
    for (const boardLossCase& c : {boardLossCase{500, 2000, 0}, boardLossCase{3000, 4000, 0}, boardLossCase{500, 2000, 7}}) {
        SCOPED_TRACE(testing::Message() << "unplugged for " << c.unpluggedMillis << " ms, "
                                        << c.pausedFrames << " frames paused before");
        run.reset();
        start();
        launch();
        testApp& app = run->app();
        const int launchFrame = run->frame();
        ASSERT_TRUE(run->stepUntil([&] { return app.penDown && app.phaseTicks == S + 8; }));
        const frameState held = state();
        if (c.pausedFrames > 0) app.keyPressed('p');
        for (int i = 0; i < c.pausedFrames; ++i) run->stepFrame();
        // Frames the pen was down before the cut, counted as the board's pulses are.
        const std::vector<int> pulsesBefore = penPulses(launchFrame);
        const int downBefore = pulsesBefore.empty() ? run->frame() + 1 - run->board().changes().back().frame
                                                    : pulsesBefore.front();

        run->board().unplug();
        run->takeConsole();
        run->stepFrame();
        const int lossMillis = ofGetElapsedTimeMillis();
        while (ofGetElapsedTimeMillis() - lossMillis < c.unpluggedMillis) run->stepFrame();
        EXPECT_EQ(run->takeConsole(), "OF_ERROR: ofSerial: trouble reading from port\n"
                                      "OF_ERROR: ofArduino: board link lost on " + run->board().linkPath() + "\n");
        EXPECT_EQ(state().column, held.column);
        EXPECT_EQ(state().d, held.d);
        EXPECT_TRUE(app.paused);

        run->board().plugIn();
        const size_t bytesBefore = run->board().bytes().size();
        ASSERT_TRUE(run->stepUntil([&] { return run->board().bytes().size() > bytesBefore; }, 1000));
        const int openedAfter = ofGetElapsedTimeMillis() - lossMillis - 4000;
        EXPECT_GE(openedAfter, c.openedAfterMillis);
        EXPECT_LE(openedAfter, c.openedAfterMillis + 3 * appUnderTest::frameMillis);
        const std::vector<unsigned char> again(run->board().bytes().begin() + long(bytesBefore),
                                               run->board().bytes().end());
        EXPECT_EQ(again, configuration) << "a new board: configured from the start";

        for (int i = 0; i < 100; ++i) run->stepFrame();
        EXPECT_EQ(run->board().bytes().size(), bytesBefore + configuration.size()) << "held until 'p'";
        EXPECT_EQ(state().column, held.column);
        app.keyPressed('p');
        const int resumeFrame = run->frame();
        runToEnd();
        EXPECT_EQ(pinStory(resumeFrame, {3, 4, 9, 13}), wholePrint) << "what the cut dot had left, then the rest";
        ASSERT_FALSE(penPulses(resumeFrame).empty());
        // The cut dot: as many frames down as the uncut one, 38, give or take the frame of a tick.
        EXPECT_NEAR(downBefore + penPulses(resumeFrame).front(), 2 * cellExposure[0][0], 1);
    }
}

// A board lost while no print runs: the returning board is set up and nothing waits for 'p'.
TEST_F(printRun, ABoardLostWhileNoPrintRunsPausesNothing) {
    const std::vector<std::pair<const char*, std::function<void(testApp&)>>> cases = {
        {"launch off", [](testApp&) {}},
        {"launch off during the run", [&](testApp& app) {
             launch();
             ASSERT_TRUE(run->stepUntil([&] { return app.columnIndex == 1; }));
             app.panel.setBoolValue("LAUNCH", false, 0);
             run->stepFrame();
         }},
        {"the print finished", [&](testApp&) {
             launch();
             runToEnd();
         }},
    };
    for (const auto& [before, arrange] : cases) {
        SCOPED_TRACE(before);
        run.reset();
        start();
        testApp& app = run->app();
        arrange(app);
        run->board().unplug();
        run->takeConsole();
        ASSERT_TRUE(run->stepUntil([&] { return !app.boardConfigured; }, 10));
        run->board().plugIn();
        ASSERT_TRUE(run->stepUntil([&] { return app.boardConfigured; }, 1000));
        EXPECT_FALSE(app.paused);
        run->takeConsole();
        if (app.printFinished) continue;
        const int backFrame = run->frame();
        launch();
        EXPECT_TRUE(run->stepUntil([&] { return !pinStory(backFrame, {4, 13}).empty(); }, 1000))
            << "\"launch\" prints at once";
    }
}

// The window at the place reached: a column step (column motor) or a dot (pen).
struct loadCase {
    const char* window;
    int pin;
    int working;
};

TEST_F(printRun, AFileLetsThePrintsFrameRunOutThenStopsTheMachineAndThePrintHoldsAFrame) {
    for (const auto& [operation, perform] : fileOperations()) {
    for (const loadCase& c : {loadCase{"column step", 4, 0}, loadCase{"dot", 13, 1}}) {
    // Frames as the program runs them, and as a busy machine stretches them.
    for (int frameMillis : {appUnderTest::frameMillis, 60}) {
        SCOPED_TRACE(testing::Message() << operation << " in a " << c.window << ", frames of "
                                        << frameMillis << " ms");
        run.reset();
        start();
        launch();
        testApp& app = run->app();
        ASSERT_TRUE(run->stepUntil([&] {
            run->stepFrame(frameMillis);
            return app.columnIndex == 1 && run->board().level(c.pin) == c.working;
        }));
        const int drivenAt = ofGetElapsedTimeMillis();
        const int d = app.phaseTicks;

        run->advanceMillis(5);
        perform(app);
        EXPECT_EQ(ofGetElapsedTimeMillis() - drivenAt, frameMillis) << "the frame ran out first";
        run->board().poll(run->frame());
        EXPECT_EQ(run->board().level(3), 1);
        EXPECT_EQ(run->board().level(4), 1);
        EXPECT_EQ(run->board().level(13), 0);
        run->stepFrame(frameMillis);
        EXPECT_EQ(run->board().level(c.pin), 1 - c.working) << "the next frame holds at rest";
        EXPECT_EQ(app.phaseTicks, d);
        // In step with the timer's ticks, every second frame, the print goes on as it was.
        EXPECT_TRUE(run->stepUntil([&] { return run->board().level(c.pin) == c.working; }, 2));
        EXPECT_LE(app.phaseTicks, d + 1);
    }
    }
    }
}

// A file chosen, saved or restored while no print drives the pins waits for nothing.
TEST_F(printRun, AFileWithNoPrintOnThePinsStopsTheMachineAtOnce) {
    for (const auto& [operation, perform] : fileOperations()) {
        for (bool paused : {false, true}) {
            SCOPED_TRACE(testing::Message() << operation << (paused ? ", print paused" : ", no print"));
            run.reset();
            start();
            testApp& app = run->app();
            if (paused) {
                launch();
                ASSERT_TRUE(run->stepUntil([&] { return app.columnIndex == 1; }));
                app.keyPressed('p');
                run->stepFrame();
            }
            run->advanceMillis(5);
            const int before = ofGetElapsedTimeMillis();
            perform(app);
            EXPECT_EQ(ofGetElapsedTimeMillis(), before);
        }
    }
}

// A frame that took seconds (one that collected a large picture's cells) is no measure of the next:
// a file's hold waits two frame periods at the most before it stops the machine.
TEST_F(printRun, AFileHoldAfterAFrameOfSecondsWaitsTwoFramePeriodsAtMost) {
    start();
    launch();
    testApp& app = run->app();
    ASSERT_TRUE(run->stepUntil([&] { return run->board().level(13) == 1; }));
    run->stepFrame(3000);
    ASSERT_EQ(run->board().level(13), 1);
    const int drivenAt = ofGetElapsedTimeMillis();
    pressAndRelease(app, app.panel.saveButton);
    EXPECT_EQ(ofGetElapsedTimeMillis() - drivenAt, 2 * appUnderTest::frameMillis);
    run->board().poll(run->frame());
    EXPECT_EQ(run->board().level(13), 0);
}

// Where a hold cuts the print: the pin that works there, its working level, and the frame whose
// step first asks for that work.
struct cutWindow {
    const char* window;
    int pin;
    int working;
    std::function<bool(const testApp&)> asked;
};

// A hold made in the frame reached and let go again; returns the frame after which the print
// goes on. Every hold cuts the print from the next frame on: a file, which comes within a frame,
// lets that frame run out first.
struct holdCase {
    std::string hold;
    std::function<int()> holdAndLetGo;
};

TEST_F(printRun, EveryHoldCutsThePrintWithoutChangingItsRunFrameForFrame) {
    // Each frame's run lines and pen, and the direction of a motor that runs: a board set up again
    // after a loss starts with its direction lines low.
    const auto pinColumn = [](int pin) { return pin == 3 ? 0 : pin == 4 ? 1 : 2; };
    const auto levelsOfPrint = [&](int launchFrame, int frames, std::function<int(int)> frameOf) {
        std::vector<std::vector<int>> levels;
        for (int f = launchFrame + 1; f <= launchFrame + frames; ++f) {
            const auto level = [&](int pin) { return run->board().levelAt(pin, frameOf(f)); };
            levels.push_back({level(3), level(4), level(13), level(3) == 0 ? level(5) : -1,
                              level(4) == 0 ? level(9) : -1});
        }
        return levels;
    };
    start();
    launch();
    int launchFrame = run->frame();
    runToEnd();
    const int printFrames = run->frame() - launchFrame;
    const std::vector<std::vector<int>> uncut =
        levelsOfPrint(launchFrame, printFrames, [](int f) { return f; });

    const auto pressP = [&](int pausedFrames) {
        run->app().keyPressed('p');
        for (int i = 0; i < pausedFrames; ++i) run->stepFrame();
        run->app().keyPressed('p');
        return run->frame();
    };
    // "launch" switched off and on again while the print is paused.
    const auto launchOffAndOnWhilePaused = [&](const std::function<void()>& before) {
        testApp& app = run->app();
        before();
        app.keyPressed('p');
        run->stepFrame();
        app.panel.setBoolValue("LAUNCH", false, 0);
        for (int i = 0; i < 5; ++i) run->stepFrame();
        app.panel.setBoolValue("LAUNCH", true, 0);
        run->stepFrame();
        app.keyPressed('p');
        return run->frame();
    };
    // A new board comes back; 'p' is pressed once it is configured, or while it still boots.
    const auto loseTheBoard = [&](bool pWhileBooting) {
        testApp& app = run->app();
        run->board().unplug();
        EXPECT_TRUE(run->stepUntil([&] { return !app.boardConfigured; }, 10));
        run->board().plugIn();
        if (pWhileBooting) {
            EXPECT_TRUE(run->stepUntil([&] { return app.board.isBooting(); }, 1000));
            app.keyPressed('p');
        }
        // Let go by 'p', the print may go on in the board's first frame.
        EXPECT_TRUE(run->stepUntil([&] { return app.boardConfigured; }, 1000));
        if (pWhileBooting) return run->frame() - 1;
        app.keyPressed('p');
        return run->frame();
    };
    std::vector<holdCase> holds = {
        {"'p' for a frame", [&] { return pressP(1); }},
        {"'p' for two frames", [&] { return pressP(2); }},
        {"'p' for three frames", [&] { return pressP(3); }},
        {"a lost board", [&] { return loseTheBoard(false); }},
        {"a lost board, 'p' while the new one boots", [&] { return loseTheBoard(true); }},
        {"'p', \"launch\" off and on, 'p'", [&] { return launchOffAndOnWhilePaused([] {}); }},
        {"a save, 'p', \"launch\" off and on, 'p'", [&] {
             return launchOffAndOnWhilePaused([&] { pressAndRelease(run->app(), run->app().panel.saveButton); });
         }},
    };
    for (const auto& [operation, perform] : fileOperations()) {
        for (int millisIntoFrame : {0, 30}) {
            const std::function<void(testApp&)> performIt = perform;
            holds.push_back({std::string(operation) + (millisIntoFrame == 0 ? " just after" : " late in") + " a frame",
                             [this, millisIntoFrame, performIt] {
                                 run->advanceMillis(millisIntoFrame);
                                 performIt(run->app());
                                 return run->frame();
                             }});
        }
    }
    const cutWindow windows[] = {
        {"column step", 4, 0, [](const testApp& app) { return app.moveXForward; }},
        {"row step", 3, 0, [](const testApp& app) { return app.moveYForward; }},
        {"dot", 13, 1, [](const testApp& app) { return app.penDown && app.columnIndex == 1; }},
    };
    for (const holdCase& hold : holds) {
        for (const cutWindow& window : windows) {
            // Both frames of the window's first tick.
            for (int framesIn = 0; framesIn < 2; ++framesIn) {
                SCOPED_TRACE(testing::Message() << hold.hold << " in the " << window.window
                                                << ", frame " << framesIn << " of its first tick");
                run.reset();
                start();
                launch();
                launchFrame = run->frame();
                testApp& app = run->app();
                ASSERT_TRUE(run->stepUntil([&] { return window.asked(app); }));
                for (int i = 0; i < framesIn; ++i) run->stepFrame();
                const int cutFrame = run->frame();
                const int letGoFrame = hold.holdAndLetGo();
                runToEnd();

                // The hold's frames taken out: the print goes on where it was cut.
                int goesOnFrame = letGoFrame + 1;
                while (run->board().levelAt(window.pin, goesOnFrame) != window.working) ++goesOnFrame;
                const int holdStart = cutFrame + 1;
                int worksFrom = holdStart;
                while (uncut[size_t(worksFrom - launchFrame - 1)][pinColumn(window.pin)] != window.working) {
                    ++worksFrom;
                }
                const int heldFrames = goesOnFrame - worksFrom;
                const auto uncutFrame = [&](int f) { return f < holdStart ? f : f + heldFrames; };
                EXPECT_TRUE(levelsOfPrint(launchFrame, printFrames, uncutFrame) == uncut);
            }
        }
    }
}

// The parts of the print a pin works in, in the board's ms: its working pieces summed up to the
// next work of another of the machine's pins (a dot ends at the next step, a step at the dot).
std::vector<int> workedMillis(const recordedBoard& board, int afterFrame, int pin, int working) {
    std::vector<int> parts;
    int workingSince = -1;
    bool partOpen = false;
    for (const auto& change : board.changes()) {
        if (change.frame <= afterFrame) continue;
        const bool works = change.level == (change.pin == 13 ? 1 : 0);
        if (change.pin != pin) {
            if (works && (change.pin == 3 || change.pin == 4 || change.pin == 13)) partOpen = false;
            continue;
        }
        if (change.level == working) {
            if (!partOpen) parts.push_back(0);
            partOpen = true;
            workingSince = change.millis;
        } else if (workingSince >= 0) {
            parts.back() += change.millis - workingSince;
            workingSince = -1;
        }
    }
    return parts;
}

// A file's hold made so many times in the first dot or column step of the print, each in a frame
// that part is driven again, its input landing so many ms after that frame's pin driving.
struct fileHoldInTheLoop {
    const char* operation;
    int holds;
    int inputMillis;
};

// In the frame loop's own time: frames start at least 38 ms apart, or further on a busy machine,
// and input is read a few ms after a frame's driving, when its drawing is done. A file's hold
// cuts nothing there, as 'p' cuts nothing: every dot and step lasts what it lasts uncut.
TEST_F(printRun, AFileHoldInTheFrameLoopLeavesEveryDotAndStepAsLongAsUncut) {
    const std::map<std::string, std::function<void(testApp&)>> perform = [&] {
        std::map<std::string, std::function<void(testApp&)>> byName;
        for (const auto& [name, operation] : fileOperations()) byName[name] = operation;
        return byName;
    }();
    const loadCase parts[] = {{"column step", 4, 0}, {"dot", 13, 1}};
    // One frame: the update drives the pins, then the hold's input lands if it is due, and the
    // frame runs its length.
    const auto runFrame = [&](int frameMillis, int inputMillis, const std::function<bool()>& holdIsDue,
                              const std::function<void()>& hold) {
        run->runFrame(0);
        const int drivenAt = ofGetElapsedTimeMillis();
        if (holdIsDue()) {
            run->advanceMillis(inputMillis);
            hold();
            run->board().poll(run->frame());
        }
        const int left = drivenAt + frameMillis - ofGetElapsedTimeMillis();
        if (left > 0) run->advanceMillis(left);
    };
    // The print's parts at the part's pin; each hold comes in the first frame of a piece of the
    // cut part, the first frame it is driven again after the hold before.
    const auto printWith = [&](int frameMillis, const loadCase& part, const fileHoldInTheLoop& hold) {
        run.reset();
        start();
        launch();
        const int launchFrame = run->frame();
        testApp& app = run->app();
        int holdsLeft = hold.holds;
        bool wasWorking = false;
        const auto holdIsDue = [&] {
            const bool works = run->board().level(part.pin) == part.working;
            const bool due = works && !wasWorking && holdsLeft > 0;
            wasWorking = works && !due;
            if (due) --holdsLeft;
            return due;
        };
        for (int frame = 0; frame < 5000 && !app.printFinished; ++frame) {
            runFrame(frameMillis, hold.inputMillis, holdIsDue, [&] { perform.at(hold.operation)(app); });
        }
        EXPECT_TRUE(app.printFinished);
        EXPECT_EQ(holdsLeft, 0);
        return workedMillis(run->board(), launchFrame, part.pin, part.working);
    };
    struct loopCase {
        int frameMillis;
        std::vector<fileHoldInTheLoop> holds;
    };
    const loopCase cases[] = {
        {appUnderTest::frameMillis,
         {{"save", 1, 3}, {"save", 3, 12}, {"save", 3, 22}, {"save", 1, 34}, {"restore", 2, 12},
          {"an image load", 2, 22}}},
        // A busy machine, or a large picture: frames of 60 ms.
        {60, {{"save", 1, 25}, {"save", 3, 25}, {"restore", 1, 50}, {"an image load", 3, 12}}},
    };
    for (const loopCase& c : cases) {
        for (const loadCase& part : parts) {
            const std::vector<int> uncut = printWith(c.frameMillis, part, {"save", 0, 0});
            ASSERT_FALSE(uncut.empty());
            const int allowed = c.frameMillis == appUnderTest::frameMillis ? 5 : c.frameMillis / 2;
            for (const fileHoldInTheLoop& hold : c.holds) {
                SCOPED_TRACE(testing::Message() << hold.holds << " x " << hold.operation << " "
                                                << hold.inputMillis << " ms into frames of "
                                                << c.frameMillis << " ms, in the first " << part.window);
                const std::vector<int> cut = printWith(c.frameMillis, part, hold);
                ASSERT_EQ(cut.size(), uncut.size());
                for (size_t i = 0; i < cut.size(); ++i) {
                    EXPECT_NEAR(cut[i], uncut[i], allowed) << part.window << " " << i;
                }
            }
        }
    }
}

// "launch" off with no hold lets the timer count on: switched on again, the phase goes on at the
// count reached, whichever frame of a tick it went off in, also after a pause let go meanwhile.
TEST_F(printRun, LaunchOffAndOnGoesOnAtTheCountReachedInEitherFrameOfATick) {
    for (bool pausedFirst : {false, true}) {
        std::vector<int> penFrames;
        for (int framesIn = 0; framesIn < 2; ++framesIn) {
            SCOPED_TRACE(testing::Message() << (pausedFirst ? "paused, then " : "") << "off in frame "
                                            << framesIn << " of the dot's first tick");
            run.reset();
            start();
            launch();
            testApp& app = run->app();
            const int launchFrame = run->frame();
            ASSERT_TRUE(run->stepUntil([&] { return app.penDown; }));
            for (int i = 0; i < framesIn; ++i) run->stepFrame();
            if (pausedFirst) app.keyPressed('p');
            run->stepFrame();
            app.panel.setBoolValue("LAUNCH", false, 0);
            run->stepFrame();
            if (pausedFirst) app.keyPressed('p');
            const int countAtOff = app.phaseTimer.count - app.phaseStartTick;
            for (int i = 0; i < 20; ++i) run->stepFrame();
            const int counted = app.phaseTimer.count - app.phaseStartTick - countAtOff;
            app.panel.setBoolValue("LAUNCH", true, 0);
            run->stepFrame();
            EXPECT_EQ(app.phaseTicks, countAtOff + counted);
            runToEnd();
            const std::vector<int> pulses = penPulses(launchFrame);
            penFrames.push_back(std::accumulate(pulses.begin(), pulses.end(), 0));
        }
        EXPECT_NEAR(penFrames[0], penFrames[1], 1) << "the dot cut as much in either frame";
    }
}

// Signal handling is process-wide: the case runs in a child process of its own.
using printRunDeathTest = printRun;

// Ctrl-Z right after "launch": the frame that takes it up would collect the cells (minutes for a
// large picture) and start the print. It starts nothing; the launched print waits for 'p'.
TEST_F(printRunDeathTest, ACtrlZTakenUpInTheLaunchFrameStartsNothing) {
    start();
    testApp& app = run->app();
    EXPECT_EXIT(
        {
            ofProcessSignals::install();
            std::raise(SIGTSTP);
            ofProcessSignals::takeSuspendRequest();
            app.panel.setBoolValue("LAUNCH", true, 0);
            run->stepFrame();
            run->board().poll(run->frame());
            const bool atRest = run->board().level(3) == 1 && run->board().level(4) == 1 &&
                                run->board().level(13) == 0;
            std::_Exit(!app.cellsCollected && app.paused && atRest ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Greys of a second 20 x 10 image, by row and grid column; "PIXEL" 7 as before.
const int secondGrey[2][3] = {{217, 242, 191}, {242, 217, 205}};

struct shownCellsCase {
    const char* change;
    std::vector<int> pulses;  // frames of each dot after the change: two a tick of its window
};

TEST_F(printRun, ANewImageOrCellSizeDuringARunPrintsTheCellsShownFromThePlaceReached) {
    const shownCellsCase cases[] = {
        // Exposures 10 and 50 on the way out, 39, 29 and 10 on the way back.
        {"image", {20, 100, 78, 58, 20}},
        // "PIXEL" 5: a grid of 4 x 2 whose cells take the old greys at x 5, 10, 15, and at y 5 of
        // the first row of greys: exposures 19, 0, 11, then 11, 0, 19, 19.
        {"cell size", {38, 22, 22, 38, 38}},
    };
    std::vector<unsigned char> second;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) second.push_back(static_cast<unsigned char>(secondGrey[y / 7][x / 7]));
    }
    for (const shownCellsCase& c : cases) {
        SCOPED_TRACE(c.change);
        run.reset();
        folder.clear();
        start();
        launch();
        testApp& app = run->app();
        ASSERT_TRUE(run->stepUntil([&] { return app.columnIndex == 1; }));
        if (std::string(c.change) == "image") {
            folder.writeGreyImage("second.pgm", 20, 10, second);
            chooseInLister("second.pgm");
        } else {
            app.panel.setIntValue("PIXEL", 5, 0);
        }
        const int changeFrame = run->frame();
        runToEnd();
        EXPECT_EQ(penPulses(changeFrame), c.pulses);
    }
}

TEST_F(printRun, OnlyTheKeyPTogglesPause) {
    start();
    testApp& app = run->app();
    for (int key : {int('P'), int('q'), int(' '), 27, 112 + 256}) {
        app.keyPressed(key);
        EXPECT_FALSE(app.paused) << key;
    }
    app.keyPressed('p');
    EXPECT_TRUE(app.paused);
    app.keyPressed('p');
    EXPECT_FALSE(app.paused);
}

TEST_F(printRun, TheFirstCellGetsItsFullWindowsHoweverLateTheLaunch) {
    start();
    for (int i = 0; i < 400; ++i) run->stepFrame();
    launch();
    const int launchFrame = run->frame();
    runToEnd();
    ASSERT_FALSE(penPulses(launchFrame).empty());
    EXPECT_EQ(penPulses(launchFrame).front(), 2 * cellExposure[0][0]);
}

TEST_F(printRun, ARunStartedWhileTheBoardBootsBeginsWithItsFirstReadyFrame) {
    for (bool storedOn : {true, false}) {
        SCOPED_TRACE(storedOn ? "launch stored on" : "launched at once");
        run.reset();
        folder.writeGreyImage("grid.pgm", 20, 10, gridImage(1));
        folder.writeSettings({{"PIXEL", 7}, {"SPACING", S}, {"SERVO", V}, {"LAUNCH", storedOn ? 1 : 0}});
        run = std::make_unique<appUnderTest>();
        run->plugBoard();
        run->app().panel.setBoolValue("LAUNCH", true, 0);
        ASSERT_TRUE(run->stepUntil([&] { return run->app().boardConfigured; }));
        const int readyFrame = run->frame();
        runToEnd();
        EXPECT_EQ(pinStory(readyFrame, {3, 4, 9, 13}), wholePrint);
        ASSERT_FALSE(penPulses(readyFrame).empty());
        EXPECT_EQ(penPulses(readyFrame).front(), 2 * cellExposure[0][0]);
    }
}

TEST(printRunAtStart, WithoutAnImageTheCollectionNeverFinishes) {
    tempDataFolder folder;
    folder.writeSettings({{"LAUNCH", 1}});
    appUnderTest run;
    run.takeConsole();
    for (int i = 0; i < 20; ++i) run.stepFrame();
    EXPECT_FALSE(run.app().cellsCollected);
    EXPECT_TRUE(run.app().cells.empty());
    EXPECT_EQ(run.takeConsole(), "");
}

TEST(printRunAtStart, LaunchStoredOnCollectsBeforeTheFirstFrameAndReachesNoPinForFourSeconds) {
    tempDataFolder folder;
    folder.writeGreyImage("grid.pgm", 20, 10, gridImage(1));
    folder.writeSettings({{"SPACING", S}, {"SERVO", V}, {"LAUNCH", 1}});
    appUnderTest run;
    run.plugBoard();
    EXPECT_TRUE(run.app().cellsCollected);
    const std::vector<std::string> lines = linesOf(run.takeConsole());
    EXPECT_TRUE(contains(lines, "adding data 5  pixelNb6"));
    EXPECT_TRUE(contains(lines, "saved value  width by pixelate3"));

    while (run.frame() * appUnderTest::frameMillis < 4000 - appUnderTest::frameMillis) run.stepFrame();
    EXPECT_TRUE(run.board().bytes().empty());
    EXPECT_FALSE(run.app().boardConfigured);
}

}  // namespace
