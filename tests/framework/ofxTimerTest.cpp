/*
 * Drives the timer from a manual clock and the core update event, one 38 ms frame at a time, and
 * records its count after each frame. A frame advances the clock, runs the application's update,
 * then fires the update event the timer listens to. Changes made in the application update are
 * therefore seen by that same frame's event.
 */
#include "ofCoreEvents.h"
#include "ofManualClock.h"
#include "ofxTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
const int frameMillis = 38;

// One frame as the loop runs it: time passes, the application updates, the core event fires.
template <class ApplicationUpdate>
void runFrame(ofManualClock& clock, ApplicationUpdate applicationUpdate) {
    clock.advanceMillis(frameMillis);
    applicationUpdate();
    ofEventArgs args;
    ofNotifyEvent(ofEvents.update, args);
}

void runFrame(ofManualClock& clock) {
    runFrame(clock, [] {});
}

std::vector<int> countsOverFrames(ofxTimer& timer, ofManualClock& clock, int frames) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
        runFrame(clock);
        counts.push_back(timer.count);
    }
    return counts;
}
}  // namespace

TEST(ofxTimer, ticksEveryFrameWithoutDelayAndEverySecondFrameForAnyDelayUpToAFrame) {
    struct Case {
        float delay;
        bool loop;
        std::vector<int> counts;
    };
    // A delay of 0 ticks every frame, and any delay from 1 to 38 ms, one frame or less, ticks
    // every second frame. Without looping, once 50 ms has passed the timer counts on every frame.
    const Case cases[] = {
        {0, true, {1, 2, 3, 4, 5, 6}},
        {1, true, {0, 1, 1, 2, 2, 3}},
        {10, true, {0, 1, 1, 2, 2, 3}},
        {37.9f, true, {0, 1, 1, 2, 2, 3}},
        {38, true, {0, 1, 1, 2, 2, 3}},
        {50, true, {0, 0, 1, 1, 1, 2}},
        {50, false, {0, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        ofManualClock clock(1000000);
        ofxTimer timer;
        timer.setup(0, c.loop);
        timer.setTimer(c.delay);
        timer.startTimer();
        EXPECT_EQ(countsOverFrames(timer, clock, 6), c.counts) << "delay " << c.delay;
    }
}

TEST(ofxTimer, resetInTheApplicationUpdateCountsOneAtTheSameFramesEvent) {
    ofManualClock clock(1000000);
    ofxTimer timer;
    timer.setup(0, true);
    countsOverFrames(timer, clock, 5);
    timer.setTimer(5);
    countsOverFrames(timer, clock, 3);
    // The reset runs in the application update, before this frame's event fires, so that event
    // already counts one.
    runFrame(clock, [&] {
        timer.setTimer(5);
        timer.reset();
    });
    EXPECT_EQ(timer.count, 1);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        runFrame(clock, [&] { timer.setTimer(5); });
        counts.push_back(timer.count);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 3}));
}

TEST(ofxTimer, setupAgainListensOnceAndDestructionStopsListeningWithItsLine) {
    ofManualClock clock(1000000);
    auto timer = std::make_unique<ofxTimer>();
    timer->setup(0, true);
    // A second setup must not add a second listener, or one frame would count twice.
    timer->setup(0, true);
    runFrame(clock);
    EXPECT_EQ(timer->count, 1);

    testing::internal::CaptureStdout();
    timer.reset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** Timer Destroyed ***\n");
    // Destruction removes the listener, so the update event holds no callback to the freed timer.
    EXPECT_TRUE(ofEvents.update.empty());
}
