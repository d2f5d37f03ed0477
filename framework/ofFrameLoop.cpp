#include "ofFrameLoop.h"

#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofClock.h"
#include "ofCoreEvents.h"
#include "ofGraphics.h"

#include "ofProcessSignals.h"

#include <utility>

namespace {
void notify(ofEvent<ofEventArgs>& event) {
    ofEventArgs args;
    ofNotifyEvent(event, args);
}

uint64_t framePeriodMicros() {
    int fps = ofGetTargetFrameRate();
    return fps > 0 ? static_cast<uint64_t>(1000 / fps) * 1000 : 0;
}
}  // namespace

ofFrameLoop::ofFrameLoop(ofBaseApp* app) : app(app), framesBegun(false), frameStartMicros(0) {}

ofFrameLoop::~ofFrameLoop() { exitApp(); }

void ofFrameLoop::start() {
    if (!app) return;
    ofResetStyle();
    app->setup();
    app->update();
    notify(ofEvents.setup);
    notify(ofEvents.update);
}

void ofFrameLoop::idle() {
    if (!app) return;
    if (ofProcessSignals::takeStopRequest()) {
        exitApp();
        return;
    }
    const bool suspending = ofProcessSignals::takeSuspendRequest();
    // What was typed before the Ctrl-Z counts before its hold: a 'p' read only after fg would
    // undo the pause the hold sets.
    if (suspending && readPendingInput) {
        readPendingInput();
        if (!app) return;
    }
    if (framesBegun) {
        uint64_t elapsed = ofClock::nowMicros() - frameStartMicros;
        uint64_t period = framePeriodMicros();
        if (elapsed < period) ofClock::sleepMicros(period - elapsed);
    }
    framesBegun = true;
    frameStartMicros = ofClock::nowMicros();
    app->update();
    notify(ofEvents.update);
    // The update has held the machine.
    if (suspending) ofProcessSignals::suspend();
}

void ofFrameLoop::display(int width, int height) {
    if (!app) return;
    ofSetupScreen(width, height);
    const float grey = backgroundGrey / 255.0f;
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app->draw();
}

void ofFrameLoop::keyPressed(int key) {
    if (!app) return;
    app->keyPressed(key);
    if (key == escapeKey) exitApp();
}

void ofFrameLoop::keyReleased(int key) {
    if (app) app->keyReleased(key);
}

void ofFrameLoop::mouseMoved(int x, int y) {
    if (!app) return;
    trackMouse(x, y);
    app->mouseMoved(x, y);
}

void ofFrameLoop::mousePressed(int x, int y, int button) {
    if (!app) return;
    trackMouse(x, y);
    app->mousePressed(x, y, button);
}

void ofFrameLoop::mouseDragged(int x, int y, int button) {
    if (!app) return;
    trackMouse(x, y);
    app->mouseDragged(x, y, button);
}

void ofFrameLoop::mouseReleased(int x, int y, int button) {
    if (!app) return;
    trackMouse(x, y);
    app->mouseReleased(x, y, button);
    app->mouseReleased();
}

// Whatever reads the position to hover (a jog square) sees the pointer nowhere on the window,
// with no flag to check; a drag beyond the window reports positions outside it as well.
void ofFrameLoop::pointerGone() {
    if (app) trackMouse(-1, -1);
}

void ofFrameLoop::windowResized(int width, int height) {
    if (app) app->windowResized(width, height);
}

void ofFrameLoop::setPendingInputReader(std::function<void()> reader) {
    readPendingInput = std::move(reader);
}

void ofFrameLoop::exitApp() {
    if (!app) return;
    ofBaseApp* ending = app;
    app = nullptr;
    ending->exit();
    delete ending;
}

bool ofFrameLoop::hasExited() const { return app == nullptr; }

ofBaseApp* ofFrameLoop::getApp() { return app; }

void ofFrameLoop::trackMouse(int x, int y) {
    app->mouseX = x;
    app->mouseY = y;
}
