#pragma once

#include "guiBaseObject.h"
#include "ofBaseDraws.h"

#include <string>

// Shows anything that can draw itself, stretched into the hit area below the label.
// Holds no values and takes no input; the drawable is not owned.
class guiTypeDrawable : public guiBaseObject {
public:
    guiTypeDrawable();

    void setup(std::string name, ofBaseDraws* drawable, float w, float h);
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void render() override;

    ofBaseDraws* drawable = nullptr;
};
