/*
 * Drives ofGlutInput through the callbacks GLUT would make, with an ofFrameLoop running a
 * recording app, and checks what reaches the app. Wheel notches produce neither a press, a drag
 * nor a release, and they do not interrupt a drag of another button. Other buttons are passed on
 * with their own numbers. The pointer counts as gone, with the app's mouse position at -1, after
 * the window is left, hidden or loses a focus it once had. The position returns with the next
 * move, not with the entry alone.
 */
#include "ofFrameLoop.h"
#include "ofGlutInput.h"
#include "recordingApp.h"

#include <GL/freeglut_std.h>
#include <gtest/gtest.h>

#include <functional>

namespace {
// GLUT's callbacks into an input over a frame loop whose recording app writes to the log.
struct inputUnderTest {
    // Members are built in declaration order: the log before the loop's app writes to it, and the
    // loop before the input that is given it.
    inputUnderTest() : loop(new recordingApp(log)), input(loop) {}

    ofBaseApp& app() { return *loop.getApp(); }

    calls log;
    ofFrameLoop loop;
    ofGlutInput input;
};

// X's buttons 4 to 7 are the wheel's notches, each a press and a release.
const int wheelButtons[] = {3, 4, 5, 6};
}  // namespace

TEST(ofGlutInput, aWheelNotchReachesTheAppNeitherAsAPressNorADragNorARelease) {
    for (int wheel : wheelButtons) {
        SCOPED_TRACE("button " + std::to_string(wheel));
        inputUnderTest under;
        under.input.mouse(wheel, GLUT_DOWN, 10, 10);
        // The first notch comes with no other button held, so this motion must reach the app as a
        // plain move with button -1.
        under.input.motion(12, 10);  // X counts the notch's button as held meanwhile
        under.input.mouse(wheel, GLUT_UP, 12, 10);
        // Within a drag of the left button the drag goes on with its own button.
        under.input.mouse(0, GLUT_DOWN, 20, 20);
        under.input.mouse(wheel, GLUT_DOWN, 22, 20);
        // Inside the left-button drag, this motion stays a drag of button 0 even though the notch
        // is held.
        under.input.motion(24, 20);
        under.input.mouse(wheel, GLUT_UP, 24, 20);
        under.input.motion(26, 20);
        under.input.mouse(0, GLUT_UP, 26, 20);
        EXPECT_EQ(under.log, (calls{"moved 12,10 -1 mouse 12,10", "pressed 20,20 0 mouse 20,20",
                                    "dragged 24,20 0 mouse 24,20", "dragged 26,20 0 mouse 26,20",
                                    "released 26,20 0 mouse 26,20", "released"}));
    }
}

TEST(ofGlutInput, theOtherButtonsPressDragAndReleaseWithTheirNumbers) {
    // Button 7 lies past the wheel's numbers and must behave like a plain button.
    for (int button : {0, 1, 2, 7}) {
        SCOPED_TRACE("button " + std::to_string(button));
        inputUnderTest under;
        under.input.mouse(button, GLUT_DOWN, 10, 10);
        under.input.motion(12, 10);
        under.input.mouse(button, GLUT_UP, 12, 10);
        const std::string b = std::to_string(button);
        EXPECT_EQ(under.log, (calls{"pressed 10,10 " + b + " mouse 10,10",
                                    "dragged 12,10 " + b + " mouse 12,10",
                                    "released 12,10 " + b + " mouse 12,10", "released"}));
    }
}

TEST(ofGlutInput, thePointerIsGoneOnceItLeavesTheWindowTheWindowHidesOrLosesTheFocus) {
    struct Case {
        const char* what;
        std::function<void(ofGlutInput&)> happens;
        bool gone;
    };
    const Case cases[] = {
        {"left", [](ofGlutInput& in) { in.entry(GLUT_LEFT); }, true},
        {"hidden", [](ofGlutInput& in) { in.windowStatus(GLUT_HIDDEN); }, true},
        {"covered", [](ofGlutInput& in) { in.windowStatus(GLUT_FULLY_COVERED); }, false},
        {"shown", [](ofGlutInput& in) { in.windowStatus(GLUT_FULLY_RETAINED); }, false},
        {"focus lost",
         [](ofGlutInput& in) {
             in.keyboardFocus(true);
             in.keyboardFocus(false);
         },
         true},
        {"focus kept",
         [](ofGlutInput& in) {
             in.keyboardFocus(true);
             in.keyboardFocus(true);
         },
         false},
        // Without a window manager nothing may ever give the window the focus.
        {"never focused",
         [](ofGlutInput& in) {
             in.keyboardFocus(false);
             in.keyboardFocus(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputUnderTest under;
        // Puts the pointer inside the window first, so each case starts with a known position.
        under.input.passiveMotion(50, 30);
        c.happens(under.input);
        // A gone pointer reads -1 on both axes, while every other case keeps the position 50,30.
        const int expectedX = c.gone ? -1 : 50;
        const int expectedY = c.gone ? -1 : 30;
        EXPECT_EQ(under.app().mouseX, expectedX);
        EXPECT_EQ(under.app().mouseY, expectedY);
    }
}

TEST(ofGlutInput, aGonePointerComesBackWithItsFirstMoveNotWithTheEntry) {
    inputUnderTest under;
    under.input.passiveMotion(50, 30);
    under.input.entry(GLUT_LEFT);
    // Re-entering alone must not restore the position, because GLUT gives no coordinates with an
    // entry.
    under.input.entry(GLUT_ENTERED);
    EXPECT_EQ(under.app().mouseX, -1);
    under.input.passiveMotion(51, 31);
    EXPECT_EQ(under.app().mouseX, 51);
    EXPECT_EQ(under.app().mouseY, 31);
}
