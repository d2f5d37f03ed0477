#pragma once

#include <ctime>

#include "ofUtils.h"

// While it lives, the wall clock reads 2026-12-31 23:59:59 the first time and 2027-01-01 00:00:00
// every later time: whatever reads the clock more than once for one moment mixes the two.
class yearTurningClock {
public:
    yearTurningClock() {
        readings() = 0;
        ofSetWallClock([] {
            std::tm moment{};
            moment.tm_isdst = -1;
            if (readings()++ == 0) {
                moment.tm_year = 2026 - 1900, moment.tm_mon = 11, moment.tm_mday = 31;
                moment.tm_hour = 23, moment.tm_min = 59, moment.tm_sec = 59;
            } else {
                moment.tm_year = 2027 - 1900, moment.tm_mday = 1;
            }
            return std::mktime(&moment);
        });
    }
    ~yearTurningClock() { ofSetWallClock(nullptr); }
    yearTurningClock(const yearTurningClock&) = delete;
    yearTurningClock& operator=(const yearTurningClock&) = delete;

private:
    static int& readings() {
        static int count = 0;
        return count;
    }
};
