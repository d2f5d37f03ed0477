/*
 * Keeps a microsecond count that moves only when the caller moves it, and is ofClock's source
 * while the object lives. A sleep adds to the count instead of waiting.
 */
#include "ofManualClock.h"

#include "ofClock.h"

ofManualClock::ofManualClock(uint64_t startMicros) : now(startMicros) {
    ofClock::setSource(this);
}

ofManualClock::~ofManualClock() { ofClock::setSource(nullptr); }

uint64_t ofManualClock::nowMicros() { return now; }

void ofManualClock::sleepMicros(uint64_t micros) { now += micros; }

void ofManualClock::advanceMillis(uint64_t millis) { now += millis * 1000; }

void ofManualClock::setMillis(uint64_t millis) { now = millis * 1000; }
