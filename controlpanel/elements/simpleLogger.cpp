#include "simpleLogger.h"

#include "ofGraphics.h"
#include "ofUtils.h"

#include <cstdarg>
#include <cstdio>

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
}  // namespace

simpleLogger::simpleLogger() : fileReady(false), showLevel(true), showTime(true), showDate(true) {}

simpleLogger::~simpleLogger() {
    if (fileReady) saveFile();
}

void simpleLogger::openFile(std::string file, bool overwrite) {
    fileName = file;
    fileReady = xml.loadFile(fileName);
    if (overwrite) {
        xml.clear();
        xml.saveFile(fileName);
    }
    if (!fileReady) {
        xml.saveFile(fileName);
        fileReady = true;
    }
}

void simpleLogger::log(int level, const char* format, ...) {
    simpleLogRecord record;
    record.level = level;
    record.year = ofGetYear();
    record.month = ofGetMonth();
    record.day = ofGetDay();
    record.hour = ofGetHours();
    record.minute = ofGetMinutes();
    record.second = ofGetSeconds();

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
