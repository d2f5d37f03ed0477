#pragma once

#include "guiBaseObject.h"
#include "simpleLogger.h"

#include <string>

// Lists the lines of a log store, newest at the top. The hit area is a scroll bar at the left
// that moves the list back towards older lines; four mode cells in the top right corner cycle
// what each line shows. Holds no values and fires no events; the store is not owned.
class guiTypeLogger : public guiBaseObject {
public:
    guiTypeLogger();

    void setup(std::string name, simpleLogger* logger, float w, float h);
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void render() override;
    void drawLogLines(float x, float y, float w, float h);
    // The record at the top of the list: scroll 0 the newest, 1 the oldest.
    static size_t newestRecordShown(size_t recordCount, float scroll);

    int displayMode = 2;  // 0 whole line, 1 from the time on, 2 from the level on, 3 message
    float scroll;         // 0 shows the newest line at the top, 1 the oldest
    simpleLogger* logger;

private:
    bool isOnModeCells(float x, float y) const;
    std::string textOf(const simpleLogRecord& record) const;
    void drawModeCells();
};
