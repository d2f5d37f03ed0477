/*
 * Turns pin events into report lines: changed always records a level but prints only after boot,
 * transmitted ends each muted stretch by printing the boot line and every recorded level, and
 * lagged prints lag lines in steps.
 */
#include "pinReport.h"

pinReport::pinReport(std::FILE* output) : out(output) {}

void pinReport::muteUntilBoot() { booted = false; }

void pinReport::transmitted(double seconds) {
    if (booted) return;
    booted = true;
    std::fprintf(out, "boot %.6f\n", seconds);
    for (int pin = 0; pin < pins; ++pin) print(pin, levels[pin], seconds);
}

void pinReport::changed(int pin, int level, double seconds) {
    if (pin < 0 || pin >= pins) return;
    levels[pin] = level;
    if (booted) print(pin, level, seconds);
}

void pinReport::lagged(double seconds, double behindMillis) {
    // Within a slice of the emulation it has caught up: the next lag is one of its own.
    if (behindMillis < 1) reportedBehindMillis = 0;
    // With a step of 5, lags of 3, 6, 9 and 12 ms print at 6 (0 + 5 reached) and at 12 (6 + 5
    // reached).
    if (!booted || behindMillis < reportedBehindMillis + behindStepMillis) return;
    reportedBehindMillis = behindMillis;
    std::fprintf(out, "behind %.6f %.1f\n", seconds, behindMillis);
}

void pinReport::print(int pin, int level, double seconds) {
    std::fprintf(out, "pin %d %d %.6f\n", pin, level, seconds);
}
