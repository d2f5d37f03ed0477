/*
 * The single shared instance of the core events that the frame loop fires.
 */
#include "ofCoreEvents.h"

ofCoreEvents ofEvents;
