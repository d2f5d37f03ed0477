#pragma once

#include <memory>
#include <string>

#include "emptyDeviceFolder.h"
#include "ofFrameLoop.h"
#include "ofManualClock.h"
#include "recordedBoard.h"
#include "testApp.h"

// The program's application run by the framework's frame loop on a manual clock, with its board
// on a recorded pseudo-terminal; the set-up's own "COM10" finds no port. Everything it prints is
// captured.
class appUnderTest {
public:
    static const int frameMillis = 38;

    // Sets the application up in the current data folder and runs the update that follows set-up.
    appUnderTest();
    ~appUnderTest();

    testApp& app() { return *static_cast<testApp*>(frames.getApp()); }
    // Input reaches the application through the loop, as the window passes it on.
    ofFrameLoop& loop() { return frames; }
    recordedBoard& board() { return boardEnd; }
    int frame() const { return frameNumber; }

    // Points the application's board at the recorded one, by its link; readiness follows 4 s later.
    void plugBoard();
    // Plugs the board and runs the first ready frame, which configures the pins.
    void connectBoard();
    void advanceMillis(int millis) { clock.advanceMillis(millis); }
    // One frame: the clock moves on by the given time, then update and the core update event.
    void stepFrame(int millis = frameMillis);
    // One frame in the loop's own time: it waits until the frame period has passed since the
    // last such frame began, updates, then the frame's drawing takes the given time.
    void runFrame(int drawMillis);
    // Runs frames until the condition holds; false when it did not within maxFrames.
    template <class Condition>
    bool stepUntil(Condition condition, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            stepFrame();
        }
        return condition();
    }

    // What was printed since the last call (or since construction).
    std::string takeConsole();
    // Deletes the application as the framework does at exit.
    void quit();

private:

    emptyDeviceFolder devices;
    ofManualClock clock{1000000};
    recordedBoard boardEnd;
    ofFrameLoop frames;
    int frameNumber = 0;
};
