#pragma once

#include "ofEventArgs.h"

#include <cstdint>

// Counts ticks on the core update event, which fires once a frame after the application's
// update: a tick when `delay` milliseconds have passed since the timer (re)started. A looping
// timer restarts at the next event after each tick, so a delay shorter than a frame ticks
// every second frame, and a delay of 0 every frame. One that does not loop is never restarted
// and so ticks at every event once its delay has passed.
class ofxTimer {
public:
    ofxTimer() = default;
    ~ofxTimer();
    ofxTimer(const ofxTimer&) = delete;
    ofxTimer& operator=(const ofxTimer&) = delete;

    // Count 0, restart pending; delay and reset delay := delayMs. Starts listening.
    void setup(float delayMs, bool loop);
    void setTimer(float delayMs);
    // Count 0, start time 0, no restart pending, delay := the delay given to setup. The next
    // event therefore measures from time 0 and ticks at once.
    void reset();
    // Restart pending: the next event starts the measured time again; the count is kept.
    void startTimer();

    int count = 0;

private:
    void onUpdate(ofEventArgs& args);

    float delay = 0;
    float resetDelay = 0;
    // Whole microseconds, so that a delay of exactly a frame compares without rounding.
    uint64_t startMicros = 0;
    bool looping = false;
    bool restartPending = false;
};
