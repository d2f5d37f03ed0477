/*
 * Covers the small utilities: range mapping with and without clamping, clamping, fixed-notation
 * number formatting, data-path resolution, levelled logging with a prefix, and elapsed time read
 * from a manual clock. LogCapture points the log stream at its own string for its lifetime and
 * restores the default on destruction, so each test can compare the exact printed lines.
 */
#include "ofClock.h"
#include "ofLog.h"
#include "ofManualClock.h"
#include "ofMath.h"
#include "ofUtils.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
// Captures what ofLog prints for the life of the object.
struct LogCapture {
    LogCapture() { ofSetLogStream(&lines); }
    ~LogCapture() { ofSetLogStream(nullptr); }
    std::ostringstream lines;
};
}  // namespace

TEST(ofMap, mapsClampsAndRefusesAnEmptyInputRange) {
    struct Case {
        float value, inMin, inMax, outMin, outMax;
        bool clamp;
        float expected;
    };
    // The output range may run backwards. For 0..255 onto 20..0, 0 maps to 20 and 255 maps to 0,
    // and clamping keeps 300 at 0 and -1 at 20.
    const Case cases[] = {
        {5, 0, 10, 0, 100, false, 50},
        {15, 0, 10, 0, 100, false, 150},
        {15, 0, 10, 0, 100, true, 100},
        {-5, 0, 10, 0, 100, true, 0},
        {0, 0, 255, 20, 0, false, 20},
        {255, 0, 255, 20, 0, false, 0},
        {300, 0, 255, 20, 0, true, 0},
        {-1, 0, 255, 20, 0, true, 20},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ofMap(c.value, c.inMin, c.inMax, c.outMin, c.outMax, c.clamp), c.expected)
            << c.value << " in " << c.inMin << ".." << c.inMax;
    }
    LogCapture log;
    // An empty input range of 2..2 would divide by zero, so ofMap returns outMin, which is 7, and
    // logs exactly one warning line.
    EXPECT_FLOAT_EQ(ofMap(3, 2, 2, 7, 9), 7);
    EXPECT_EQ(log.lines.str(),
              "OF_WARNING: ofMap: avoiding possible divide by zero, check inputMin and inputMax\n");
}

TEST(ofClamp, keepsValueInsideItsBounds) {
    EXPECT_FLOAT_EQ(ofClamp(-1, 0, 1), 0);
    EXPECT_FLOAT_EQ(ofClamp(0.5f, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(ofClamp(2, 0, 1), 1);
}

TEST(ofToString, writesIntegersPlainAndFloatsInFixedNotation) {
    EXPECT_EQ(ofToString(42), "42");
    EXPECT_EQ(ofToString(-7), "-7");
    EXPECT_EQ(ofToString(3.14159f, 2), "3.14");
    // With no decimals, 2.5 prints as 2, because the tie goes to the even digit.
    EXPECT_EQ(ofToString(2.5f, 0), "2");
    EXPECT_EQ(ofToString(0.0000004f, 6), "0.000000");
    EXPECT_EQ(ofToString(1.0f, 7), "1.0000000");
}

TEST(ofToDataPath, prefixesRelativePathsWithTheDataFolder) {
    EXPECT_EQ(ofToDataPath("images/"), "data/images/");
    EXPECT_EQ(ofToDataPath("controlPanelSettings.xml"), "data/controlPanelSettings.xml");
    EXPECT_EQ(ofToDataPath("/tmp/x.png"), "/tmp/x.png");
    EXPECT_EQ(ofToDataPath("data/images/a.png"), "data/images/a.png") << "resolved once only";
    ofSetDataPathRoot("/tmp/run");
    EXPECT_EQ(ofToDataPath("a.xml"), "/tmp/run/a.xml");
    // Restores the default root so that later tests resolve relative names against data/ again.
    ofSetDataPathRoot("data/");
}

TEST(ofLog, printsWithPrefixAtOrAboveTheWarningThreshold) {
    struct Case {
        int level;
        const char* printed;
    };
    const Case cases[] = {
        {OF_LOG_VERBOSE, ""},
        {OF_LOG_NOTICE, ""},
        {OF_LOG_WARNING, "OF_WARNING: text\n"},
        {OF_LOG_ERROR, "OF_ERROR: text\n"},
        {OF_LOG_FATAL_ERROR, "OF_FATAL_ERROR: text\n"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ofLog(c.level, "text");
        EXPECT_EQ(log.lines.str(), c.printed) << "level " << c.level;
    }
    LogCapture log;
    ofLog(OF_LOG_ERROR, "Could not load %s.", "settings.xml");
    EXPECT_EQ(log.lines.str(), "OF_ERROR: Could not load settings.xml.\n");
    // The silent levels still have prefixes, even though the default threshold never prints them.
    EXPECT_EQ(ofLogPrefix(OF_LOG_VERBOSE), "OF_VERBOSE: ");
    EXPECT_EQ(ofLogPrefix(OF_LOG_NOTICE), "OF_NOTICE: ");
}

TEST(ofClock, manualClockDrivesElapsedTimeAndSleeps) {
    ofManualClock clock;
    clock.setMillis(1500);
    // Elapsed time is read from the manual clock, so 1500 ms reads as 1.5 s, and sleeping advances
    // that clock by exactly the 2 ms asked.
    EXPECT_EQ(ofGetElapsedTimeMillis(), 1500);
    EXPECT_FLOAT_EQ(ofGetElapsedTimef(), 1.5f);
    ofSleepMillis(2);
    EXPECT_EQ(ofGetElapsedTimeMillis(), 1502);
}
