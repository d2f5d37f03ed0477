#include "boardUnderTest.h"
#include "boardWatch.h"
#include "privateDevices.h"
#include "programUnderTest.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using pinLine = boardUnderTest::pinLine;
using rgb = ofHeadlessContext::rgb;

// Room beside and below the 1024 x 768 window for the pointer to go.
const programUnderTest::screenSize largerScreen = {1280, 900};
const int besideTheWindow = 1100;
const int belowTheWindow = 850;

class pointerLeaving : public programWithTheBoard {
protected:
    pointerLeaving() : programWithTheBoard(largerScreen) {}
};

bool changesTo(const std::vector<pinLine>& lines, int pin, int level, size_t from) {
    return find(lines, pin, level, from) < lines.size();
}

// The column motor runs while the pointer is on "up" and the pen is down while it is on the pen
// square; each stops once the pointer has left the window, or the window the keyboard focus, and
// answers again once the pointer moves in the window.
void leaveTheWindowFromTheSquares(programUnderTest& program, boardUnderTest& board,
                                  size_t start) {
    size_t from = start;
    // Waits for the pin's change to the level after the last change waited for.
    auto waitForChange = [&](int pin, int level) {
        const bool came = board.waitFor(
            [&](const auto& l) { return changesTo(l, pin, level, from); }, boardUnderTest::bootWait);
        from = find(board.changes(), pin, level, from) + 1;
        return came;
    };
    program.drag(20, 15, 520, 15);  // the panel off the squares

    program.moveMouse(50, 30);
    ASSERT_TRUE(waitForChange(4, 0)) << "the column motor runs on \"up\"";
    program.moveMouse(besideTheWindow, 30);
    ASSERT_TRUE(waitForChange(4, 1))
        << "the column motor stops once the pointer has left the window";
    // Every "up" line came before the motor stopped.
    const size_t outputWhenStopped = program.output().size();

    program.moveMouse(60, 120);
    ASSERT_TRUE(waitForChange(13, 1)) << "the pen goes down on its square";
    EXPECT_EQ(program.output().find("up\n", outputWhenStopped), std::string::npos)
        << "no square answered while the pointer was outside";
    program.moveMouse(60, belowTheWindow);
    ASSERT_TRUE(waitForChange(13, 0)) << "the pen lifts once the pointer has left the window";

    program.moveMouse(50, 30);
    ASSERT_TRUE(waitForChange(4, 0));
    program.focusTheScreen();
    ASSERT_TRUE(waitForChange(4, 1)) << "the column motor stops once the window has lost the focus";
    program.moveMouse(51, 31);
    ASSERT_TRUE(waitForChange(4, 0)) << "and runs again once the pointer moves in the window";
    EXPECT_EQ(story(board.changes(), start), "4L 4H 13H 13L 4L 4H 4L");

    program.focusTheProgram();
    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_TRUE(board.waitForRest());
}

TEST_F(pointerLeaving, theSquaresStopAnsweringOnceThePointerLeavesTheWindowOrTheWindowTheFocus) {
    repeatWhileDisturbed(program, [](programUnderTest& p, bool& disturbed) {
        withTheBoardConfigured(p, disturbed, [&](boardUnderTest& board, size_t from) {
            leaveTheWindowFromTheSquares(p, board, from);
        });
    });
}

// Where the panel, at its start (10, 10), has what a wheel notch would work.
const int minimiseX = 250;
const int minimiseY = 19;
const int panelX = 200;  // a point on the panel that is background once it is minimised
const int panelY = 300;
// A turn of two notches over the list comes as quickly as a double click, which chooses a row.
struct spot {
    const char* what;
    int x;
    int y;
    int notches;
};
const spot notchSpots[] = {
    {"launch", 46, 333, 1}, {"save", 165, 20, 1}, {"second list row", 150, 633, 2}};

// As the program numbers buttons: 3 is X's 4 (wheel up), 4 is X's 5 (down).
void turnTheWheel(programUnderTest& program, const spot& at, int notch) {
    if (at.notches == 2) {
        program.doubleClick(at.x, at.y, notch);
    } else {
        program.click(at.x, at.y, notch);
    }
}

// The program has taken in everything sent before, and run an update after it, once the panel
// it was told to minimise shows minimised; then it is shown again.
void minimiseAndRestore(programUnderTest& program, rgb panelLook) {
    program.click(minimiseX, minimiseY);
    ASSERT_TRUE(program.waitForPixel(panelX, panelY, rgb(200, 200, 200)));
    program.click(minimiseX, minimiseY);
    ASSERT_TRUE(program.waitForPixel(panelX, panelY, panelLook));
}

TEST(wheel, notchesOverLaunchSaveAndTheListDoNothing) {
    if (!privateDevices::whyUnavailable().empty()) GTEST_SKIP() << privateDevices::whyUnavailable();
    programUnderTest program;
    program.copySampleImages();
    ASSERT_TRUE(program.start());
    // The first pixels of the two sample images, drawn from x 512.
    const rgb ramp(252, 252, 252);
    const rgb pattern(240, 232, 216);
    ASSERT_TRUE(waitUntil(programUnderTest::defaultTimeout, [&] {
        const rgb first = program.pixel(513, 1);
        return first == ramp || first == pattern;
    }));
    const rgb shown = program.pixel(513, 1);
    const rgb panelLook = program.pixel(panelX, panelY);

    for (int notch : {3, 4}) {
        for (const spot& at : notchSpots) {
            SCOPED_TRACE(std::string(at.what) + ", X button " + std::to_string(notch + 1));
            turnTheWheel(program, at, notch);
            minimiseAndRestore(program, panelLook);
            EXPECT_EQ(program.output().find("adding data"), std::string::npos) << "no print began";
            const std::string settings = program.dataFolder() + "controlPanelSettings.xml";
            EXPECT_FALSE(std::filesystem::exists(settings)) << "no settings written";
            EXPECT_EQ(program.pixel(513, 1), shown) << "the chosen picture stays";
        }
    }

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
