#include "realTimePacer.h"

#include <thread>

realTimePacer::realTimePacer(uint32_t boardFrequency) : frequency(boardFrequency) {}

void realTimePacer::start() { started = std::chrono::steady_clock::now(); }

void realTimePacer::wait(uint64_t boardCycles) {
    std::chrono::microseconds boardTime(boardCycles / (frequency / 1000000));
    auto ahead = boardTime - (std::chrono::steady_clock::now() - started);
    if (ahead > std::chrono::microseconds(200)) std::this_thread::sleep_for(ahead);
}
