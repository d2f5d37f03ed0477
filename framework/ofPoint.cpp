/*
 * Plain storage of three floats; set without z resets it to 0.
 */
#include "ofPoint.h"

ofPoint::ofPoint(float x, float y, float z) : x(x), y(y), z(z) {}

void ofPoint::set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
}
