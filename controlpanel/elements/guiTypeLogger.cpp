#include "guiTypeLogger.h"

#include "ofGraphics.h"
#include "ofMath.h"

#include <algorithm>
#include <cmath>

namespace {
const float SCROLL_BAR_WIDTH = 20;
const float CORNER_SIZE = 20;
const float MODE_CELL_WIDTH = 5;
const float MODE_CELL_HEIGHT = 10;
const float KNOB_HEIGHT = 5;
const float LINES_GAP = 5;
const int MODE_COUNT = 4;
}  // namespace

guiTypeLogger::guiTypeLogger() : scroll(0), logger(nullptr) {}

void guiTypeLogger::setup(std::string name, simpleLogger* logger, float w, float h) {
    this->logger = logger;
    this->name = name;
    updateText();
    displayMode = 2;
    setDimensions(w, h);
    hitArea.width = SCROLL_BAR_WIDTH;
    // The frames keep their look while the element is selected.
    outlineColor.selected = outlineColor.normal;
}

// The corner test has no right-hand bound, and the page hands every press to every element:
// a press right of the cells, in the next column, counts too.
bool guiTypeLogger::isOnModeCells(float x, float y) const {
    return x >= boundingBox.x + boundingBox.width - CORNER_SIZE && y > boundingBox.y &&
           y <= boundingBox.y + CORNER_SIZE;
}

void guiTypeLogger::updateFromMouse(float x, float y, bool firstHit, bool) {
    if (state == 1) scroll = ofClamp((y - hitArea.y) / hitArea.height, 0, 1);
    if (firstHit && isOnModeCells(x, y)) displayMode = displayMode + 1 > 3 ? 0 : displayMode + 1;
}

void guiTypeLogger::render() {
    ofPushStyle();
    glPushMatrix();
    ofFill();

    glColor4fv(backgroundColor.getColorF());
    ofRect(boundingBox.x, boundingBox.y, boundingBox.width, boundingBox.height);
    drawModeCells();
    renderText();

    glColor4fv(foregroundColor.getColorF());
    ofRect(hitArea.x, hitArea.y + (hitArea.height - KNOB_HEIGHT) * scroll, hitArea.width,
           KNOB_HEIGHT);

    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(boundingBox.x, boundingBox.y, boundingBox.width, boundingBox.height);
    ofRect(hitArea.x, hitArea.y, hitArea.width, hitArea.height);

    // The whole box's height, although the lines start below the label: the last line may
    // reach below the box, where only the panel's clipping cuts it.
    glColor4fv(textColor.getColorF());
    if (logger) {
        drawLogLines(hitArea.x + hitArea.width + LINES_GAP, hitArea.y,
                     boundingBox.width - (hitArea.width + LINES_GAP), boundingBox.height);
    }
    glPopMatrix();
    ofPopStyle();
}

// Mode 0 fills all four cells, each later mode one cell fewer from the left.
void guiTypeLogger::drawModeCells() {
    for (int i = 0; i < MODE_COUNT; i++) {
        float x = boundingBox.x + boundingBox.width - CORNER_SIZE + MODE_CELL_WIDTH * i;
        if (displayMode == 0 || i >= displayMode) {
            ofFill();
            glColor4fv(foregroundColor.getSelectedColorF());
            ofRect(x, boundingBox.y, MODE_CELL_WIDTH, MODE_CELL_HEIGHT);
        }
        ofNoFill();
        glColor4fv(outlineColor.getColorF());
        ofRect(x, boundingBox.y, MODE_CELL_WIDTH, MODE_CELL_HEIGHT);
    }
    ofFill();
}

std::string guiTypeLogger::textOf(const simpleLogRecord& record) const {
    switch (displayMode) {
        case 0: return record.line;
        case 1: return record.timeText + record.levelText + record.message;
        case 2: return record.levelText + record.message;
        default: return record.message;
    }
}

void guiTypeLogger::drawLogLines(float x, float y, float w, float h) {
    if (!logger || logger->records.empty()) return;
    float lineHeight = std::max(8.0f, textRenderer.getLineHeight() + 2);
    float charWidth = std::max(4.0f, textRenderer.stringWidth("abcdefg") / 7);

    ofPushStyle();
    float offset = lineHeight;
    for (size_t n = newestRecordShown(logger->records.size(), scroll);; n--) {
        std::string text = textOf(logger->records[n]);
        if (text.size() * charWidth > w) {
            int fitting = static_cast<int>(w / charWidth);
            text = text.substr(0, fitting > 0 ? static_cast<size_t>(fitting) : 0);
        }
        textRenderer.drawString(text, x, y + offset);
        offset += lineHeight;
        if (offset + lineHeight >= h || n == 0) break;
    }
    ofPopStyle();
}

// In double, so that the index stays exact beyond the 2^24 records a float can count; and never
// past the last record, whatever the rounding.
size_t guiTypeLogger::newestRecordShown(size_t recordCount, float scroll) {
    if (recordCount == 0) return 0;
    double last = static_cast<double>(recordCount - 1);
    double shown = std::floor(last * (1.0 - static_cast<double>(scroll)));
    return shown >= last ? recordCount - 1 : static_cast<size_t>(std::max(0.0, shown));
}
