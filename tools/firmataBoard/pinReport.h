#pragma once

#include <cstdio>

// The board's pin lines. Silent from each reset until the firmware's first transmitted byte,
// since the firmware blinks D13 while it boots; then "boot T", the level of every pin, and
// one line for every change: "pin P L T". While the host keeps the board from real time, a line
// "behind T MS" each time it has fallen another behindStepMillis behind, from the start of that
// lag until it has caught up.
class pinReport {
public:
    static constexpr int pins = 20;
    static constexpr double behindStepMillis = 5;

    explicit pinReport(std::FILE* out);

    void muteUntilBoot();
    void transmitted(double seconds);
    // Every change, muted or not: the levels printed at boot come from these.
    void changed(int pin, int level, double seconds);
    // How far the board's time is behind the host's at the board's time given.
    void lagged(double seconds, double behindMillis);

private:
    void print(int pin, int level, double seconds);

    std::FILE* out;
    bool booted = false;
    int levels[pins] = {};
    double reportedBehindMillis = 0;
};
