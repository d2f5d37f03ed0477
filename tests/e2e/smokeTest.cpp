#include "privateDevices.h"
#include "programUnderTest.h"

#include <gtest/gtest.h>

TEST(smoke, startsShowsTheGreyBackgroundAndEndsOnEscape) {
    if (!privateDevices::whyUnavailable().empty()) GTEST_SKIP() << privateDevices::whyUnavailable();
    programUnderTest program;
    program.copySampleImages();
    ASSERT_TRUE(program.start());
    const ofHeadlessContext::rgb background(200, 200, 200);
    EXPECT_TRUE(program.waitForPixel(1000, 740, background));
    EXPECT_EQ(program.pixel(1023, 767), background);  // the window fills the screen
    EXPECT_TRUE(program.isRunning());
    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_EQ(program.errorOutput(), "");
}
