#pragma once

#include "ofClockSource.h"

// A clock that only moves when told to: sleeping advances it at once.
// Installs itself on construction and restores the steady clock on destruction.
class ofManualClock : public ofClockSource {
public:
    explicit ofManualClock(uint64_t startMicros = 0);
    ~ofManualClock() override;

    uint64_t nowMicros() override;
    void sleepMicros(uint64_t micros) override;

    void advanceMillis(uint64_t millis);
    void setMillis(uint64_t millis);

private:
    uint64_t now;
};
