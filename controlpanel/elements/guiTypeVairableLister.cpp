/*
 * Lays out and draws the variable table. update resizes through updateBoundingBox, which reads
 * every watched value afresh and measures the name and value columns. render then draws one row
 * per variable from those widths. Measuring must come before rendering, since render draws only
 * the value texts that measureColumns stored.
 */
#include "guiTypeVairableLister.h"

#include "ofGraphics.h"

#include <algorithm>
#include <utility>

namespace {
const float MIN_COLUMN_WIDTH = 20;
const float COLUMN_GAP = 5;
const float ROW_SPACING = 3;
const float MIN_HEIGHT = 20;
const std::string VALUE_PREFIX = "= ";
}  // namespace

guiTypeVairableLister::guiTypeVairableLister() : nameWidth(0), valueWidth(0), textOffsetY(0) {}

void guiTypeVairableLister::setup(std::string name, std::vector<guiWatchedVar> watched) {
    setDimensions(180, 60);
    this->name = std::move(name);
    variables = std::move(watched);
    xmlName = "NONE_NOT_NEEDED";
}

void guiTypeVairableLister::update() {
    updateBoundingBox();
}

void guiTypeVairableLister::updateBoundingBox() {
    // Text sits 4 pixels above a row's bottom line with a font and 2 without.
    textOffsetY = textRenderer.hasFont() ? -4 : -2;
    measureColumns();
    hitArea.width = std::max(hitArea.width, nameWidth + valueWidth);
    float rowHeight = textRenderer.getLineHeight() + ROW_SPACING;
    // With no variables the height stays at MIN_HEIGHT; three rows at a 12-pixel line height give
    // 3 * 15 = 45.
    hitArea.height = std::max(MIN_HEIGHT, rowHeight * variables.size());
    guiBaseObject::updateBoundingBox();
}

// Reads every variable afresh, so the columns fit the values of this frame.
void guiTypeVairableLister::measureColumns() {
    nameWidth = MIN_COLUMN_WIDTH;
    valueWidth = MIN_COLUMN_WIDTH;
    for (guiWatchedVar& watched : variables) {
        nameWidth = std::max(nameWidth, textRenderer.getStringWidth(watched.name));
        watched.updateValueText();
        float rowValueWidth = textRenderer.getStringWidth(VALUE_PREFIX + watched.valueText);
        valueWidth = std::max(valueWidth, rowValueWidth);
    }
    // The gap is added once, after the widest entry, so it separates the name column from the
    // value column.
    nameWidth += COLUMN_GAP;
    valueWidth += COLUMN_GAP;
}

void guiTypeVairableLister::render() {
    ofPushStyle();
    glPushMatrix();
    renderText();
    fillHitArea(backgroundColor);

    // Rows share the hit area evenly, so one variable at a 15-pixel row gets the whole 20-pixel
    // minimum height; the empty case avoids dividing by zero.
    float rowHeight = variables.empty() ? hitArea.height : hitArea.height / variables.size();
    for (size_t row = 0; row < variables.size(); row++) renderRow(row, rowHeight);

    frameHitArea(outlineColor);
    glPopMatrix();
    ofPopStyle();
}

void guiTypeVairableLister::renderRow(size_t row, float rowHeight) {
    float bottom = hitArea.y + (row + 1) * rowHeight;
    // The last row gets no separator; the frame drawn afterwards closes it.
    if (row + 1 < variables.size()) {
        glColor4fv(outlineColor.getColorF());
        ofLine(hitArea.x, bottom, hitArea.x + hitArea.width, bottom);
    }
    const guiWatchedVar& watched = variables[row];
    float textLine = bottom + textOffsetY;
    glColor4fv(textColor.getColorF());
    textRenderer.drawString(watched.name, hitArea.x, textLine);
    textRenderer.drawString(VALUE_PREFIX + watched.valueText, hitArea.x + nameWidth, textLine);
}
