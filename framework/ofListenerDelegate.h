#pragma once

#include <Poco/AbstractDelegate.h>

// A listener registration: an object and one of its member operations taking the payload by
// reference. Two registrations are equal when they name the same object, so adding a listener
// again for the same object replaces the earlier one.
template <class Listener, class Args>
class ofListenerDelegate : public Poco::AbstractDelegate<Args> {
public:
    using Method = void (Listener::*)(Args&);

    ofListenerDelegate(Listener* listener, Method method) : listener(listener), method(method) {}

    bool notify(const void*, Args& arguments) override {
        if (!listener) return false;
        (listener->*method)(arguments);
        return true;
    }

    bool equals(const Poco::AbstractDelegate<Args>& other) const override {
        auto* same = dynamic_cast<const ofListenerDelegate*>(other.unwrap());
        return same && same->listener == listener;
    }

    Poco::AbstractDelegate<Args>* clone() const override { return new ofListenerDelegate(*this); }

    void disable() override { listener = nullptr; }

private:
    Listener* listener;
    Method method;
};
