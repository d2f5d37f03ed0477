/*
 * Gives every application hook an empty body, so a subclass overrides only the events it needs;
 * the mouse position starts at 0, 0 until the frame loop tracks it.
 */
#include "ofBaseApp.h"

ofBaseApp::ofBaseApp() : mouseX(0), mouseY(0) {}

ofBaseApp::~ofBaseApp() = default;

void ofBaseApp::setup() {}
void ofBaseApp::update() {}
void ofBaseApp::draw() {}
void ofBaseApp::exit() {}
void ofBaseApp::windowResized(int, int) {}
void ofBaseApp::keyPressed(int) {}
void ofBaseApp::keyReleased(int) {}
void ofBaseApp::mouseMoved(int, int) {}
void ofBaseApp::mouseDragged(int, int, int) {}
void ofBaseApp::mousePressed(int, int, int) {}
void ofBaseApp::mouseReleased() {}
void ofBaseApp::mouseReleased(int, int, int) {}
void ofBaseApp::audioReceived(float*, int, int) {}
void ofBaseApp::audioRequested(float*, int, int) {}
