#pragma once

#include "ofGL.h"
#include "ofStyle.h"

#include <string>

// Immediate-mode 2D drawing over OpenGL 1.x. Coordinates are window pixels, origin top left,
// y down (see ofSetupScreen). The starting style: white, filled, corner rectangles, line width 1,
// blending off. Drawing needs a current GL context (a window or an ofHeadlessContext).

enum ofRectMode {
    OF_RECTMODE_CORNER = 0,
    OF_RECTMODE_CENTER = 1,
};

// Viewport and projection of a w x h pixel window, modelview reset.
void ofSetupScreen(int width, int height);
// Back to the starting style, applied to GL; the style stack is emptied.
void ofResetStyle();

void ofPushStyle();
void ofPopStyle();
const ofStyle& ofGetStyle();

// 0xRRGGBB, opaque.
void ofSetColor(int hexColor);
void ofSetColor(int r, int g, int b);
void ofSetColor(int r, int g, int b, int a);

void ofFill();
void ofNoFill();
void ofSetRectMode(int mode);
void ofSetLineWidth(float width);
// Source alpha, one minus source alpha.
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();

void ofPushMatrix();
void ofPopMatrix();
void ofTranslate(float x, float y, float z = 0);

// (x, y) is the top left corner, or the centre in OF_RECTMODE_CENTER.
void ofRect(float x, float y, float w, float h);
void ofLine(float x1, float y1, float x2, float y2);
void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
// Centred on (x, y), w x h.
void ofEllipse(float x, float y, float w, float h);

// A polygon from vertices: outlined, a line strip (closed on request); filled, a convex polygon.
void ofBeginShape();
void ofVertex(float x, float y);
void ofEndShape(bool close = false);

// In the 8 x 13 bitmap font of ofBitmapFont, the baseline of the first line at y; each "\n"
// starts a new line 13 pixels lower at x again. Uses the current colour.
void ofDrawBitmapString(const std::string& text, float x, float y);
