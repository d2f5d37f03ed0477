#include "drawableStacker.h"

#include "ofGraphics.h"

// Every layer is drawn without a check, so a null one is never taken in.
void drawableStacker::addDrawable(ofBaseDraws* drawable) {
    if (drawable) drawables.push_back(drawable);
}

void drawableStacker::setWidth(float w) { width = w; }

void drawableStacker::setHeight(float h) { height = h; }

float drawableStacker::getWidth() { return width; }

float drawableStacker::getHeight() { return height; }

void drawableStacker::draw(float x, float y) { draw(x, y, width, height); }

void drawableStacker::draw(float x, float y, float w, float h) {
    ofSetColor(255, 255, 255);
    for (ofBaseDraws* layer : drawables) layer->draw(x, y, w, h);
}
