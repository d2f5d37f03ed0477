#pragma once

#include "ofListenerDelegate.h"

#include <Poco/FIFOEvent.h>
#include <Poco/Mutex.h>

// An event over payloads of type Args. Each event has its own lock; notification works on a
// copy of the listener list taken under the lock and calls the listeners without holding it,
// in the order they were added, so a listener may fire other events.
template <class Args>
class ofEvent : public Poco::FIFOEvent<Args, Poco::FastMutex> {};

template <class Args, class Listener>
void ofAddListener(ofEvent<Args>& event, Listener* listener, void (Listener::*method)(Args&)) {
    ofListenerDelegate<Listener, Args> delegate(listener, method);
    event -= delegate;
    event += delegate;
}

template <class Args, class Listener>
void ofRemoveListener(ofEvent<Args>& event, Listener* listener, void (Listener::*method)(Args&)) {
    event -= ofListenerDelegate<Listener, Args>(listener, method);
}

template <class Args, class Sender>
void ofNotifyEvent(ofEvent<Args>& event, Args& args, Sender* sender) {
    event.notify(sender, args);
}

template <class Args>
void ofNotifyEvent(ofEvent<Args>& event, Args& args) {
    event.notify(nullptr, args);
}
