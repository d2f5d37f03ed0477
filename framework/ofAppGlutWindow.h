#pragma once

#include "ofAppBaseWindow.h"

// The program's window on freeglut, titled after the program, at the top left corner of the
// screen, with GLEW initialised on its context. runApp drives an ofFrameLoop from GLUT's
// callbacks (input through ofGlutInput, the keyboard focus asked of X once a frame), with the
// process's signals handled by ofProcessSignals. ESC, a stop signal or closing the window ends
// the application (its exit, then its deletion) while its context is still current; then runApp
// returns, with the window and its context destroyed.
class ofAppGlutWindow : public ofAppBaseWindow {
public:
    void setupOpenGL(int width, int height, int screenMode) override;
    void runApp(ofBaseApp* app) override;
    int getWidth() override;
    int getHeight() override;
};
