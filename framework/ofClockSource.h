#pragma once

#include <cstdint>

// The time base behind ofGetElapsedTimeMillis, ofGetElapsedTimef and ofSleepMillis.
// Tests install an ofManualClock so that nothing waits for real time.
class ofClockSource {
public:
    virtual ~ofClockSource();
    // Microseconds since the source was started.
    virtual uint64_t nowMicros() = 0;
    virtual void sleepMicros(uint64_t micros) = 0;
};
