#pragma once

// The drawing state that ofPushStyle saves and ofPopStyle restores.
struct ofStyle {
    int red = 255;
    int green = 255;
    int blue = 255;
    int alpha = 255;
    bool filled = true;
    int rectMode = 0;  // OF_RECTMODE_CORNER
    float lineWidth = 1;
    bool blending = false;
};
