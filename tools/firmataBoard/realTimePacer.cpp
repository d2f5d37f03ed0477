/*
 * Compares board time from the cycle count with host time since start, sleeping off any lead over
 * 200 µs and returning any lag.
 */
#include "realTimePacer.h"

#include <algorithm>
#include <thread>

realTimePacer::realTimePacer(uint32_t boardFrequency) : frequency(boardFrequency) {}

void realTimePacer::start() { started = std::chrono::steady_clock::now(); }

std::chrono::microseconds realTimePacer::wait(uint64_t boardCycles) {
    // At 16 MHz the divisor is 16, so 8,000 cycles give 500 µs.
    std::chrono::microseconds boardTime(boardCycles / (frequency / 1000000));
    const auto ahead = std::chrono::duration_cast<std::chrono::microseconds>(
        boardTime - (std::chrono::steady_clock::now() - started));
    if (ahead > std::chrono::microseconds(200)) std::this_thread::sleep_for(ahead);
    return std::max(-ahead, std::chrono::microseconds(0));
}
