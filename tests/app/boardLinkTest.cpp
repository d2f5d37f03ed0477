#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appUnderTest.h"
#include "ofProcessSignals.h"
#include "ofUtils.h"
#include "tempDataFolder.h"

namespace {

using bytes = std::vector<unsigned char>;

bytes configurationBytes() {
    bytes expected = {0xF4, 0x00, 0x01, 0xF4, 0x01, 0x01};
    for (unsigned char pin = 2; pin <= 12; ++pin) {
        const bytes mode = {0xF4, pin, 0x01, static_cast<unsigned char>(pin < 8 ? 0xD0 : 0xD1), 0x00};
        expected.insert(expected.end(), mode.begin(), mode.end());
    }
    const bytes tail = {0xF4, 0x05, 0x01, 0xD0, 0x00, 0xF4, 0x09, 0x01, 0xD1, 0x00,
                        0xF4, 0x04, 0x01, 0xD0, 0x00, 0xF4, 0x03, 0x01, 0xD0, 0x00,
                        0x90, 0x00, 0x00, 0x90, 0x00, 0x00, 0x91, 0x00, 0x00, 0x91, 0x00, 0x00};
    expected.insert(expected.end(), tail.begin(), tail.end());
    return expected;
}

// Pins 3 and 4 high (both motors stopped), pin 13 low (the pen up), the other pins of their ports
// as recorded: a board nothing has configured yet has them all low.
const bytes restLevels = {0x90, 0x18, 0x00, 0x91, 0x00, 0x00};

class boardLink : public testing::Test {
protected:
    void SetUp() override { run = std::make_unique<appUnderTest>(); }

    void moveMouse(int x, int y) {
        run->app().mouseX = x;
        run->app().mouseY = y;
    }

    // Drags the panel by its title bar to the right half of the window, off the jog squares.
    void dragPanelAside() {
        testApp& app = run->app();
        app.mousePressed(20, 15, 0);
        app.mouseDragged(520, 15, 0);
        app.mouseReleased(520, 15, 0);
    }

    // A configured board with the column motor jogged forward and the pen down for a print.
    void runTheColumnMotorWithThePenDown() {
        run->connectBoard();
        dragPanelAside();
        run->app().panel.setBoolValue("LAUNCH", true, 0);
        moveMouse(50, 30);
        run->stepFrame();
        run->stepFrame();
        run->app().penDown = true;
        run->app().driveBoardPins();
        run->board().poll(run->frame());
    }

    // Presses the panel's minimise box, at the right end of its title bar.
    void minimisePanel() {
        run->app().mousePressed(246, 18, 0);
        run->app().mouseReleased(246, 18, 0);
    }

