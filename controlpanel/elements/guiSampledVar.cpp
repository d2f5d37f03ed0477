/*
 * Starts a sampled variable as a continuously sampled float and reads its value as a float.
 */
#include "guiSampledVar.h"

guiSampledVar::guiSampledVar() : sampleContinuously(true), sampleOnce(false) {
    name = "none";
    type = TYPE_FLOAT;
}

float guiSampledVar::readNumber() const {
    if (type == TYPE_INT) return static_cast<float>(*static_cast<const int*>(variable));
    return *static_cast<const float*>(variable);
}
