#pragma once

#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

// Milliseconds and seconds since the program started, from ofClock.
int ofGetElapsedTimeMillis();
float ofGetElapsedTimef();
void ofSleepMillis(int millis);

// Local date and time. Read the fields of one moment from one ofGetLocalTime: each getter
// below reads the clock again, and the second may turn between two of them.
std::tm ofGetLocalTime();
// Tests replace the wall clock; nullptr restores the system's.
void ofSetWallClock(std::time_t (*wallClock)());
int ofGetYear();
int ofGetMonth();
int ofGetDay();
int ofGetHours();
int ofGetMinutes();
int ofGetSeconds();

// A relative path is resolved under the data folder ("data/" below the working directory);
// an absolute one, or one already under the data folder, is left as it is.
std::string ofToDataPath(const std::string& path);
// The data folder itself, ending in "/"; tests point it at a temporary folder.
void ofSetDataPathRoot(const std::string& root);

template <class T>
std::string ofToString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Fixed notation with `precision` digits after the point.
template <class T>
std::string ofToString(const T& value, int precision) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(precision) << value;
    return out.str();
}
