#pragma once

class ofBaseApp;

enum ofWindowMode {
    OF_WINDOW = 0,
    OF_FULLSCREEN = 1,
};

// Where the frame loop draws: a GLUT window, or a headless context in tests.
class ofAppBaseWindow {
public:
    virtual ~ofAppBaseWindow();
    // Creates the GL context of width x height pixels in the given ofWindowMode.
    virtual void setupOpenGL(int width, int height, int screenMode) = 0;
    // Hands the application over (owned from now on) and starts its frame loop.
    virtual void runApp(ofBaseApp* app) = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
};
