/*
 * Steers and draws the video element. render first places the play button and position bar along
 * the bottom of the hit area and reads the player's position. It then draws the picture through
 * guiTypeDrawable and draws both controls over it. updateFromMouse hit-tests against the
 * rectangles the last render placed.
 */
#include "guiTypeVideo.h"

#include "ofGraphics.h"
#include "ofMath.h"

namespace {
const float BUTTON_SIZE = 16;
// The bar never sets the very end of the movie.
const float LAST_POSITION = 0.99f;

// The bottom edge is outside.
bool isInsideControl(float x, float y, const ofRectangle& control) {
    return x >= control.x && x <= control.x + control.width && y >= control.y &&
           y < control.y + control.height;
}
}  // namespace

void guiTypeVideo::setup(std::string name, ofVideoPlayer* player, float w, float h) {
    paused = false;
    this->player = player;
    guiTypeDrawable::setup(name, player, w, h);
}

// A movement (a drag with another button) is no point on the controls: only positions steer.
void guiTypeVideo::updateFromMouse(float x, float y, bool firstHit, bool relative) {
    if (state != 1 || !player || (relative && !firstHit)) return;
    // Only the first hit toggles, so a held press does not flip the pause state every frame.
    if (firstHit && isInsideControl(x, y, playButton)) {
        paused = !paused;
        player->setPaused(paused);
    }
    if (isInsideControl(x, y, positionBar)) {
        // Drags keep seeking, and the hit test keeps x on the bar; a press at its midpoint maps to
        // 0.495.
        position = ofMap(x, positionBar.x, positionBar.x + positionBar.width, 0, LAST_POSITION);
        player->setPosition(position);
    }
}

void guiTypeVideo::placeControls() {
    // The button sits 4 pixels from the left; the bar starts 26 pixels in, right of the button,
    // and ends 6 pixels short of the right edge.
    playButton.set(hitArea.x + 4, hitArea.y + hitArea.height - 20, BUTTON_SIZE, BUTTON_SIZE);
    positionBar.set(hitArea.x + 26, hitArea.y + hitArea.height - 19, hitArea.width - 32, 14);
}

void guiTypeVideo::render() {
    placeControls();
    // Without a player the bar is drawn empty.
    position = player ? player->getPosition() : 0;
    guiTypeDrawable::render();

    ofPushStyle();
    glPushMatrix();
    ofEnableAlphaBlending();
    drawPlayButton();
    drawPositionBar();
    glPopMatrix();
    ofPopStyle();
}

// The symbol shows the state, not the action: two bars while paused.
void guiTypeVideo::drawPlayButton() {
    const float bx = playButton.x;
    const float by = playButton.y;
    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(bx, by, playButton.width, playButton.height);

    ofFill();
    glColor4fv(foregroundColor.getColorF());
    if (paused) {
        ofRect(bx + 4, by + 3, 2, 9);
        ofRect(bx + 9, by + 3, 2, 9);
    } else {
        ofTriangle(bx + 5, by + 3, bx + 12, by + 8, bx + 5, by + 13);
    }
}

void guiTypeVideo::drawPositionBar() {
    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(positionBar.x, positionBar.y, positionBar.width, positionBar.height);

    ofFill();
    glColor4fv(foregroundColor.getColorF());
    // The fill is inset 2 pixels and scaled by position: a 100-pixel bar at 0.5 fills 48 pixels.
    ofRect(positionBar.x + 2, positionBar.y + 2, (positionBar.width - 4) * position,
           positionBar.height - 4);
}
