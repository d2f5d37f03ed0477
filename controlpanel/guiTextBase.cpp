/*
 * Sends each measurement and draw to the accepted TrueType font or, when none was accepted, to the
 * bitmap font with metrics derived from fontSize. setText caches the newline count that bitmap
 * heights use, so text must change only through setText.
 */
#include "guiTextBase.h"

#include "ofGraphics.h"
#include "ofTrueTypeFont.h"

#include <algorithm>
#include <utility>

namespace {
// Each bitmap character is 0.615 of the line height wide, the product taken in double so that
// "save" measures 31.98 exactly as the layout expects.
const double BITMAP_CHAR_WIDTH_PER_LINE = 0.615;

int countNewLines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}
}  // namespace

guiTextBase::guiTextBase() : font(nullptr), numNewLines(0), fontSize(13), usingTTF(false) {}

void guiTextBase::setFont(ofTrueTypeFont* newFont) {
    if (newFont != nullptr && newFont->isLoaded()) {
        font = newFont;
        usingTTF = true;
    } else {
        usingTTF = false;
    }
}

float guiTextBase::getStringWidth(std::string s) {
    if (usingTTF) return font->stringWidth(s);
    // Example: "save" at size 13 gives 0.615 * 13 * 4 = 31.98. The byte count is used, so a
    // multibyte character counts more than once.
    return static_cast<float>(BITMAP_CHAR_WIDTH_PER_LINE * fontSize * s.size());
}

float guiTextBase::getTextWidth() {
    return getStringWidth(text);
}

float guiTextBase::getTextHeight() {
    if (usingTTF) return font->stringHeight(text);
    // Each newline adds one line, so two lines at size 13 measure 26.
    return static_cast<float>(fontSize + fontSize * numNewLines);
}

float guiTextBase::getLineHeight() {
    // The height of a capital, not the font's nominal size.
    if (usingTTF) return font->stringHeight("A");
    return static_cast<float>(fontSize);
}

void guiTextBase::setText(std::string s) {
    text = std::move(s);
    // getTextHeight reads this count in bitmap mode, and assigning text directly would leave it
    // stale.
    numNewLines = countNewLines(text);
}

void guiTextBase::drawText(float x, float y) {
    drawString(text, x, y);
}

void guiTextBase::drawString(std::string s, float x, float y) {
    if (usingTTF) {
        font->drawString(s, x, y);
    } else {
        ofDrawBitmapString(s, x, y);
    }
}

float guiTextBase::getStringHeight(std::string s) {
    if (usingTTF) return font->stringHeight(s);
    // Unlike getTextHeight, this counts the newlines of s on each call.
    return static_cast<float>(fontSize + fontSize * countNewLines(s));
}

float guiTextBase::stringWidth(std::string s) {
    return getStringWidth(std::move(s));
}

// Reports only a stored pointer, not whether the TrueType font is in use; usingTTF tells that.
bool guiTextBase::hasFont() {
    return font != nullptr;
}
