/*
 * Pins guiTextBase's measurements. Without a loaded TrueType font it uses fixed bitmap metrics.
 * With one, it defers to that font's stringWidth and stringHeight. An unloaded font switches it
 * back to bitmap mode while keeping a loaded font it already holds.
 */
#include "guiTextBase.h"
#include "ofTrueTypeFont.h"

#include <gtest/gtest.h>

TEST(guiTextBase, bitmapMetricsDecideWidthsAndHeights) {
    struct Case {
        std::string text;
        float width, height;
    };
    // Bitmap width is 7.995 per character, newlines included, so "abc\n" is 4 × 7.995 = 31.98.
    // Height is 13 per line, with one line per newline plus one, so "a\nb\nc" is 3 × 13 = 39.
    const Case cases[] = {
        {"", 0, 13},
        {"A", 7.995f, 13},
        {"save", 31.98f, 13},
        {"abc", 23.985f, 13},
        {"abc\n", 31.98f, 26},
        {"a\nb\nc", 39.975f, 39},
    };
    guiTextBase renderer;
    for (const Case& c : cases) {
        renderer.setText(c.text);
        EXPECT_FLOAT_EQ(renderer.getTextWidth(), c.width) << c.text;
        EXPECT_FLOAT_EQ(renderer.getStringWidth(c.text), c.width) << c.text;
        EXPECT_FLOAT_EQ(renderer.stringWidth(c.text), c.width) << c.text;
        EXPECT_FLOAT_EQ(renderer.getTextHeight(), c.height) << c.text;
        EXPECT_FLOAT_EQ(renderer.getStringHeight(c.text), c.height) << c.text;
    }
    EXPECT_FLOAT_EQ(renderer.getLineHeight(), 13);
}

TEST(guiTextBase, countsNewLinesAfreshOnEverySetText) {
    guiTextBase renderer;
    renderer.setText("one\ntwo\nthree");
    // numNewLines must be recounted on each setText; kept from the first text, the height of "one"
    // would read 39 instead of 13.
    EXPECT_EQ(renderer.numNewLines, 2);
    renderer.setText("one");
    EXPECT_EQ(renderer.numNewLines, 0);
    EXPECT_FLOAT_EQ(renderer.getTextHeight(), 13);
}

TEST(guiTextBase, nullOrUnloadedFontLeavesBitmapMode) {
    ofTrueTypeFont unloaded;
    for (ofTrueTypeFont* font : {static_cast<ofTrueTypeFont*>(nullptr), &unloaded}) {
        guiTextBase renderer;
        renderer.setFont(font);
        EXPECT_FALSE(renderer.usingTTF);
        EXPECT_FALSE(renderer.hasFont());
        EXPECT_FLOAT_EQ(renderer.getStringWidth("save"), 31.98f);
    }
}

TEST(guiTextBase, loadedFontMeasuresUntilAnUnloadedOneFallsBackToBitmap) {
    ofTrueTypeFont loaded;
    ASSERT_TRUE(loaded.loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 30));
    guiTextBase renderer;
    renderer.setFont(&loaded);
    renderer.setText("Wide\nText");
    EXPECT_TRUE(renderer.usingTTF);
    EXPECT_FLOAT_EQ(renderer.getTextWidth(), loaded.stringWidth("Wide\nText"));
    EXPECT_FLOAT_EQ(renderer.stringWidth("ij"), loaded.stringWidth("ij"));
    EXPECT_FLOAT_EQ(renderer.getTextHeight(), loaded.stringHeight("Wide\nText"));
    EXPECT_FLOAT_EQ(renderer.getStringHeight("g"), loaded.stringHeight("g"));
    // In TTF mode the line height is the font's height of "A".
    EXPECT_FLOAT_EQ(renderer.getLineHeight(), loaded.stringHeight("A"));
    EXPECT_NE(renderer.getLineHeight(), 30) << "a capital's height, not the nominal size";

    ofTrueTypeFont unloaded;
    renderer.setFont(&unloaded);
    EXPECT_FALSE(renderer.usingTTF);
    EXPECT_TRUE(renderer.hasFont()) << "the loaded font is kept";
    EXPECT_EQ(renderer.font, &loaded);
    // Back in bitmap mode, the kept text "Wide\nText" has one newline: 2 × 13 = 26.
    EXPECT_FLOAT_EQ(renderer.getTextHeight(), 26);
}
