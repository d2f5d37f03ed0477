/*
 * Keeps the current window and the target frame rate as file-level state that every call shares.
 * ofSetupOpenGL must come before ofRunApp, and the size queries answer 0 while no window is set.
 */
#include "ofAppRunner.h"

#include "ofBaseApp.h"
#include "ofLog.h"

namespace {
ofAppBaseWindow* currentWindow = nullptr;
int targetFrameRate = 60;
}  // namespace

void ofSetupOpenGL(ofAppBaseWindow* window, int width, int height, int screenMode) {
    currentWindow = window;
    window->setupOpenGL(width, height, screenMode);
}

void ofRunApp(ofBaseApp* app) {
    // Without a window the application is still owned here, so it is deleted rather than leaked.
    if (!currentWindow) {
        ofLog(OF_LOG_FATAL_ERROR, "ofRunApp: no window, call ofSetupOpenGL first");
        delete app;
        return;
    }
    currentWindow->runApp(app);
}

void ofSetFrameRate(int fps) { targetFrameRate = fps; }

int ofGetTargetFrameRate() { return targetFrameRate; }

int ofGetWidth() { return currentWindow ? currentWindow->getWidth() : 0; }

int ofGetHeight() { return currentWindow ? currentWindow->getHeight() : 0; }

ofAppBaseWindow* ofGetWindow() { return currentWindow; }

void ofSetWindow(ofAppBaseWindow* window) { currentWindow = window; }
