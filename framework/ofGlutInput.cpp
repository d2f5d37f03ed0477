#include "ofGlutInput.h"

#include "ofFrameLoop.h"

#include <GL/freeglut_std.h>

namespace {
// X's buttons 4 and 5 (up, down) and 6 and 7 (left, right), counted from 0 as GLUT does.
const int firstWheelButton = 3;
const int lastWheelButton = 6;
// X numbers a pointer's buttons up to 255; no mouse has more than the bits of heldButtons.
const unsigned buttonsKept = 32;
}  // namespace

ofGlutInput::ofGlutInput(ofFrameLoop& loop)
    : loop(loop), heldButtons(0), lastPressed(0), focusHeld(false) {}

void ofGlutInput::mouse(int button, int state, int x, int y) {
    if (isWheel(button) || unsigned(button) >= buttonsKept) return;
    const unsigned bit = 1u << button;
    if (state == GLUT_DOWN) {
        heldButtons |= bit;
        lastPressed = button;
        loop.mousePressed(x, y, button);
    } else {
        heldButtons &= ~bit;
        loop.mouseReleased(x, y, button);
    }
}

// X counts a wheel notch as a button held, for the instant between its press and its release.
void ofGlutInput::motion(int x, int y) {
    if (heldButtons == 0) {
        loop.mouseMoved(x, y);
    } else {
        loop.mouseDragged(x, y, lastPressed);
    }
}

void ofGlutInput::passiveMotion(int x, int y) { loop.mouseMoved(x, y); }

// Coming back, the pointer counts only once it moves: the entry comes without a position.
void ofGlutInput::entry(int state) {
    if (state == GLUT_LEFT) loop.pointerGone();
}

void ofGlutInput::windowStatus(int state) {
    if (state == GLUT_HIDDEN) loop.pointerGone();
}

void ofGlutInput::keyboardFocus(bool held) {
    if (focusHeld && !held) loop.pointerGone();
    focusHeld = held;
}

bool ofGlutInput::isWheel(int button) {
    return button >= firstWheelButton && button <= lastWheelButton;
}
