#include "ofUtils.h"

#include "ofClock.h"

#include <ctime>

namespace {
std::string dataPathRoot = "data/";

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}
}  // namespace

int ofGetElapsedTimeMillis() { return static_cast<int>(ofClock::nowMicros() / 1000); }

float ofGetElapsedTimef() { return static_cast<float>(ofClock::nowMicros() / 1.0e6); }

void ofSleepMillis(int millis) {
    if (millis > 0) ofClock::sleepMicros(static_cast<uint64_t>(millis) * 1000);
}

int ofGetYear() { return localNow().tm_year + 1900; }
int ofGetMonth() { return localNow().tm_mon + 1; }
int ofGetDay() { return localNow().tm_mday; }
int ofGetHours() { return localNow().tm_hour; }
int ofGetMinutes() { return localNow().tm_min; }
int ofGetSeconds() { return localNow().tm_sec; }

std::string ofToDataPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    // Paths handed out by the directory lister are resolved already.
    if (path.compare(0, dataPathRoot.size(), dataPathRoot) == 0) return path;
    return dataPathRoot + path;
}

void ofSetDataPathRoot(const std::string& root) {
    dataPathRoot = root;
    if (dataPathRoot.empty() || dataPathRoot.back() != '/') dataPathRoot += '/';
}
