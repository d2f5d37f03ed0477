#pragma once

// An axis-aligned rectangle in window pixels: top left corner and size.
class ofRectangle {
public:
    ofRectangle(float x = 0, float y = 0, float width = 0, float height = 0);
    void set(float x, float y, float width, float height);

    float x;
    float y;
    float width;
    float height;
};
