#pragma once

#include "ofRectangle.h"

#include <string>

// What an application implements to draw into, and take the mouse from, a rectangle of the
// panel (a guiTypeCustom). Points are relative to that rectangle's top left corner.
class guiCustomContent {
public:
    virtual ~guiCustomContent();

    virtual void saveSettingsAs(std::string file) = 0;
    virtual void reloadSettings() = 0;
    virtual void saveSettings() = 0;
    virtual void loadSettings(std::string file) = 0;
    // Once a frame, after bounds was refreshed; also while the page is not shown.
    virtual void update() = 0;
    // The element's hit area, in the frame of its page.
    virtual void draw(float x, float y, float width, float height) = 0;
    virtual void mousePressed(float x, float y) = 0;
    virtual void mouseDragged(float x, float y) = 0;
    // Every release the panel handles, whether or not this content was pressed.
    virtual void mouseReleased() = 0;

    // True while the point passed on is a movement rather than a position.
    bool mouseIsRelative = false;
    // The element's hit area in the frame of its page.
    ofRectangle bounds;
};
