#pragma once

#include "ofBaseDraws.h"

#include <vector>

// Draws several drawables one over the other into the same rectangle; owns none of them.
class drawableStacker : public ofBaseDraws {
public:
    void addDrawable(ofBaseDraws* drawable);
    void setWidth(float w);
    void setHeight(float h);
    float getWidth() override;
    float getHeight() override;
    void draw(float x, float y) override;
    void draw(float x, float y, float w, float h) override;

    std::vector<ofBaseDraws*> drawables;
    float width = 0;
    float height = 0;
};
