#include "simpleLogger.h"

#include "ofGraphics.h"
#include "ofLog.h"
#include "ofUtils.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include <fcntl.h>

namespace {
const float LINE_SPACING = 13.6f;
const int MESSAGE_BUFFER_SIZE = 2048;

std::string levelTextOf(int level) {
    static const char* const texts[] = {"VERBOSE: ", "NOTICE: ", "WARNING: ", "ERROR: ",
                                        "FATAL_ERROR: "};
    if (level < 0 || level > 4) return "";
    return texts[level];
}

// At 8 pixels a character; a width below one character leaves nothing.
std::string cutToWidth(const std::string& text, float w) {
    if (text.size() * 8.0f <= w) return text;
    int fitting = static_cast<int>(w * 0.125f);
    return text.substr(0, fitting > 0 ? static_cast<size_t>(fitting) : 0);
}

// Moves the file to the first free name of file.damaged, file.damaged.2, ... and gives that
// name, or an empty one when it could not be moved. An earlier damaged copy is never replaced.
std::string moveAside(const std::string& file) {
    const std::string from = ofToDataPath(file);
    for (int copy = 1;; ++copy) {
        std::string kept = file + ".damaged" + (copy > 1 ? "." + ofToString(copy) : "");
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, ofToDataPath(kept).c_str(),
                      RENAME_NOREPLACE) == 0) {
            return kept;
        }
        if (errno != EEXIST) return "";
    }
}
}  // namespace

simpleLogger::simpleLogger() : fileReady(false), showLevel(true), showTime(true), showDate(true) {}

simpleLogger::~simpleLogger() {
    if (fileReady) saveFile();
}

void simpleLogger::openFile(std::string file, bool overwrite) {
    fileName = file;
    fileReady = xml.loadFile(fileName);
    if (xml.lastFileFault() == ofxXmlSettings::refused) {
        refuseFile();
        return;
    }
    if (!overwrite && xml.lastFileFault() == ofxXmlSettings::damaged && !keepDamagedFile()) return;
    if (overwrite) {
        xml.clear();
        xml.saveFile(fileName);
    }
    if (!fileReady) {
        xml.saveFile(fileName);
        fileReady = true;
    }
}

// A device or a FIFO is neither read nor moved nor replaced, and a log too large to read is
// left whole: the lines stay in memory.
void simpleLogger::refuseFile() {
    fileReady = false;
    ofLog(OF_LOG_ERROR, "simpleLogger - %s could not be read - not writing it", fileName.c_str());
}

// A new log takes the file's name; its lines up to the fault and after it stay in the copy.
// When the file cannot be moved, the log is not written, so the file is never wiped.
bool simpleLogger::keepDamagedFile() {
    xml.clear();
    std::string kept = moveAside(fileName);
    if (kept.empty()) {
        ofLog(OF_LOG_ERROR, "simpleLogger - %s could not be read nor kept aside - not writing it",
              fileName.c_str());
        return false;
    }
    ofLog(OF_LOG_ERROR, "simpleLogger - %s could not be read - kept as %s, starting a new log",
          fileName.c_str(), kept.c_str());
    return true;
}

void simpleLogger::log(int level, const char* format, ...) {
    simpleLogRecord record;
    record.level = level;
    // One reading of the clock: six could stamp a line at 23:59:59.9 with the next day's date.
    const std::tm now = ofGetLocalTime();
    record.year = now.tm_year + 1900;
    record.month = now.tm_mon + 1;
    record.day = now.tm_mday;
    record.hour = now.tm_hour;
    record.minute = now.tm_min;
    record.second = now.tm_sec;

    char message[MESSAGE_BUFFER_SIZE] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    record.message = message;

    record.line = composeLine(record);
    records.push_back(record);
    storeLine(record);
}

std::string simpleLogger::composeLine(simpleLogRecord& record) {
    if (showDate) {
        record.dateText = ofToString(record.year) + "-" + ofToString(record.month) + "-" +
                          ofToString(record.day) + " ";
    }
    if (showTime) {
        record.timeText = ofToString(record.hour) + ":" + ofToString(record.minute) + ":" +
                          ofToString(record.second) + " ";
    }
    if (showLevel) record.levelText = levelTextOf(record.level);
    return record.dateText + record.timeText + record.levelText + record.message;
}

void simpleLogger::storeLine(const simpleLogRecord& record) {
    if (fileReady) xml.addValue("log", record.line);
}

void simpleLogger::saveFile() {
    xml.saveFile(fileName);
}

void simpleLogger::setShowDate(bool show) {
    showDate = show;
}

void simpleLogger::setShowTime(bool show) {
    showTime = show;
}

void simpleLogger::setShowLevel(bool show) {
    showLevel = show;
}

void simpleLogger::draw(float x, float y) {
    ofPushStyle();
    float offset = 0;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        offset += LINE_SPACING;
        ofDrawBitmapString(record->line, x, y + offset);
    }
    ofPopStyle();
}

void simpleLogger::draw(float x, float y, float w, float h) {
    ofPushStyle();
    float offset = 0;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        offset += LINE_SPACING;
        if (offset >= h) break;
        ofDrawBitmapString(cutToWidth(record->line, w), x, y + offset);
    }
    ofPopStyle();
}

float simpleLogger::getHeight() {
    return 0;
}

float simpleLogger::getWidth() {
    return 0;
}
