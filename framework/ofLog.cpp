/*
 * Drops log lines below a threshold shared by every call and writes the rest, with a level prefix,
 * to the stream set by ofSetLogStream or to standard output. The printf form formats into a fixed
 * buffer and passes the text to the string form, so both forms obey the same threshold and stream.
 */
#include "ofLog.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace {
int threshold = OF_LOG_WARNING;
std::ostream* logStream = nullptr;

std::ostream& currentStream() {
    return logStream ? *logStream : std::cout;
}
}  // namespace

std::string ofLogPrefix(int level) {
    switch (level) {
    case OF_LOG_VERBOSE: return "OF_VERBOSE: ";
    case OF_LOG_NOTICE: return "OF_NOTICE: ";
    case OF_LOG_WARNING: return "OF_WARNING: ";
    case OF_LOG_ERROR: return "OF_ERROR: ";
    case OF_LOG_FATAL_ERROR: return "OF_FATAL_ERROR: ";
    default: return "";
    }
}

void ofLog(int level, const std::string& message) {
    // Lower levels print nothing. At the default warning threshold, notice and verbose lines are
    // dropped, and the printf form has already formatted them.
    if (level < threshold) return;
    currentStream() << ofLogPrefix(level) << message << std::endl;
}

void ofLog(int level, const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    ofLog(level, std::string(text));
}

void ofSetLogLevel(int level) { threshold = level; }

int ofGetLogLevel() { return threshold; }

void ofSetLogStream(std::ostream* stream) { logStream = stream; }
