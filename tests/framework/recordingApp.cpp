/*
 * Implements recordingApp by appending one line per framework callback to the log the caller
 * passes in; the destructor writes to it too, so the log must outlive the app. update stamps the
 * clock in milliseconds, marks calls made while ofProcessSignals reports suspending, sleeps
 * updateMillis, then runs the duringUpdate hook.
 */
#include "recordingApp.h"

#include "ofAppRunner.h"
#include "ofClock.h"
#include "ofGraphics.h"
#include "ofProcessSignals.h"

recordingApp::recordingApp(calls& log) : log(log) {}

recordingApp::~recordingApp() { log.push_back("deleted"); }

void recordingApp::setup() { log.push_back("setup " + std::to_string(ofGetWidth())); }

void recordingApp::update() {
    log.push_back("update at " + std::to_string(ofClock::nowMicros() / 1000) +
                  (ofProcessSignals::isSuspending() ? " holding" : ""));
    // Sleeping here makes each frame take at least updateMillis; the hook runs afterwards, so its
    // effects show from the next entry on.
    ofClock::sleepMicros(updateMillis * 1000);
    if (duringUpdate) duringUpdate();
}

void recordingApp::draw() {
    log.push_back("draw");
    ofSetColor(255, 0, 0);
    ofRect(0, 0, 10, 10);
}

void recordingApp::exit() { log.push_back("exit"); }

void recordingApp::keyPressed(int key) { log.push_back("key " + std::to_string(key)); }

void recordingApp::mouseMoved(int x, int y) { record("moved", x, y, -1); }

void recordingApp::mouseDragged(int x, int y, int button) { record("dragged", x, y, button); }

void recordingApp::mousePressed(int x, int y, int button) { record("pressed", x, y, button); }

void recordingApp::mouseReleased() { log.push_back("released"); }

void recordingApp::mouseReleased(int x, int y, int button) { record("released", x, y, button); }

void recordingApp::record(const std::string& what, int x, int y, int button) {
    // For example, pressed at 3,4 with button 0 while mouseX and mouseY are 1,2 gives "pressed 3,4
    // 0 mouse 1,2".
    log.push_back(what + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                  std::to_string(button) + " mouse " + std::to_string(mouseX) + "," +
                  std::to_string(mouseY));
}
