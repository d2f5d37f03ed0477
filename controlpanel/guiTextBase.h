#pragma once

#include <string>

class ofTrueTypeFont;

// Measures and draws an element's text: with a loaded TrueType font when one was accepted,
// otherwise with the framework's bitmap font and fixed metrics (13 px a line, 0.615 of that a
// character), which then decide the whole panel layout. Held by value; never owns the font.
class guiTextBase {
public:
    guiTextBase();

    // Accepts the font only when it reports a loaded face; otherwise falls back to the bitmap
    // font but keeps the earlier pointer, so hasFont can be true in bitmap mode.
    virtual void setFont(ofTrueTypeFont* newFont);
    virtual float getStringWidth(std::string s);
    virtual float getTextWidth();
    virtual float getTextHeight();
    virtual float getLineHeight();
    virtual void setText(std::string s);
    virtual void drawText(float x, float y);
    virtual void drawString(std::string s, float x, float y);
    virtual float getStringHeight(std::string s);
    virtual float stringWidth(std::string s);
    virtual bool hasFont();

    ofTrueTypeFont* font;
    std::string text;
    int numNewLines;
    int fontSize;
    bool usingTTF;
};
