/*
 * Renders the printable ASCII range with FreeType, packs the glyph coverages into one row, and
 * draws text as textured quads in immediate-mode OpenGL. loadFont fills glyphs with metrics and
 * atlas positions through packAtlas. The texture is only created by the first drawString after a
 * load, through uploadAtlas. Measuring and drawing both walk the text through layOut, so the sizes
 * reported match the quads drawn.
 */
#include "ofTrueTypeFont.h"

#include <ft2build.h>

#include "ofGL.h"
#include "ofUtils.h"
#include FT_FREETYPE_H

#include <algorithm>

namespace {
// The range runs from space to tilde, 95 characters; glyphs is indexed by c - firstCharacter, so
// glyphs[0] is the space.
const char firstCharacter = ' ';
const char lastCharacter = '~';

FT_Library freeType() {
    // The lambda runs once, so a failed initialisation leaves nullptr for the rest of the program,
    // and every later loadFont returns false.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) created = nullptr;
        return created;
    }();
    return library;
}

// Owns one face while the glyphs are rendered.
struct faceHandle {
    // Frees the face on every return from loadFont, including the early ones inside the glyph
    // loop.
    ~faceHandle() {
        if (face) FT_Done_Face(face);
    }
    FT_Face face = nullptr;
};

}  // namespace

ofTrueTypeFont::ofTrueTypeFont()
    : bLoadedOk(false), atlasWidth(0), atlasHeight(0), lineHeight(0), texture(0) {}

ofTrueTypeFont::~ofTrueTypeFont() {
    if (texture) glDeleteTextures(1, &texture);
}

bool ofTrueTypeFont::loadFont(const std::string& fileName, int size) {
    // Cleared before anything can fail, so a failed load leaves no glyphs and bLoadedOk false, and
    // glyphFor then yields nothing.
    bLoadedOk = false;
    glyphs.clear();
    atlas.clear();
    faceHandle handle;
    std::string path = ofToDataPath(fileName);
    if (!freeType() || size <= 0 || FT_New_Face(freeType(), path.c_str(), 0, &handle.face) != 0 ||
        FT_Set_Pixel_Sizes(handle.face, 0, static_cast<FT_UInt>(size)) != 0) {
        return false;
    }
    FT_Face face = handle.face;
    // FreeType metrics are 26.6 fixed point, so dividing by 64 gives pixels: a height of 1216 is
    // 19 pixels.
    lineHeight = face->size->metrics.height / 64.0f;

    // Render every glyph once, then pack them side by side into one row.
    std::vector<std::vector<unsigned char>> coverages;
    for (int c = firstCharacter; c <= lastCharacter; ++c) {
        // One character that fails to render fails the whole load, with glyphs half filled and
        // bLoadedOk still false.
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // atlasLeft stays 0 until packAtlas places the glyph; bitmap_top is the rise from the
        // baseline to the glyph's top row.
        glyph g{0,
                static_cast<int>(bitmap.width),
                static_cast<int>(bitmap.rows),
                slot->bitmap_left,
                slot->bitmap_top,
                slot->advance.x / 64.0f};
        std::vector<unsigned char> coverage(static_cast<size_t>(g.width) * g.height);
        // Copied row by row because a bitmap row may be pitch bytes long, wider than the glyph;
        // the copy is packed tightly, width times height. A space has width 0 and gets an empty
        // vector.
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(bitmap.buffer + row * bitmap.pitch, g.width,
                        coverage.data() + row * g.width);
        }
        coverages.push_back(std::move(coverage));
        glyphs.push_back(g);
    }
    packAtlas(coverages);
    // The old texture holds the previous font's atlas; dropping it makes the next drawString
    // upload the new one.
    if (texture) {
        glDeleteTextures(1, &texture);
        texture = 0;
    }
    bLoadedOk = true;
    return true;
}

