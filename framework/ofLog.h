#pragma once

#include <iosfwd>
#include <string>

enum ofLogLevel {
    OF_LOG_VERBOSE = 0,
    OF_LOG_NOTICE = 1,
    OF_LOG_WARNING = 2,
    OF_LOG_ERROR = 3,
    OF_LOG_FATAL_ERROR = 4,
};

// Prints "<prefix><message>\n" when level is at or above the threshold (warning by default).
void ofLog(int level, const std::string& message);
// printf-style form; the formatted text is cut at 4095 characters.
void ofLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

void ofSetLogLevel(int level);
int ofGetLogLevel();

// Where log lines go: standard output unless a test redirects them. Pass nullptr to restore.
void ofSetLogStream(std::ostream* stream);

// "OF_VERBOSE: " ... "OF_FATAL_ERROR: "; other levels get no prefix.
std::string ofLogPrefix(int level);