    tempDataFolder folder;
    std::unique_ptr<appUnderTest> run;
};

TEST_F(boardLink, ConfiguresOnTheFirstFrameAfterFourSecondsThenSendsOnlyChanges) {
    run->plugBoard();
    run->advanceMillis(4000 - appUnderTest::frameMillis);
    run->stepFrame();
    EXPECT_TRUE(run->board().bytes().empty()) << "exactly 4 s after connect is not yet ready";

    run->stepFrame(1);
    bytes expected = configurationBytes();
    // The same frame's pin driving stops both motors: pin 3 high, then pin 4 high.
    const bytes stopBoth = {0x90, 0x08, 0x00, 0x90, 0x18, 0x00};
    expected.insert(expected.end(), stopBoth.begin(), stopBoth.end());
    EXPECT_EQ(run->board().bytes(), expected);
    EXPECT_TRUE(run->app().boardConfigured);

    run->board().forgetBytes();
    for (int i = 0; i < 5; ++i) run->stepFrame();
    EXPECT_TRUE(run->board().bytes().empty()) << "configured once; unchanged levels are not sent";
}

// A booting StandardFirmata drives every pin low, which runs both motors.
TEST_F(boardLink, ABootingBoardGetsTheRestLevelsAtItsFirstBytesAndTheSameConfigurationAtFourSeconds) {
    run->plugBoard();
    for (int i = 0; i < 20; ++i) run->stepFrame();
    EXPECT_TRUE(run->board().bytes().empty()) << "a board not yet heard gets nothing";
    run->board().sendBootReport();
    run->stepFrame();
    EXPECT_EQ(run->board().bytes(), restLevels) << "in the frame that reads its first bytes";
    run->board().sendBootReport();
    while (run->frame() * appUnderTest::frameMillis < 4000 - appUnderTest::frameMillis) run->stepFrame();
    EXPECT_EQ(run->board().bytes(), restLevels) << "once a session";
    run->stepFrame();

    const bytes stopBoth = {0x90, 0x08, 0x00, 0x90, 0x18, 0x00};
    bytes expected = restLevels;
    for (const bytes& part : {configurationBytes(), stopBoth}) expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(run->board().bytes(), expected) << "configured as ever, then both motors stopped";
}

struct motionCase {
    bool xForward, xBackward, yBackward, yForward;
    int columnRun, columnDirection, rowRun, rowDirection;
};

TEST_F(boardLink, TheFirstMotionRequestSetWins) {
    run->connectBoard();
    testApp& app = run->app();
    const motionCase cases[] = {
        {true, true, true, true, 0, 0, 1, 0},
        {false, true, true, true, 0, 1, 1, 0},
        {false, false, true, true, 1, 0, 0, 1},
        {false, false, false, true, 1, 0, 0, 0},
        {false, false, false, false, 1, 0, 1, 0},
    };
    for (const motionCase& c : cases) {
        app.driveBoardPins();  // no requests: both motors stopped, directions kept
        app.moveXForward = c.xForward;
        app.moveXBackward = c.xBackward;
        app.moveYBackward = c.yBackward;
        app.moveYForward = c.yForward;
        app.driveBoardPins();
        run->board().poll(run->frame());
        SCOPED_TRACE(testing::Message() << c.xForward << c.xBackward << c.yBackward << c.yForward);
        EXPECT_EQ(run->board().level(4), c.columnRun);
        EXPECT_EQ(run->board().level(3), c.rowRun);
        if (c.columnRun == 0) {
            EXPECT_EQ(run->board().level(9), c.columnDirection);
        }
        if (c.rowRun == 0) {
            EXPECT_EQ(run->board().level(5), c.rowDirection);
        }
    }
}

struct jogCase {
    int x, y;
    const char* line;
    bool xForward, xBackward, yBackward, yForward;
};

TEST_F(boardLink, JogSquaresFollowTheMouseInsideTheirEdges) {
    run->connectBoard();
    dragPanelAside();
    testApp& app = run->app();
    const jogCase cases[] = {
        {50, 30, "up\n", true, false, false, false},   {41, 21, "up\n", true, false, false, false},
        {59, 39, "up\n", true, false, false, false},   {40, 30, "", false, false, false, false},
        {60, 30, "", false, false, false, false},      {50, 20, "", false, false, false, false},
        {50, 90, "down\n", false, true, false, false}, {20, 60, "", false, false, true, false},
        {80, 60, "", false, false, false, true},       {300, 300, "", false, false, false, false},
    };
    for (const jogCase& c : cases) {
        moveMouse(c.x, c.y);
        run->takeConsole();
        run->stepFrame();
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(run->takeConsole(), c.line);
        EXPECT_EQ(app.moveXForward, c.xForward);
        EXPECT_EQ(app.moveXBackward, c.xBackward);
        EXPECT_EQ(app.moveYBackward, c.yBackward);
        EXPECT_EQ(app.moveYForward, c.yForward);
        moveMouse(300, 300);
        run->stepFrame();
    }
}

TEST_F(boardLink, AJogRunsItsMotorFromTheNextFrameAndPrintsEveryFrame) {
    run->connectBoard();
    dragPanelAside();
    moveMouse(50, 30);
    run->takeConsole();
    run->stepFrame();
    EXPECT_EQ(run->board().level(4), 1);
    run->stepFrame();
    EXPECT_EQ(run->board().level(9), 0);
    EXPECT_EQ(run->board().level(4), 0);
    run->stepFrame();
    EXPECT_EQ(run->takeConsole(), "up\nup\nup\n");
    moveMouse(0, 0);
    run->stepFrame();
    run->stepFrame();
    EXPECT_EQ(run->board().level(4), 1);
}

TEST_F(boardLink, ThePenSquareWorksOnlyWhileLaunchIsOff) {
    run->connectBoard();
    dragPanelAside();
    moveMouse(60, 120);
    run->stepFrame();
    EXPECT_EQ(run->board().level(13), 1) << "the pen follows in the same frame";
    moveMouse(69, 130);
    run->stepFrame();
    EXPECT_EQ(run->board().level(13), 0);

    run->app().panel.setBoolValue("LAUNCH", true, 0);
    moveMouse(60, 120);
    run->stepFrame();
    run->stepFrame();
    EXPECT_EQ(run->board().level(13), 0);
}

TEST_F(boardLink, AtExitTheMotorsStopAndThePenLiftsBeforeThePortCloses) {
    runTheColumnMotorWithThePenDown();
    ASSERT_EQ(run->board().level(4), 0);
    ASSERT_EQ(run->board().level(13), 1);
    run->takeConsole();

    run->quit();
    EXPECT_EQ(run->board().level(3), 1);
    EXPECT_EQ(run->board().level(4), 1);
    EXPECT_EQ(run->board().level(13), 0);
    EXPECT_EQ(run->takeConsole(), "*** Timer Destroyed ***\n");
}

// Points inside the squares (the "up" one twice: under the title bar and below it) and the pin
// each works: a run line goes low, the pen goes high.
struct squareCase {
    const char* square;
    int x, y;
    int pin, answer;
    const char* line;
};

const squareCase squares[] = {
    {"up, under the title bar", 50, 25, 4, 0, "up\n"},
    {"up", 50, 35, 4, 0, "up\n"},
    {"down", 50, 90, 4, 0, "down\n"},
    {"row backward", 20, 60, 3, 0, ""},
    {"row forward", 80, 60, 3, 0, ""},
    {"pen", 60, 120, 13, 1, ""},
};

// With no print under way there is nothing to pause: a hand jog and the pen square go on.
TEST_F(boardLink, PWithNoPrintUnderWayLeavesAJogAndThePenSquareAlone) {
    const squareCase cases[] = {squares[1], squares[5]};
    for (const squareCase& c : cases) {
        SCOPED_TRACE(c.square);
        run.reset();
        run = std::make_unique<appUnderTest>();
        run->connectBoard();
        dragPanelAside();
        moveMouse(c.x, c.y);
        run->stepFrame();
        run->stepFrame();
        ASSERT_EQ(run->board().level(c.pin), c.answer);
        run->board().forgetBytes();
        for (int press = 0; press < 2; ++press) {
            run->app().keyPressed('p');
            for (int i = 0; i < 3; ++i) run->stepFrame();
        }
        EXPECT_TRUE(run->board().bytes().empty()) << "no pin changed";
    }
}

// A print under way owns the machine: the pointer resting on a square during a dot moves
// nothing; while the print is paused the square answers, so the head can be set right.
TEST_F(boardLink, DuringAPrintASquareAnswersOnlyWhileThePrintIsPaused) {
    const squareCase motorSquares[] = {squares[1], squares[2], squares[3], squares[4]};
    for (const squareCase& c : motorSquares) {
        SCOPED_TRACE(c.square);
        run.reset();
        // One black cell: a dot of 200 ticks.
        folder.writeGreyImage("black.pgm", 2, 2, bytes(4, 0));
        folder.writeSettings({{"PIXEL", 2}, {"SPACING", 5}, {"SERVO", 10}, {"LAUNCH", 1}});
        run = std::make_unique<appUnderTest>();
        run->connectBoard();
        dragPanelAside();
        testApp& app = run->app();
        ASSERT_TRUE(run->stepUntil([&] { return run->board().level(13) == 1; }, 100));
        const size_t changesInDot = run->board().changes().size();
        moveMouse(c.x, c.y);
        run->takeConsole();
        for (int i = 0; i < 40; ++i) run->stepFrame();
        EXPECT_EQ(run->board().changes().size(), changesInDot) << "the dot goes on, nothing moves";
        EXPECT_EQ(run->takeConsole(), "");

        app.keyPressed('p');
        run->stepFrame();
        run->stepFrame();
        EXPECT_EQ(run->board().level(13), 0);
        EXPECT_EQ(run->board().level(c.pin), c.answer) << "paused, the square answers";
        EXPECT_EQ(run->takeConsole(), std::string(c.line) + c.line);

        app.keyPressed('p');
        ASSERT_TRUE(run->stepUntil([&] { return run->board().level(13) == 1; }, 2));
        EXPECT_EQ(run->board().level(c.pin), 1 - c.answer) << "the jog ends as the print goes on";
        run->takeConsole();
        for (int i = 0; i < 40; ++i) run->stepFrame();
        EXPECT_EQ(run->board().level(3), 1);
        EXPECT_EQ(run->board().level(4), 1);
        EXPECT_EQ(run->takeConsole(), "");
    }
}

// Quick moves of the pointer from one square straight to another, seen by no frame in between.
TEST_F(boardLink, FromSquareToSquareOnlyTheSquaresOwnMotorRuns) {
    const squareCase motorSquares[] = {squares[1], squares[2], squares[3], squares[4]};
    run->connectBoard();
    dragPanelAside();
    for (const squareCase& from : motorSquares) {
        for (const squareCase& to : motorSquares) {
            SCOPED_TRACE(testing::Message() << "from " << from.square << " to " << to.square);
            const size_t changesBefore = run->board().changes().size();
            moveMouse(from.x, from.y);
            run->stepFrame();
            run->stepFrame();
            moveMouse(to.x, to.y);
            run->stepFrame();
            run->stepFrame();
            EXPECT_EQ(run->board().level(to.pin), 0) << "its own motor runs";
            EXPECT_EQ(run->board().level(to.pin == 3 ? 4 : 3), 1) << "the other one is stopped";
            // Pin by pin as the board took them: never both run lines low.
            int rowRun = run->board().levelAt(3, run->frame() - 4);
            int columnRun = run->board().levelAt(4, run->frame() - 4);
            for (size_t i = changesBefore; i < run->board().changes().size(); ++i) {
                const recordedBoard::pinChange& change = run->board().changes()[i];
                if (change.pin == 3) rowRun = change.level;
                if (change.pin == 4) columnRun = change.level;
                EXPECT_FALSE(rowRun == 0 && columnRun == 0) << "frame " << change.frame;
            }
            moveMouse(300, 300);
            run->stepFrame();
            run->stepFrame();
        }
    }
}

struct panelCase {
    const char* panel;
    std::function<void()> arrange;
    std::vector<std::string> shielded;
};

TEST_F(boardLink, ThePanelAsDrawnShieldsTheSquaresBeneathIt) {
    const panelCase cases[] = {
        {"in place", nullptr, {"up, under the title bar", "up", "down", "row backward", "row forward", "pen"}},
        {"minimised", [&] { minimisePanel(); }, {"up, under the title bar"}},
        {"dragged aside", [&] { dragPanelAside(); }, {}},
    };
    for (const panelCase& c : cases) {
        run.reset();
        run = std::make_unique<appUnderTest>();
        run->connectBoard();
        if (c.arrange) c.arrange();
        for (const squareCase& square : squares) {
            SCOPED_TRACE(testing::Message() << "panel " << c.panel << ", square " << square.square);
            const bool shielded =
                std::find(c.shielded.begin(), c.shielded.end(), square.square) != c.shielded.end();
            moveMouse(square.x, square.y);
            run->takeConsole();
            run->stepFrame();
            run->stepFrame();
            EXPECT_EQ(run->board().level(square.pin), shielded ? 1 - square.answer : square.answer);
            EXPECT_EQ(run->takeConsole(), shielded ? "" : std::string(square.line) + square.line);
            moveMouse(300, 300);
            run->stepFrame();
            run->stepFrame();
        }
    }
}

// The port stays open until the board can take the rest levels: at its first bytes, or at its
// boot time for one that does not reset when its port opens and so never speaks.
TEST_F(boardLink, AnExitBeforeTheBoardIsReadyLeavesTheRestLevelsOnceItSpokeOrItsBootTimeIsUp) {
    struct exitCase {
        const char* board;
        bool reported;    // it sent its boot report
        bool readBefore;  // a frame read it before the exit
        bool waitsForItsBootTime;
    };
    for (const exitCase& c : {exitCase{"silent", false, true, true},
                              exitCase{"heard", true, true, false},
                              exitCase{"heard at the exit", true, false, false}}) {
        SCOPED_TRACE(c.board);
        run.reset();
        run = std::make_unique<appUnderTest>();
        const float connected = ofGetElapsedTimef();
        run->plugBoard();
        run->stepFrame();
        if (c.reported) run->board().sendBootReport();
        if (c.readBefore) run->stepFrame();
        run->board().forgetBytes();
        run->app().penDown = true;
        const float quitting = ofGetElapsedTimef();
        run->quit();
        EXPECT_EQ(run->board().bytes(), restLevels) << "the port closed after them";
        if (c.waitsForItsBootTime) {
            EXPECT_GT(ofGetElapsedTimef() - connected, ofArduino::bootSeconds);
            EXPECT_LT(ofGetElapsedTimef() - connected, ofArduino::bootSeconds + 0.05f);
        } else {
            EXPECT_EQ(ofGetElapsedTimef(), quitting) << "no wait for a board that spoke";
        }
    }
}

// Signal handling is process-wide: the case runs in a child process of its own, on the same port.
using boardLinkDeathTest = boardLink;

// A board that does not reset when its port opens never speaks; configured at its boot time, it is
// as reachable as one that did.
TEST_F(boardLinkDeathTest, TheSignalFallbackOfABlockedProgramLeavesABoardThatNeverSpokeAtRest) {
    runTheColumnMotorWithThePenDown();
    ASSERT_EQ(run->board().level(4), 0);
    ASSERT_EQ(run->board().level(13), 1);

    EXPECT_EXIT(
        {
            ofProcessSignals::install();
            std::raise(SIGTERM);
            for (;;) pause();
        },
        testing::ExitedWithCode(128 + SIGTERM), "");
    run->board().poll(run->frame());
    EXPECT_EQ(run->board().level(3), 1);
    EXPECT_EQ(run->board().level(4), 1);
    EXPECT_EQ(run->board().level(13), 0);
}

TEST_F(boardLink, APortThatCannotOpenLeavesTheBoardNeverReadyWhileTheRunGoesOn) {
    run.reset();
    folder.writeGreyImage("one.pgm", 4, 4, bytes(16, 0));
    folder.writeSettings({{"PIXEL", 2}, {"LAUNCH", 1}});
    run = std::make_unique<appUnderTest>();
    testApp& app = run->app();
    app.board.disconnect();
    EXPECT_FALSE(app.board.connect(folder.path() + "/no-such-port", 57600));
    EXPECT_TRUE(run->stepUntil([&] { return app.penDown; }, 1000));
    EXPECT_FALSE(app.boardConfigured);
    EXPECT_TRUE(app.cellsCollected);
}

}  // namespace
