/*
 * Checks how ofEvent dispatches to member-function listeners: listeners run in the order they were
 * added, each with the same payload. Adding a second time for the same object replaces its earlier
 * entry and moves it to the end, and a removed listener is skipped. A listener may notify another
 * event, and that nested notification finishes before the next listener of the outer one runs. A
 * listener added during a notification is first called by the following notification.
 */
#include "ofEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Recorder {
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // The separator shows which member was registered: ":" for heard, "*" for heardTwice.
    void heard(int& value) { log.push_back(name + ":" + std::to_string(value)); }
    void heardTwice(int& value) { log.push_back(name + "*" + std::to_string(value)); }

    // Shared with the test, so every Recorder appends to one log in call order; the log must
    // outlive the Recorder.
    std::vector<std::string>& log;
    std::string name;
};

// Re-fires every payload on a second event, as the panel does with element changes.
struct Forwarder {
    explicit Forwarder(ofEvent<int>& next) : next(next) {}
    // The nested notification runs to completion inside this call, so the second event's listeners
    // log before any later listener of the outer event.
    void heard(int& value) { ofNotifyEvent(next, value, this); }
    ofEvent<int>& next;
};

// Registers another listener while a notification runs.
struct LateJoiner {
    LateJoiner(ofEvent<int>& event, Recorder& newcomer) : event(event), newcomer(newcomer) {}
    void heard(int&) {
        // The flag makes the registration happen once, on the first notification only.
        if (!joined) ofAddListener(event, &newcomer, &Recorder::heard);
        joined = true;
    }
    ofEvent<int>& event;
    Recorder& newcomer;
    bool joined = false;
};
}  // namespace

TEST(ofEvent, callsListenersInOrderOfRegistrationWithTheSamePayload) {
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    ofEvent<int> event;
    ofAddListener(event, &a, &Recorder::heard);
    ofAddListener(event, &b, &Recorder::heard);
    ofAddListener(event, &c, &Recorder::heard);
    int payload = 7;
    // The sender passed here is a listener itself and is still called like the others.
    ofNotifyEvent(event, payload, &a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "c:7"}));
}

TEST(ofEvent, addingAgainForTheSameObjectReplacesTheEarlierRegistrationAtTheEnd) {
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    ofEvent<int> event;
    ofAddListener(event, &a, &Recorder::heard);
    ofAddListener(event, &b, &Recorder::heard);
    // This replaces a's registration with heard, and the new entry goes after b, so the log has no
    // "a:1".
    ofAddListener(event, &a, &Recorder::heardTwice);
    int payload = 1;
    ofNotifyEvent(event, payload);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a*1"}));
}

TEST(ofEvent, removedListenerIsNotCalled) {
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    ofEvent<int> event;
    ofAddListener(event, &a, &Recorder::heard);
    ofAddListener(event, &b, &Recorder::heard);
    ofRemoveListener(event, &a, &Recorder::heard);
    int payload = 2;
    ofNotifyEvent(event, payload);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2"}));
}

TEST(ofEvent, listenerMayFireAnotherEventBeforeTheNextListenerRuns) {
    std::vector<std::string> log;
    ofEvent<int> first, second;
    Forwarder forwarder(second);
    Recorder late(log, "late"), onSecond(log, "second");
    ofAddListener(first, &forwarder, &Forwarder::heard);
    ofAddListener(first, &late, &Recorder::heard);
    ofAddListener(second, &onSecond, &Recorder::heard);
    int payload = 3;
    ofNotifyEvent(first, payload);
    EXPECT_EQ(log, (std::vector<std::string>{"second:3", "late:3"}));
}

TEST(ofEvent, listenerAddedDuringNotificationIsFirstCalledByTheNextOne) {
    std::vector<std::string> log;
    ofEvent<int> event;
    Recorder newcomer(log, "new");
    LateJoiner joiner(event, newcomer);
    ofAddListener(event, &joiner, &LateJoiner::heard);
    int payload = 4;
    ofNotifyEvent(event, payload);
    // The newcomer is not reached by the notification in which it was added.
    EXPECT_TRUE(log.empty());
    ofNotifyEvent(event, payload);
    EXPECT_EQ(log, (std::vector<std::string>{"new:4"}));
}
