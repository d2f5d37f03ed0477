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

void pinReport::print(int pin, int level, double seconds) {
    std::fprintf(out, "pin %d %d %.6f\n", pin, level, seconds);
}
