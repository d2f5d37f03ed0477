#pragma once

// Anything that can draw itself at a point (its own size) or into a rectangle (scaled to it).
// The anchor operations do nothing unless an implementation gives them a meaning.
class ofBaseDraws {
public:
    virtual ~ofBaseDraws();
    virtual void draw(float x, float y) = 0;
    virtual void draw(float x, float y, float w, float h) = 0;
    virtual float getHeight() = 0;
    virtual float getWidth() = 0;
    virtual void setAnchorPercent(float xPercent, float yPercent);
    virtual void setAnchorPoint(float x, float y);
    virtual void resetAnchor();
};
