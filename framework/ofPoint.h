#pragma once

// A point or vector of three floats; the print run also keeps a cell's grey in z.
class ofPoint {
public:
    ofPoint(float x = 0, float y = 0, float z = 0);
    void set(float x, float y, float z = 0);

    float x;
    float y;
    float z;
};
