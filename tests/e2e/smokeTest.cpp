/*
 * Starts the real program once and checks its grey background and a clean Escape exit, and checks
 * that an Xvfb which fails at once makes programUnderTest's constructor throw with Xvfb's own
 * stderr in the message. The second test puts a shell script named Xvfb first on PATH and restores
 * PATH before judging.
 */
#include "privateDevices.h"
#include "programUnderTest.h"

#include "temporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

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

// An Xvfb that cannot start, first on the PATH, as one beside another server would.
TEST(smoke, aDisplayThatDoesNotStartSaysWhyInXvfbsOwnWords) {
    const std::string bin = makeTemporaryFolder("fakeXvfb");
    const std::string said = "_XSERVTransMakeAllCOTSServerListeners: server already running";
    // The script prints its line to standard error and exits 1, so the harness sees the pipe close
    // with no display number.
    std::ofstream(bin + "/Xvfb") << "#!/bin/sh\necho '" << said << "' >&2\nexit 1\n";
    chmod((bin + "/Xvfb").c_str(), 0755);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    std::string why;
    try {
        // Expected to throw from startDisplay(); if it does not, why stays empty and both checks
        // below fail.
        programUnderTest program;
    } catch (const std::runtime_error& e) {
        why = e.what();
    }
    // PATH is restored before the checks, so a failing check leaves later tests the real Xvfb.
    setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(bin);
    EXPECT_NE(why.find("Xvfb did not start: it ended"), std::string::npos) << why;
    EXPECT_NE(why.find(said), std::string::npos) << why;
}
