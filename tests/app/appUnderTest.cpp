/*
 * Runs the application for tests: output capture starts before the application is made, and the
 * frame loop then sets it up. A frame either moves the manual clock and calls update and the core
 * update event, or goes through the loop's idle; both then poll the recorded board with the frame
 * number.
 */
#include "appUnderTest.h"

#include <gtest/gtest.h>

#include <iostream>

#include "ofCoreEvents.h"

namespace {
testApp* capturedNewApp() {
    testing::internal::CaptureStdout();
    return new testApp;
}
}  // namespace

appUnderTest::appUnderTest() : frames(capturedNewApp()) {
    frames.start();
}

appUnderTest::~appUnderTest() {
    frames.exitApp();
    // Failure messages went to the captured output too: show them.
    const std::string output = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::cerr << output;
}

void appUnderTest::plugBoard() {
    app().board.disconnect();
    app().board.connect(boardEnd.linkPath(), 57600);
}

void appUnderTest::connectBoard() {
    plugBoard();
    // 4000 ms, then the 38 ms frame, lands past the 4 s readiness time; the board is not ready at
    // exactly 4000.
    clock.advanceMillis(4000);
    stepFrame();
}

void appUnderTest::stepFrame(int millis) {
    clock.advanceMillis(millis);
    ++frameNumber;
    app().update();
    ofEventArgs args;
    ofNotifyEvent(ofEvents.update, args);
    boardEnd.poll(frameNumber);
}

void appUnderTest::runFrame(int drawMillis) {
    ++frameNumber;
    frames.idle();
    boardEnd.poll(frameNumber);
    clock.advanceMillis(drawMillis);
}

std::string appUnderTest::takeConsole() {
    std::string output = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    return output;
}

void appUnderTest::quit() {
    frames.exitApp();
    boardEnd.poll(frameNumber);
}
