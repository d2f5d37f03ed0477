#pragma once

#include <cstdio>

// The board's pin lines. Silent from each reset until the firmware's first transmitted byte,
// since the firmware blinks D13 while it boots; then "boot T", the level of every pin, and
// one line for every change: "pin P L T".
class pinReport {
public:
    static constexpr int pins = 20;

    explicit pinReport(std::FILE* out);

    void muteUntilBoot();
    void transmitted(double seconds);
    // Every change, muted or not: the levels printed at boot come from these.
    void changed(int pin, int level, double seconds);

private:
    void print(int pin, int level, double seconds);

    std::FILE* out;
    bool booted = false;
    int levels[pins] = {};
};
