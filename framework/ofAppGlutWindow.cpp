#include "ofAppGlutWindow.h"

#include "ofFrameLoop.h"
#include "ofLog.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cerrno>
#include <cstdlib>

namespace {
ofFrameLoop* loop = nullptr;
int heldButton = 0;

void endIfExited() {
    if (loop->hasExited()) std::exit(0);
}

// Also runs when something calls exit() itself; ending the app twice does nothing.
void exitHandler() {
    if (loop) loop->exitApp();
}

void onDisplay() {
    loop->display(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    glutSwapBuffers();
}

void onIdle() {
    loop->idle();
    glutPostRedisplay();
}

void onReshape(int width, int height) { loop->windowResized(width, height); }

void onKeyDown(unsigned char key, int, int) {
    loop->keyPressed(key);
    endIfExited();
}

void onKeyUp(unsigned char key, int, int) { loop->keyReleased(key); }

void onMouse(int button, int state, int x, int y) {
    if (state == GLUT_DOWN) {
        heldButton = button;
        loop->mousePressed(x, y, button);
    } else {
        loop->mouseReleased(x, y, button);
    }
}

void onDrag(int x, int y) { loop->mouseDragged(x, y, heldButton); }

void onMove(int x, int y) { loop->mouseMoved(x, y); }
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
    static ofFrameLoop appLoop(app);
    loop = &appLoop;
    std::atexit(exitHandler);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyDown);
    glutKeyboardUpFunc(onKeyUp);
    glutMouseFunc(onMouse);
    glutMotionFunc(onDrag);
    glutPassiveMotionFunc(onMove);
    // Closing the window returns from the main loop, so the app ends before anything static.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    loop->start();
    glutMainLoop();
    loop->exitApp();
    std::exit(0);
}

int ofAppGlutWindow::getWidth() { return glutGet(GLUT_WINDOW_WIDTH); }

int ofAppGlutWindow::getHeight() { return glutGet(GLUT_WINDOW_HEIGHT); }
