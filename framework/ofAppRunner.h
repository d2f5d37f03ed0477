#pragma once

#include "ofAppBaseWindow.h"

class ofBaseApp;

// Creates the window's GL context; the window (not owned) becomes the current one.
void ofSetupOpenGL(ofAppBaseWindow* window, int width, int height, int screenMode);
// Hands the application (owned from now on) to the current window, which runs it. With a GLUT
// window this returns once the application has ended (its exit called, then deleted) and the
// window is gone.
void ofRunApp(ofBaseApp* app);

// Frames start at least 1000 / fps whole milliseconds apart (26 gives 38 ms); 0 means no cap.
void ofSetFrameRate(int fps);
int ofGetTargetFrameRate();

// Size of the current window in pixels; 0 when there is none.
int ofGetWidth();
int ofGetHeight();

ofAppBaseWindow* ofGetWindow();
// Makes the window current without creating a context (nullptr: none).
void ofSetWindow(ofAppBaseWindow* window);
