#include "guiTextBase.h"

#include <gtest/gtest.h>

TEST(guiTextBase, bitmapMetricsDecideWidthsAndHeights) {
    struct Case {
        std::string text;
        float width, height;
    };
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
    EXPECT_EQ(renderer.numNewLines, 2);
    renderer.setText("one");
    EXPECT_EQ(renderer.numNewLines, 0);
    EXPECT_FLOAT_EQ(renderer.getTextHeight(), 13);
}

TEST(guiTextBase, nullFontLeavesBitmapMode) {
    guiTextBase renderer;
    renderer.setFont(nullptr);
    EXPECT_FALSE(renderer.usingTTF);
    EXPECT_FALSE(renderer.hasFont());
}
