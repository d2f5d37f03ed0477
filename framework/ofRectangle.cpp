/*
 * Stores position and size exactly as given: a negative width or height is kept unchanged.
 */
#include "ofRectangle.h"

ofRectangle::ofRectangle(float x, float y, float width, float height)
    : x(x), y(y), width(width), height(height) {}

void ofRectangle::set(float newX, float newY, float newWidth, float newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}
