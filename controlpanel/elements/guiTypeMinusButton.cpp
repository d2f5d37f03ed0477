/*
 * Draws the step-down button's face through renderStepButton, which the plus button also calls,
 * with the vertical stroke switched on.
 */
#include "guiTypeMinusButton.h"

#include "ofGraphics.h"

void guiTypeMinusButton::render() {
    renderStepButton(*this, false);
}

void renderStepButton(guiBaseObject& button, bool withVerticalStroke) {
    const ofRectangle& area = button.hitArea;
    ofPushStyle();
    glPushMatrix();
    // The label is drawn before the face, and the face covers only the hit area.
    button.renderText();
    ofFill();
    glColor4fv(button.backgroundColor.getColorF());
    ofRect(area.x, area.y, area.width, area.height);
    ofNoFill();
    glColor4fv(button.outlineColor.getColorF());
    ofRect(area.x, area.y, area.width, area.height);
    glColor4fv(button.foregroundColor.getColorF());
    ofSetLineWidth(1);
    if (withVerticalStroke) {
        ofLine(area.x + area.width / 2, area.y, area.x + area.width / 2,
               area.y + area.height - 1);
    }
    // The horizontal stroke runs at half height from one pixel inside the left edge to the right
    // edge.
    ofLine(area.x + 1, area.y + area.height / 2, area.x + area.width, area.y + area.height / 2);
    glPopMatrix();
    ofPopStyle();
}
