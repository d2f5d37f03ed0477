#include "guiTypeCustom.h"

#include "ofGraphics.h"

guiTypeCustom::guiTypeCustom() {
    backgroundColor.setSelectedColor(0, 0, 0, 255);
    backgroundColor.setNormalColor(0, 0, 0, 255);
}

void guiTypeCustom::setup(std::string name, guiCustomContent* content, float w, float h) {
    this->content = content;
    this->name = name;
    updateText();
    setDimensions(w, h);
    if (content) shareBounds();
}

void guiTypeCustom::shareBounds() {
    content->bounds.set(hitArea.x, hitArea.y, hitArea.width, hitArea.height);
}

// The page may have moved the element onto its column since the last frame.
void guiTypeCustom::update() {
    updateText();
    if (!content) return;
    shareBounds();
    content->update();
}

// A relative drag still has the area's corner taken off: the content reads mouseIsRelative.
void guiTypeCustom::updateFromMouse(float x, float y, bool firstHit, bool relative) {
    if (!content || state != 1) return;
    content->mouseIsRelative = relative;
    if (firstHit) {
        content->mousePressed(x - hitArea.x, y - hitArea.y);
    } else {
        content->mouseDragged(x - hitArea.x, y - hitArea.y);
    }
}

// Without content a release leaves the element as it is, pressed included.
void guiTypeCustom::release() {
    if (!content) return;
    state = 0;
    setNormal();
    content->mouseReleased();
}

void guiTypeCustom::saveSettingsAs(std::string file) {
    if (content) content->saveSettingsAs(file);
}

void guiTypeCustom::reloadSettings() {
    if (content) content->reloadSettings();
}

void guiTypeCustom::saveSettings() {
    if (content) content->saveSettings();
}

void guiTypeCustom::loadSettings(std::string file) {
    if (content) content->loadSettings(file);
}

// Whatever style the content changes is undone after it returns.
void guiTypeCustom::render() {
    ofPushStyle();
    glPushMatrix();
    renderText();
    fillHitArea(backgroundColor);

    ofDisableAlphaBlending();
    ofSetColor(0xFFFFFF);
    if (content) content->draw(hitArea.x, hitArea.y, hitArea.width, hitArea.height);

    glPopMatrix();
    ofPopStyle();
}
