#pragma once

#include <string>
#include <vector>

// A TrueType face rendered with FreeType at one pixel size, anti-aliased, for the printable
// ASCII characters. Measures in pixels; draws in the current colour with the baseline at y.
class ofTrueTypeFont {
public:
    ofTrueTypeFont();
    ~ofTrueTypeFont();
    ofTrueTypeFont(const ofTrueTypeFont&) = delete;
    ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;

    // The file is resolved through ofToDataPath; size is the em size in pixels. A failed load
    // leaves the font unloaded.
    bool loadFont(const std::string& fileName, int size);
    bool isLoaded() const;

    // The widest line, by the glyphs' advances.
    float stringWidth(const std::string& text);
    // From the top of the highest glyph to the bottom of the lowest, lines a line height apart.
    float stringHeight(const std::string& text);
    void drawString(const std::string& text, float x, float y);

    bool bLoadedOk;

private:
    struct glyph {
        int atlasLeft;
        int width;
        int height;
        int bearingLeft;
        int bearingTop;
        float advance;
    };

    const glyph* glyphFor(char c) const;
    template <class Visit>
    void layOut(const std::string& text, Visit visit) const;
    void packAtlas(const std::vector<std::vector<unsigned char>>& coverages);
    void uploadAtlas();

    std::vector<glyph> glyphs;
    std::vector<unsigned char> atlas;  // one row of glyph coverages, atlasWidth x atlasHeight
    int atlasWidth;
    int atlasHeight;
    float lineHeight;
    unsigned int texture;
};
