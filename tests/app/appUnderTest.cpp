#include "appUnderTest.h"

#include <gtest/gtest.h>

#include <iostream>

#include "ofCoreEvents.h"

appUnderTest::appUnderTest() {
    testing::internal::CaptureStdout();
    application = std::make_unique<testApp>();
    application->setup();
    runUpdate();
}

appUnderTest::~appUnderTest() {
    application.reset();
    // Failure messages went to the captured output too: show them.
    const std::string output = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::cerr << output;
}

void appUnderTest::plugBoard() {
    application->board.disconnect();
    application->board.connect(boardEnd.linkPath(), 57600);
}

void appUnderTest::connectBoard() {
    plugBoard();
    clock.advanceMillis(4000);
    stepFrame();
}

void appUnderTest::stepFrame(int millis) {
    clock.advanceMillis(millis);
    ++frameNumber;
    runUpdate();
    boardEnd.poll(frameNumber);
}

void appUnderTest::runUpdate() {
    application->update();
    ofEventArgs args;
    ofNotifyEvent(ofEvents.update, args);
}

std::string appUnderTest::takeConsole() {
    std::string output = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    return output;
}

void appUnderTest::quit() {
    application.reset();
    boardEnd.poll(frameNumber);
}
