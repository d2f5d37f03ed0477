#pragma once

#include "guiTypeDrawable.h"
#include "ofRectangle.h"
#include "ofVideoPlayer.h"

#include <string>

// Shows a video player's picture with a play/pause button and a position bar drawn over its
// bottom edge. Steers a player its owner has loaded and keeps updating; never loads, updates
// or closes a movie. Holds no values and fires no events; the player is not owned.
class guiTypeVideo : public guiTypeDrawable {
public:
    void setup(std::string name, ofVideoPlayer* player, float w, float h);
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void render() override;

    ofRectangle playButton;   // recomputed by every render
    ofRectangle positionBar;  // recomputed by every render
    float position = 0;       // fraction of the movie, as last read or set
    bool paused = false;      // set by the button only, never read back from the player
    ofVideoPlayer* player = nullptr;

private:
    void placeControls();
    void drawPlayButton();
    void drawPositionBar();
};
