#pragma once

#include "ofBaseDraws.h"
#include "ofxXmlSettings.h"
#include "simpleLogRecord.h"

#include <string>
#include <vector>

// A printf-style log kept in memory for as long as it lives. Once a file is open, every new
// line is also added to an XML document as a "log" element; the document is written to the
// file when the log is destroyed. Draws its lines itself, newest first.
class simpleLogger : public ofBaseDraws {
public:
    simpleLogger();
    ~simpleLogger() override;
    simpleLogger(const simpleLogger&) = delete;
    simpleLogger& operator=(const simpleLogger&) = delete;

    // Draw every line, newest first, 13.6 pixels apart below y.
    void draw(float x, float y) override;
    // Only the lines that fit above y + h, each cut to w at 8 pixels a character.
    void draw(float x, float y, float w, float h) override;
    float getHeight() override;
    float getWidth() override;

    // Without overwrite a readable file keeps its elements and new lines follow them; a file
    // that cannot be opened is started afresh, and one that is damaged is first kept aside under
    // a new name. The log is ready afterwards unless a damaged file could not be kept aside or
    // the file is refused: no regular file, or larger than a log file is.
    void openFile(std::string file, bool overwrite);
    // Messages longer than 2047 characters are cut there.
    void log(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Each record keeps the line it was composed with: these change only later lines.
    void setShowDate(bool show);
    void setShowTime(bool show);
    void setShowLevel(bool show);

    // Fills the record's date, time and level texts as switched on and returns the line.
    std::string composeLine(simpleLogRecord& record);

    std::string fileName;
    ofxXmlSettings xml;
    bool fileReady;
    bool showLevel;
    bool showTime;
    bool showDate;
    std::vector<simpleLogRecord> records;  // oldest first, never trimmed

private:
    void refuseFile();
    bool keepDamagedFile();
    void storeLine(const simpleLogRecord& record);
    void saveFile();
};
