/*
 * Empty anchor defaults, so implementations without anchors need not override them.
 */
#include "ofBaseDraws.h"

ofBaseDraws::~ofBaseDraws() = default;

void ofBaseDraws::setAnchorPercent(float, float) {}

void ofBaseDraws::setAnchorPoint(float, float) {}

void ofBaseDraws::resetAnchor() {}
