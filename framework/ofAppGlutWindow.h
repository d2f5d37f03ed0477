#pragma once

#include "ofAppBaseWindow.h"

// The program's window on freeglut, titled after the program, at the top left corner of the
// screen, with GLEW initialised on its context. runApp drives an ofFrameLoop from GLUT's
// callbacks and never returns: ESC or closing the window ends the process through the exit
// handler (the application's exit, then its deletion).
class ofAppGlutWindow : public ofAppBaseWindow {
public:
    void setupOpenGL(int width, int height, int screenMode) override;
    void runApp(ofBaseApp* app) override;
    int getWidth() override;
    int getHeight() override;
};
