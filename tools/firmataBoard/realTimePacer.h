#pragma once

#include <chrono>
#include <cstdint>

// Keeps board time no faster than the host's clock from the moment the board got power,
// so that pin times are real durations.
class realTimePacer {
public:
    explicit realTimePacer(uint32_t boardFrequency);

    void start();
    // Sleeps while the board is ahead of the host.
    void wait(uint64_t boardCycles);

private:
    uint32_t frequency;
    std::chrono::steady_clock::time_point started;
};
