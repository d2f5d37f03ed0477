/*
 * Checks that guiRgbaColor turns 0 to 255 byte components into 0 to 1 floats, and that
 * guiStateColor draws the colour of its current state, falling back to the normal colour for an
 * unset or unknown state.
 */
#include "guiRgbaColor.h"
#include "guiStateColor.h"

#include <gtest/gtest.h>

TEST(guiRgbaColor, setsComponentsFromBytesAndClampsThem) {
    struct Case {
        int r, g, b, a;
        float expected[4];
    };
    // Each byte is divided by 255, so 51 gives 0.2 and 102 gives 0.4; 300 and 256 clamp to 1 and
    // -5 clamps to 0.
    const Case cases[] = {
        {255, 0, 51, 102, {1, 0, 0.2f, 0.4f}},
        {300, -5, 256, 255, {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        guiRgbaColor color(c.r, c.g, c.b, c.a);
        const float* components = color.getColorF();
        for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(components[i], c.expected[i]) << c.r << " #" << i;
    }
}

TEST(guiRgbaColor, startsOpaqueWhiteAndReadsPackedRedHighAlphaLow) {
    guiRgbaColor white;
    // A sum of 4 means all four components start at 1.
    EXPECT_FLOAT_EQ(white.r + white.g + white.b + white.a, 4);

    // Read from the highest byte down as r, g, b, a, the bytes are 255, 51, 102 and 0.
    guiRgbaColor packed(static_cast<int>(0xFF336600u));
    EXPECT_FLOAT_EQ(packed.r, 1);
    EXPECT_FLOAT_EQ(packed.g, 0.2f);
    EXPECT_FLOAT_EQ(packed.b, 0.4f);
    EXPECT_FLOAT_EQ(packed.a, 0);
}

TEST(guiStateColor, drawsTheColourOfItsStateOnlyOnceThatColourWasSet) {
    guiStateColor color;
    color.setNormalColor(255, 0, 0, 255);
    // With only the normal colour set, states 1 and 2 still give its green of 0.
    color.setState(1);
    EXPECT_FLOAT_EQ(color.getColor().g, 0) << "selected never set: normal";
    color.setState(2);
    EXPECT_FLOAT_EQ(color.getColor().g, 0) << "disabled never set: normal";

    color.setSelectedColor(0, 255, 0, 255);
    color.setDisabledColorHex(static_cast<int>(0x0000FFFFu));
    color.setState(1);
    EXPECT_FLOAT_EQ(color.getColorF()[1], 1);
    color.setState(2);
    EXPECT_FLOAT_EQ(color.getColorF()[2], 1);
    // State 7 matches no state, so red comes from the normal colour.
    color.setState(7);
    EXPECT_FLOAT_EQ(color.getColorF()[0], 1) << "unknown state: normal";
    EXPECT_FLOAT_EQ(color.getSelectedColorF()[1], 1);
    EXPECT_FLOAT_EQ(color.getNormalColorF()[0], 1);
}
