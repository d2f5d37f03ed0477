/*
 * Routes every clock call to the installed source when there is one, otherwise to a steady clock.
 * Time counts from when that source was constructed, not from the start of the process.
 */
#include "ofClock.h"

#include "ofClockSource.h"

#include <chrono>
#include <thread>

namespace {
class steadyClockSource : public ofClockSource {
public:
    uint64_t nowMicros() override {
        auto elapsed = std::chrono::steady_clock::now() - start;
        return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    }
    void sleepMicros(uint64_t micros) override {
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// A function-local static, so the steady clock starts at the first call that needs it.
steadyClockSource& steadyClock() {
    static steadyClockSource clock;
    return clock;
}

ofClockSource* installed = nullptr;

ofClockSource& source() {
    return installed ? *installed : steadyClock();
}
}  // namespace

uint64_t ofClock::nowMicros() { return source().nowMicros(); }

void ofClock::sleepMicros(uint64_t micros) { source().sleepMicros(micros); }

void ofClock::setSource(ofClockSource* newSource) { installed = newSource; }
