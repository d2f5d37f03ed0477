#pragma once

#include <chrono>
#include <cstdint>

// Keeps board time no faster than the host's clock from the moment the board got power,
// so that pin times are real durations.
class realTimePacer {
public:
    explicit realTimePacer(uint32_t boardFrequency);

    void start();
    // Sleeps while the board is ahead of the host; returns how far it is behind the host, 0 when
    // it is not. A board behind runs flat out until it has caught up.
    std::chrono::microseconds wait(uint64_t boardCycles);

private:
    uint32_t frequency;
    std::chrono::steady_clock::time_point started;
};
