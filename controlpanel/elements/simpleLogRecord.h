#pragma once

#include <string>

// One line of a simpleLogger: the message, its level, the display line composed from the
// date, time and level texts that were switched on, and the local date and time it was logged.
struct simpleLogRecord {
    std::string message;
    int level = 0;
    std::string line;
    std::string dateText;
    std::string timeText;
    std::string levelText;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