// Glyphs a blank column apart, so that linear filtering never mixes two of them.
void ofTrueTypeFont::packAtlas(const std::vector<std::vector<unsigned char>>& coverages) {
    // Starting at 1 leaves a blank column before the first glyph as well. Widths 3 and 5 give
    // atlasLeft 1 and 5 and an atlasWidth of 11, with columns 0, 4 and 10 blank.
    atlasWidth = 1;
    atlasHeight = 0;
    for (glyph& g : glyphs) {
        g.atlasLeft = atlasWidth;
        atlasWidth += g.width + 1;
        atlasHeight = std::max(atlasHeight, g.height);
    }
    // The zero fill makes the gaps transparent, and the rows below every glyph shorter than
    // atlasHeight as well, since each glyph starts at row 0.
    atlas.assign(static_cast<size_t>(atlasWidth) * atlasHeight, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const glyph& g = glyphs[i];
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(coverages[i].data() + row * g.width, g.width,
                        atlas.data() + row * atlasWidth + g.atlasLeft);
        }
    }
}

bool ofTrueTypeFont::isLoaded() const { return bLoadedOk; }

// Calls visit(glyph, penX, baseline) for every character with a glyph, pen and baseline relative
// to the start of the text; lines are lineHeight apart.
template <class Visit>
void ofTrueTypeFont::layOut(const std::string& text, Visit visit) const {
    // A character without a glyph, and every character while unloaded, is skipped without moving
    // the pen; a newline returns the pen to 0 and lowers the baseline by one line.
    float penX = 0;
    float baseline = 0;
    for (char c : text) {
        if (c == '\n') {
            penX = 0;
            baseline += lineHeight;
            continue;
        }
        const glyph* g = glyphFor(c);
        if (!g) continue;
        visit(*g, penX, baseline);
        penX += g->advance;
    }
}

const ofTrueTypeFont::glyph* ofTrueTypeFont::glyphFor(char c) const {
    // On a platform where char is signed, bytes from 128 up are negative and fall below
    // firstCharacter, so the index into glyphs stays in range.
    if (!bLoadedOk || c < firstCharacter || c > lastCharacter) return nullptr;
    return &glyphs[c - firstCharacter];
}

float ofTrueTypeFont::stringWidth(const std::string& text) {
    float widest = 0;
    layOut(text,
           [&](const glyph& g, float penX, float) { widest = std::max(widest, penX + g.advance); });
    return widest;
}

float ofTrueTypeFont::stringHeight(const std::string& text) {
    // Glyphs of height 0, such as the space, are left out; a text with no visible glyph measures
    // 0.
    bool any = false;
    float top = 0;
    float bottom = 0;
    layOut(text, [&](const glyph& g, float, float baseline) {
        if (g.height == 0) return;
        // y grows downwards: with baseline 0, bearingTop 10 and height 14 the glyph spans -10 to
        // 4, a height of 14.
        float glyphTop = baseline - g.bearingTop;
        float glyphBottom = glyphTop + g.height;
        top = any ? std::min(top, glyphTop) : glyphTop;
        bottom = any ? std::max(bottom, glyphBottom) : glyphBottom;
        any = true;
    });
    return bottom - top;
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) {
    if (!bLoadedOk) return;
    // The upload happens here, when a GL context is current.
    if (!texture) uploadAtlas();
    // Coverage becomes alpha, so the glyphs need blending whatever the style says.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    layOut(text, [&](const glyph& g, float penX, float baseline) {
        float left = x + penX + g.bearingLeft;
        float top = y + baseline - g.bearingTop;
        // Each glyph's texture coordinates span its own columns across and, from row 0, its own
        // height: a glyph 10 high in an atlas 20 high ends at v 0.5.
        float u0 = static_cast<float>(g.atlasLeft) / atlasWidth;
        float u1 = static_cast<float>(g.atlasLeft + g.width) / atlasWidth;
        float v1 = static_cast<float>(g.height) / atlasHeight;
        glTexCoord2f(u0, 0);
        glVertex2f(left, top);
        glTexCoord2f(u1, 0);
        // Quads are sized in pixels, one texel to a pixel.
        glVertex2f(left + g.width, top);
        glTexCoord2f(u1, v1);
        glVertex2f(left + g.width, top + g.height);
        glTexCoord2f(u0, v1);
        glVertex2f(left, top + g.height);
    });
    glEnd();
    glPopAttrib();
}

void ofTrueTypeFont::uploadAtlas() {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Atlas rows are tightly packed single bytes whose width need not be a multiple of 4; the
    // pushed client state restores the caller's alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only alpha is stored: the coverage.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlasWidth, atlasHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
}
