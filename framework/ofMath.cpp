/*
 * Maps a value linearly between two ranges and can clamp the result through ofClamp.
 */
#include "ofMath.h"

#include "ofLog.h"

#include <cfloat>
#include <cmath>

float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax,
            bool clamp) {
    if (std::fabs(inputMin - inputMax) < FLT_EPSILON) {
        ofLog(OF_LOG_WARNING, "ofMap: avoiding possible divide by zero, check inputMin and inputMax");
        return outputMin;
    }
    float mapped = (value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin;
    if (!clamp) return mapped;
    // A reversed output range has its ends swapped for the clamp. Mapping 2 from 0..1 onto 10..0
    // gives -10, which is clamped to 0.
    if (outputMax < outputMin) return ofClamp(mapped, outputMax, outputMin);
    return ofClamp(mapped, outputMin, outputMax);
}

float ofClamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
