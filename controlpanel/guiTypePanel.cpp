#include "guiTypePanel.h"

#include "ofGraphics.h"

#include <algorithm>
#include <utility>

namespace {
// Columns after the first start at this y, whatever the first column's y.
const float COLUMN_TOP = 20;
const float COLUMN_HEIGHT = 20;
const float FIRST_COLUMN_WIDTH = 50;
const float LOCK_BUTTON_SIZE = 16;
const int LOCKED_RED = 200;
}  // namespace

guiTypePanel::guiTypePanel()
    : spacingX(16), spacingY(16), columns{ofRectangle(20, 20, 30, COLUMN_HEIGHT)}, currentColumn(0) {}

void guiTypePanel::setup(std::string pageName, float x, float y) {
    name = std::move(pageName);
    columns[0] = ofRectangle(x, y, FIRST_COLUMN_WIDTH, COLUMN_HEIGHT);
    // A page does not change its look when pressed; only the colours are copied, not the flags.
    backgroundColor.selected = backgroundColor.normal;
    outlineColor.selected = outlineColor.normal;
}

void guiTypePanel::setSpacing(float x, float y) {
    spacingX = x;
    spacingY = y;
}

void guiTypePanel::addColumn(float width) {
    const ofRectangle& last = columns.back();
    columns.push_back(ofRectangle(last.x + last.width + spacingX, COLUMN_TOP, width, COLUMN_HEIGHT));
}

bool guiTypePanel::selectColumn(int index) {
    currentColumn = std::max(0, std::min(index, static_cast<int>(columns.size()) - 1));
    return true;
}

void guiTypePanel::addElement(guiBaseObject* element) {
    element->updateText();
    ofRectangle& column = columns[currentColumn];
    element->setPosition(column.x, column.y);
    elementColumns.push_back(currentColumn);
    children.push_back(element);
    column.y += element->getHeight() + spacingY;

    float elementWidth = element->getWidth();
    if (elementWidth < column.width || element->keepColumnWidth) return;
    float growth = elementWidth - column.width;
    column.width = elementWidth;
    // Elements already in later columns follow in the next update.
    for (size_t later = currentColumn + 1; later < columns.size(); later++) {
        columns[later].x += growth;
    }
}

bool guiTypePanel::checkHit(float x, float y, bool relative) {
    if (readOnly || !isInsideHitArea(x, y)) return false;
    state = 1;
    if (isOnLockButton(x - boundingBox.x, y - boundingBox.y)) locked = !locked;
    setSelected();
    updateFromMouse(x, y, true, relative);
    if (locked) return true;
    // Where elements overlap only the first added takes the press.
    for (guiBaseObject* element : children) {
        if (element->checkHit(x - hitArea.x, y - hitArea.y, relative)) break;
    }
    return true;
}

void guiTypePanel::updateFromMouse(float x, float y, bool firstHit, bool relative) {
    if (state != 1) return;
    // A relative movement is the same in every frame; only positions are made page-relative.
    if (!relative) {
        x -= hitArea.x;
        y -= hitArea.y;
    }
    if (locked) return;
    for (guiBaseObject* element : children) element->updateFromMouse(x, y, firstHit, relative);
}

void guiTypePanel::update() {
    updateText();
    lockButton.set(boundingBox.width - (spacingX + 13), spacingY - 3, LOCK_BUTTON_SIZE,
                   LOCK_BUTTON_SIZE);
    for (guiBaseObject* element : children) element->update();
    moveElementsOntoColumns();
}

void guiTypePanel::render() {
    ofPushStyle();
    glPushMatrix();
    glTranslatef(boundingBox.x, boundingBox.y, 0);
    ofFill();
    glColor4fv(backgroundColor.getColorF());
    ofRect(0, 0, boundingBox.width, boundingBox.height);
    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(0, 0, boundingBox.width, boundingBox.height);
    if (locked) {
        drawLockedIcon();
    } else {
        drawUnlockedIcon();
    }
    glPopMatrix();

    renderText();

    glPushMatrix();
    glTranslatef(hitArea.x, hitArea.y, 0);
    for (guiBaseObject* element : children) element->render();
    glPopMatrix();
    ofPopStyle();
}

void guiTypePanel::drawLockedIcon() {
    drawPadlock(true);
}

void guiTypePanel::drawUnlockedIcon() {
    drawPadlock(false);
}

void guiTypePanel::drawPadlock(bool closed) {
    // Red behind a closed lock, black behind an open one whose shackle is raised.
    const int backRed = closed ? LOCKED_RED : 0;
    ofPushMatrix();
    ofFill();
    ofTranslate(lockButton.x, lockButton.y, 0);
    ofSetColor(backRed, 0, 0);
    ofRect(0, 0, lockButton.width, lockButton.height);
    ofTranslate(3, 3, 0);
    ofSetColor(255, 255, 255);
    ofEllipse(5, closed ? 5 : 4, 8, 9);
    ofSetColor(backRed, 0, 0);
    ofEllipse(5, closed ? 5 : 4.4f, 4.8f, 5.4f);
    ofSetColor(255, 255, 255);
    ofRect(0, 5, 10, 5);
    if (!closed) {
        // The gap between the raised shackle's left foot and the body.
        ofSetColor(0, 0, 0);
        ofRect(0, 2.5f, 3.5f, 2.5f);
    }
    ofPopMatrix();
}

bool guiTypePanel::isOnLockButton(float x, float y) const {
    // Strict on every side: the button's edges are not part of it.
    return lockButton.x < x && x < lockButton.x + lockButton.width && lockButton.y < y &&
           y < lockButton.y + lockButton.height;
}

void guiTypePanel::moveElementsOntoColumns() {
    size_t placed = std::min(children.size(), elementColumns.size());
    for (size_t i = 0; i < placed; i++) {
        guiBaseObject* element = children[i];
        float shift = columns[elementColumns[i]].x - element->boundingBox.x;
        if (shift == 0) continue;
        // Label and active area move together.
        element->boundingBox.x += shift;
        element->hitArea.x += shift;
    }
}
