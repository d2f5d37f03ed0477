#pragma once

#include "ofEvent.h"
#include "ofEventArgs.h"

// The events the frame loop fires: set-up once, update every frame after the application's own.
class ofCoreEvents {
public:
    ofEvent<ofEventArgs> setup;
    ofEvent<ofEventArgs> update;
};

extern ofCoreEvents ofEvents;
