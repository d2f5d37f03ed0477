/*
 * Keeps one current style in file-level state and mirrors its colour, blending and line width into
 * GL whenever they change, while fill and rectangle mode stay here and are read only when a shape
 * is drawn. Push and pop save and restore whole copies of that style on a stack, re-applying it to
 * GL. Free-form shapes collect vertices between ofBeginShape and ofEndShape.
 */
#include "ofGraphics.h"

#include "ofBitmapFont.h"

#include <cmath>
#include <vector>

namespace {
// The only record of the style; GL holds just the parts applyStyle sends.
ofStyle current;
std::vector<ofStyle> savedStyles;
// Flat x, y pairs, so the vertex count is half the size.
std::vector<GLfloat> shapeVertices;

const int ellipseSegments = 32;

void applyColor() {
    glColor4ub(static_cast<GLubyte>(current.red), static_cast<GLubyte>(current.green),
               static_cast<GLubyte>(current.blue), static_cast<GLubyte>(current.alpha));
}

void applyBlending() {
    if (current.blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void applyStyle() {
    applyColor();
    applyBlending();
    glLineWidth(current.lineWidth);
}

// Clamps a channel to 0..255, e.g. 300 gives 255 and -5 gives 0.
int channel(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// Filled shapes as polygons, outlines as closed line loops.
GLenum outlineOr(GLenum filledMode) { return current.filled ? filledMode : GL_LINE_LOOP; }

void drawVertices(GLenum mode, const GLfloat* xy, int count) {
    glBegin(mode);
    for (int i = 0; i < count; ++i) glVertex2f(xy[2 * i], xy[2 * i + 1]);
    glEnd();
}
}  // namespace

void ofSetupScreen(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom at height and top at 0 turn the y axis down, putting the origin at the top left.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ofResetStyle() {
    current = ofStyle();
    savedStyles.clear();
    applyStyle();
}

void ofPushStyle() { savedStyles.push_back(current); }

void ofPopStyle() {
    // A pop with nothing pushed keeps the current style untouched.
    if (savedStyles.empty()) return;
    current = savedStyles.back();
    savedStyles.pop_back();
    // The whole style is sent again, since GL still holds what was set after the push.
    applyStyle();
}

const ofStyle& ofGetStyle() { return current; }

void ofSetColor(int hexColor) {
    // For example 0xFF8000 gives red 255, green 128, blue 0.
    ofSetColor((hexColor >> 16) & 0xff, (hexColor >> 8) & 0xff, hexColor & 0xff);
}

void ofSetColor(int r, int g, int b) { ofSetColor(r, g, b, 255); }

void ofSetColor(int r, int g, int b, int a) {
    current.red = channel(r);
    current.green = channel(g);
    current.blue = channel(b);
    current.alpha = channel(a);
    applyColor();
}

// Only recorded: it changes GL nothing until the next shape is drawn.
void ofFill() { current.filled = true; }

void ofNoFill() { current.filled = false; }

void ofSetRectMode(int mode) { current.rectMode = mode; }

void ofSetLineWidth(float width) {
    current.lineWidth = width;
    glLineWidth(width);
}

void ofEnableAlphaBlending() {
    current.blending = true;
    applyBlending();
}

void ofDisableAlphaBlending() {
    current.blending = false;
    applyBlending();
}

void ofPushMatrix() { glPushMatrix(); }

void ofPopMatrix() { glPopMatrix(); }

void ofTranslate(float x, float y, float z) { glTranslatef(x, y, z); }

void ofRect(float x, float y, float w, float h) {
    // With w 10 at x 50 the rectangle spans 45 to 55.
    if (current.rectMode == OF_RECTMODE_CENTER) {
        x -= w / 2;
        y -= h / 2;
    }
    const GLfloat corners[] = {x, y, x + w, y, x + w, y + h, x, y + h};
    drawVertices(outlineOr(GL_QUADS), corners, 4);
}

void ofLine(float x1, float y1, float x2, float y2) {
    const GLfloat ends[] = {x1, y1, x2, y2};
    drawVertices(GL_LINES, ends, 2);
}

void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    const GLfloat corners[] = {x1, y1, x2, y2, x3, y3};
    drawVertices(outlineOr(GL_TRIANGLES), corners, 3);
}

void ofEllipse(float x, float y, float w, float h) {
    GLfloat rim[2 * ellipseSegments];
    for (int i = 0; i < ellipseSegments; ++i) {
        // Step i of 32 is i/32 of a turn; i = 8 gives (x, y + h/2), the lowest point since y grows
        // down.
        double angle = 2 * M_PI * i / ellipseSegments;
        rim[2 * i] = static_cast<GLfloat>(x + w / 2 * std::cos(angle));
        rim[2 * i + 1] = static_cast<GLfloat>(y + h / 2 * std::sin(angle));
    }
    drawVertices(outlineOr(GL_POLYGON), rim, ellipseSegments);
}

void ofBeginShape() { shapeVertices.clear(); }

void ofVertex(float x, float y) {
    shapeVertices.push_back(x);
    shapeVertices.push_back(y);
}

void ofEndShape(bool close) {
    // A filled shape is always closed, whatever close says.
    GLenum mode = current.filled ? GL_POLYGON : (close ? GL_LINE_LOOP : GL_LINE_STRIP);
    drawVertices(mode, shapeVertices.data(), static_cast<int>(shapeVertices.size() / 2));
    // Emptied so that vertices added after this call start a new shape.
    shapeVertices.clear();
}

void ofDrawBitmapString(const std::string& text, float x, float y) {
    ofBitmapFont::draw(text, x, y);
}
