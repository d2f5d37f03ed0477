#include "ofAppGlutWindow.h"

#include "ofFrameLoop.h"
#include "ofGlutInput.h"
#include "ofLog.h"
#include "ofProcessSignals.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cerrno>
#include <cstdlib>

namespace {
ofFrameLoop* loop = nullptr;
ofGlutInput* input = nullptr;

// Also runs when something calls exit() itself; ending the app twice does nothing.
void exitHandler() {
    if (loop) loop->exitApp();
}

// Closing the window: the app ends while its context is still current, so its textures go with it.
void onClose() { loop->exitApp(); }

void onDisplay() {
    loop->display(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    glutSwapBuffers();
}

void onReshape(int width, int height) { loop->windowResized(width, height); }

void onKeyDown(unsigned char key, int, int) { loop->keyPressed(key); }

void onKeyUp(unsigned char key, int, int) { loop->keyReleased(key); }

void onMouse(int button, int state, int x, int y) { input->mouse(button, state, x, y); }

void onDrag(int x, int y) { input->motion(x, y); }

void onMove(int x, int y) { input->passiveMotion(x, y); }

void onEntry(int state) { input->entry(state); }

void onWindowStatus(int state) { input->windowStatus(state); }

// freeglut reports no change of the keyboard focus. With the focus at PointerRoot the keyboard
// follows the pointer, whose leaving the entry callback reports.
bool hasKeyboardFocus() {
    Display* display = glXGetCurrentDisplay();
    if (!display) return false;
    Window focus;
    int revertTo;
    XGetInputFocus(display, &focus, &revertTo);
    return focus == PointerRoot || focus == glXGetCurrentDrawable();
}

// Everything the X server has for the window by now: the sync has it send what it queued.
void readPendingInput() {
    if (Display* display = glXGetCurrentDisplay()) XSync(display, False);
    glutMainLoopEvent();
}

// GLUT's own main loop would tear the window down without a hook between destroying it and
// closing the display, so the frames run here, until the app has ended, whatever ended it.
void runFrames() {
    for (;;) {
        glutMainLoopEvent();
        if (loop->hasExited()) return;
        input->keyboardFocus(hasKeyboardFocus());
        loop->idle();
        // The window may be gone with the app (closed while idle read the pending input).
        if (loop->hasExited()) return;
        glutPostRedisplay();
    }
}

// freeglut destroys the context while it is still current, and Mesa frees a context and its
// window's buffers (3 MB at 1024 x 768) only once no thread has it current: release it after
// the destruction, before the display closes.
void closeWindow() {
    Display* display = glXGetCurrentDisplay();
    if (glutGetWindow()) {
        glutDestroyWindow(glutGetWindow());
        glutMainLoopEvent();
    }
    if (display) glXMakeCurrent(display, None, nullptr);
    glutExit();
}
}  // namespace

void ofAppGlutWindow::setupOpenGL(int width, int height, int screenMode) {
    int argc = 1;
    char* argv[] = {program_invocation_short_name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    // Without a window manager (Xvfb) the position is taken as given: the top left corner.
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(width, height);
    glutCreateWindow(program_invocation_short_name);
    if (screenMode == OF_FULLSCREEN) glutFullScreen();
    GLenum status = glewInit();
    if (status != GLEW_OK) {
        const char* reason = reinterpret_cast<const char*>(glewGetErrorString(status));
        ofLog(OF_LOG_ERROR, "glewInit: %s", reason);
    }
}

void ofAppGlutWindow::runApp(ofBaseApp* app) {
    ofFrameLoop appLoop(app);
    ofGlutInput appInput(appLoop);
    loop = &appLoop;
    input = &appInput;
    appLoop.setPendingInputReader(readPendingInput);
    std::atexit(exitHandler);
    ofProcessSignals::install();
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyDown);
    glutKeyboardUpFunc(onKeyUp);
    glutMouseFunc(onMouse);
    glutMotionFunc(onDrag);
    glutPassiveMotionFunc(onMove);
    glutEntryFunc(onEntry);
    glutWindowStatusFunc(onWindowStatus);
    glutCloseFunc(onClose);
    // Closing the window must not exit the process before the app has ended.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    loop->start();
    runFrames();
    closeWindow();
    input = nullptr;
    loop = nullptr;
}

int ofAppGlutWindow::getWidth() { return glutGet(GLUT_WINDOW_WIDTH); }

int ofAppGlutWindow::getHeight() { return glutGet(GLUT_WINDOW_HEIGHT); }
