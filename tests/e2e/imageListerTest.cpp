// A folder of many pictures, in the image lister of the running program: the lister hangs below
// the 768-pixel window, and its last entry must still be reached, shown and chosen.
#include "boardWatch.h"
#include "programUnderTest.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

const int pictureCount = 1000;
const int barX = 50;        // the lister's bar spans window columns 40 to 60
const int listX = 150;
const int lowestRow = 767;  // of the 768-pixel window
const rgb chosenRow(100, 140, 220);

// Picture i is 4 x 4 pixels of a colour of its own, told by its name.
rgb colourOfPicture(int i) {
    return rgb(10 + 24 * (i % 10), 10 + 24 * (i / 10 % 10), 10 + 24 * (i / 100));
}

std::string pictureName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "picture%04d.ppm", i);
    return name;
}

void writePictures(const std::string& folder) {
    for (int i = 0; i < pictureCount; ++i) {
        const rgb colour = colourOfPicture(i);
        std::string pixels;
        for (int p = 0; p < 16; ++p) pixels += {char(colour.r), char(colour.g), char(colour.b)};
        writeFile(folder + pictureName(i), "P6\n4 4\n255\n" + pixels);
    }
}

// The pictures' numbers in the order the folder lists them, which the lister keeps.
std::vector<int> listingOrder(const std::string& folder) {
    std::vector<int> order;
    for (const std::string& name : namesListed(folder)) {
        int i = 0;
        if (std::sscanf(name.c_str(), "picture%d.ppm", &i) == 1) order.push_back(i);
    }
    return order;
}

// The middle row of the chosen entry's fill in the list's column, -1 when none shows.
int chosenRowMiddle(programUnderTest& program) {
    ofImage shot = program.screenshot();
    const int bytes = shot.getBytesPerPixel();
    int first = -1;
    int last = -1;
    for (int y = 400; y < shot.height && bytes >= 3; ++y) {
        const unsigned char* p = shot.getPixels() + (y * shot.width + listX) * bytes;
        if (rgb(p[0], p[1], p[2]) != chosenRow) continue;
        if (first < 0) first = y;
        last = y;
    }
    return first < 0 ? -1 : (first + last) / 2;
}

bool waitForChosenRowAt(programUnderTest& program, int middle) {
    return waitUntil(programUnderTest::defaultTimeout,
                     [&] { return chosenRowMiddle(program) == middle; });
}

using imageLister = programWithTheBoard;

// The entry at the top of the list, chosen with a double click, shows its picture at x 512.
void chooseTopEntry(programUnderTest& program, int topRow, rgb colour) {
    program.doubleClick(listX, topRow);
    EXPECT_TRUE(program.waitForPixel(513, 1, colour)) << "its picture shows at x 512";
    EXPECT_TRUE(waitForChosenRowAt(program, topRow)) << "it shows chosen in the window";
}

using imageLister = programWithTheBoard;

// Pressed at the window's lowest row, or dragged down to it, the bar brings the last entry into
// the window, where a double click loads its picture; dragged above the list, the first.
TEST_F(imageLister, TheLastOfAThousandPicturesIsReachedShownAndChosen) {
    const std::string folder = program.dataFolder() + "images/";
    writePictures(folder);
    const std::vector<int> order = listingOrder(folder);
    ASSERT_EQ(order.size(), size_t(pictureCount));
    const rgb firstColour = colourOfPicture(order.front());
    const rgb lastColour = colourOfPicture(order.back());

    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForPixel(513, 1, firstColour)) << "the first picture shows at x 512";
    const int topRow = chosenRowMiddle(program);
    ASSERT_GT(topRow, 0) << "the first entry shows chosen at the top of the list";

    program.click(barX, lowestRow);
    ASSERT_TRUE(waitForChosenRowAt(program, -1)) << "the list scrolled";
    chooseTopEntry(program, topRow, lastColour);

    program.drag(barX, topRow, barX, 0);
    ASSERT_TRUE(waitForChosenRowAt(program, -1)) << "the list scrolled back to its start";
    chooseTopEntry(program, topRow, firstColour);

    program.drag(barX, topRow, barX, lowestRow);
    ASSERT_TRUE(waitForChosenRowAt(program, -1)) << "the list scrolled";
    chooseTopEntry(program, topRow, lastColour);

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
