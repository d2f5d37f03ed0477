#pragma once

#include "guiWatchedVar.h"

// A watched number that a chart samples: on every update, or once on request.
class guiSampledVar : public guiWatchedVar {
public:
    guiSampledVar();

    // The variable's current value; an int is converted. Needs a variable.
    float readNumber() const;

    bool sampleContinuously;
    bool sampleOnce;  // the next update takes one sample and clears it
};
