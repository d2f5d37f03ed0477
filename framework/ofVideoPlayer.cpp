/*
 * Each method ignores its arguments and does nothing, returning false or 0 wherever a value is
 * due.
 */
#include "ofVideoPlayer.h"

bool ofVideoPlayer::loadMovie(const std::string&) { return false; }

void ofVideoPlayer::setPaused(bool) {}

void ofVideoPlayer::setPosition(float) {}

float ofVideoPlayer::getPosition() { return 0; }

void ofVideoPlayer::draw(float, float) {}

void ofVideoPlayer::draw(float, float, float, float) {}

float ofVideoPlayer::getHeight() { return 0; }

float ofVideoPlayer::getWidth() { return 0; }
