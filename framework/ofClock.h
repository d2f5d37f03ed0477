#pragma once

#include <cstdint>

class ofClockSource;

// The one clock of the process: steady time since start, replaceable for tests.
class ofClock {
public:
    static uint64_t nowMicros();
    static void sleepMicros(uint64_t micros);
    // Installs a source (not owned); nullptr restores the steady clock.
    static void setSource(ofClockSource* source);
};
