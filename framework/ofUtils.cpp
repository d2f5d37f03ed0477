/*
 * Time, date and data-path helpers. Elapsed time comes from ofClock and the date from a
 * replaceable wall-clock function. Paths are resolved against one module-wide data root, which
 * ofSetDataPathRoot changes for every later ofToDataPath call.
 */
#include "ofUtils.h"

#include "ofClock.h"

namespace {
std::string dataPathRoot = "data/";

std::time_t systemWallClock() { return std::time(nullptr); }

std::time_t (*wallClock)() = systemWallClock;
}  // namespace

int ofGetElapsedTimeMillis() { return static_cast<int>(ofClock::nowMicros() / 1000); }

float ofGetElapsedTimef() { return static_cast<float>(ofClock::nowMicros() / 1.0e6); }

void ofSleepMillis(int millis) {
    // Zero and negative durations return at once; widening to 64 bits comes before the
    // multiplication.
    if (millis > 0) ofClock::sleepMicros(static_cast<uint64_t>(millis) * 1000);
}

std::tm ofGetLocalTime() {
    std::time_t now = wallClock();
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

void ofSetWallClock(std::time_t (*clock)()) { wallClock = clock ? clock : systemWallClock; }

int ofGetYear() { return ofGetLocalTime().tm_year + 1900; }
int ofGetMonth() { return ofGetLocalTime().tm_mon + 1; }
int ofGetDay() { return ofGetLocalTime().tm_mday; }
int ofGetHours() { return ofGetLocalTime().tm_hour; }
int ofGetMinutes() { return ofGetLocalTime().tm_min; }
int ofGetSeconds() { return ofGetLocalTime().tm_sec; }

std::string ofToDataPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    // Paths handed out by the directory lister are resolved already.
    if (path.compare(0, dataPathRoot.size(), dataPathRoot) == 0) return path;
    return dataPathRoot + path;
}

void ofSetDataPathRoot(const std::string& root) {
    dataPathRoot = root;
    // A root of "tmp/x" is stored as "tmp/x/".
    if (dataPathRoot.empty() || dataPathRoot.back() != '/') dataPathRoot += '/';
}
