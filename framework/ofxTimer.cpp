/*
 * setup registers onUpdate on the update event. Each event first applies a pending restart, then
 * counts a tick once the time since the start reaches the delay.
 */
#include "ofxTimer.h"

#include "ofClock.h"
#include "ofCoreEvents.h"

#include <iostream>

ofxTimer::~ofxTimer() {
    // Unregisters so that the event never calls into a destroyed timer.
    ofRemoveListener(ofEvents.update, this, &ofxTimer::onUpdate);
    std::cout << "*** Timer Destroyed ***" << std::endl;
}

void ofxTimer::setup(float delayMs, bool loop) {
    count = 0;
    delay = delayMs;
    resetDelay = delayMs;
    looping = loop;
    startTimer();
    ofAddListener(ofEvents.update, this, &ofxTimer::onUpdate);
}

void ofxTimer::setTimer(float delayMs) { delay = delayMs; }

void ofxTimer::reset() {
    count = 0;
    startMicros = 0;
    restartPending = false;
    delay = resetDelay;
}

void ofxTimer::startTimer() { restartPending = true; }

void ofxTimer::onUpdate(ofEventArgs&) {
    uint64_t now = ofClock::nowMicros();
    if (restartPending) {
        startMicros = now;
        restartPending = false;
    }
    // Microseconds over 1000 give milliseconds: 16667 microseconds is 16.667, not below a delay of
    // 16.66, so it ticks.
    if (static_cast<double>(now - startMicros) / 1000.0 < delay) return;
    ++count;
    if (looping) restartPending = true;
}
