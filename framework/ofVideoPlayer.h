#pragma once

#include "ofBaseDraws.h"

#include <string>

// A movie player as the panel's video element steers it. No movie decoder is linked, so no
// movie ever loads: the player stays an empty movie of size 0 at position 0 and draws nothing.
// The operations the element calls are virtual so that a player with movies can take its place.
class ofVideoPlayer : public ofBaseDraws {
public:
    // False: there is nothing to decode the file with.
    bool loadMovie(const std::string& fileName);

    // True holds playback where it is, false resumes it.
    virtual void setPaused(bool paused);
    // Moves playback to that fraction of the movie's duration.
    virtual void setPosition(float fraction);
    // Movie time divided by the movie's duration; 0 without a movie.
    virtual float getPosition();

    void draw(float x, float y) override;
    void draw(float x, float y, float w, float h) override;
    float getHeight() override;
    float getWidth() override;
};
