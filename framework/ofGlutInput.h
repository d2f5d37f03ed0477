#pragma once

class ofFrameLoop;

// GLUT's input callbacks, turned into the frame loop's input, with what X reports that the
// application has no use for left out:
// - each notch of a mouse wheel, which X reports as a press and release of button 4 to 7
//   (GLUT's 3 to 6), reaches the application neither as a press, a drag nor a release;
// - the pointer leaving the window, the window being hidden (iconified) and the window losing the
//   keyboard focus all make the pointer gone (ofFrameLoop::pointerGone).
class ofGlutInput {
public:
    explicit ofGlutInput(ofFrameLoop& loop);

    // glutMouseFunc: a button pressed (GLUT_DOWN) or released at the position.
    void mouse(int button, int state, int x, int y);
    // glutMotionFunc: the pointer moved with a button held.
    void motion(int x, int y);
    // glutPassiveMotionFunc: the pointer moved with no button held.
    void passiveMotion(int x, int y);
    // glutEntryFunc: GLUT_LEFT or GLUT_ENTERED.
    void entry(int state);
    // glutWindowStatusFunc: GLUT_HIDDEN, or a visible state.
    void windowStatus(int state);
    // Once a frame: whether the window has the keyboard focus now. Only a loss counts, so a
    // window that never had the focus (no window manager) still takes the pointer.
    void keyboardFocus(bool held);

private:
    static bool isWheel(int button);

    ofFrameLoop& loop;
    unsigned heldButtons;  // one bit per button held down, the wheel's never
    int lastPressed;       // the button a drag reports
    bool focusHeld;
};
