/*
 * Paints a black box into the hit area and draws the unowned drawable stretched over it, with the
 * label above.
 */
#include "guiTypeDrawable.h"

#include "ofGraphics.h"

guiTypeDrawable::guiTypeDrawable() {
    // Both states are black, so pressing the element leaves the backdrop unchanged.
    backgroundColor.setSelectedColor(0, 0, 0, 255);
    backgroundColor.setNormalColor(0, 0, 0, 255);
}

void guiTypeDrawable::setup(std::string name, ofBaseDraws* drawable, float w, float h) {
    this->drawable = drawable;
    this->name = name;
    updateText();
    setDimensions(w, h);
}

void guiTypeDrawable::updateFromMouse(float, float, bool, bool) {}

void guiTypeDrawable::render() {
    ofPushStyle();
    glPushMatrix();
    renderText();
    fillHitArea(backgroundColor);

    // The picture shows its own colours: no tint, no blending with the background.
    ofDisableAlphaBlending();
    ofSetColor(255, 255, 255);
    // A null drawable leaves only the black box.
    if (drawable) drawable->draw(hitArea.x, hitArea.y, hitArea.width, hitArea.height);

    glPopMatrix();
    ofPopStyle();
}
