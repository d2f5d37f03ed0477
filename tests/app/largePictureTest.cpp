#include <gtest/gtest.h>
#include <sys/mman.h>

#include <memory>

#include "appUnderTest.h"
#include "greyCellPainter.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "ofImage.h"
#include "tempDataFolder.h"

namespace {

// No file may load a picture this large any more, but the pixels of one set by code still lie
// past 2^31 bytes: every pixel index must reach them. 16384 x 32801 RGBA is 2.1 GB; at cell size
// 100 its last row of cells starts at y 32800, (32800 x 16384) x 4 bytes in.
const int wide = 16384;
const int tall = 32801;
const int cellSize = 100;
const int lastCellX = 16300;
const int lastCellY = 32800;
const unsigned char lastGrey = 77;

// All black but the last cell's corner. Untouched pages of an anonymous mapping cost no memory.
struct blackPicture {
    blackPicture() {
        bytes = static_cast<unsigned char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
        bytes[(size_t(lastCellY) * wide + lastCellX) * 4] = lastGrey;
    }
    ~blackPicture() { munmap(bytes, size); }
    const size_t size = size_t(wide) * tall * 4;
    unsigned char* bytes;
};

TEST(largePicture, itsLastCellsAreCollectedAndPaintedFromTheirOwnPixels) {
    tempDataFolder folder;
    folder.writeSettings({{"PIXEL", cellSize}});
    appUnderTest run;
    {
        blackPicture picture;
        run.app().sourceImage.setFromPixels(picture.bytes, wide, tall, OF_IMAGE_COLOR_ALPHA);
    }
    run.app().panel.setBoolValue("LAUNCH", true, 0);
    ASSERT_TRUE(run.stepUntil([&] { return run.app().cellsCollected; }, 3));
    run.takeConsole();
    const ofPoint& last = run.app().cells.back();
    EXPECT_EQ(last.x, lastCellX);
    EXPECT_EQ(last.y, lastCellY);
    EXPECT_EQ(last.z, lastGrey);

    ofHeadlessContext gl(400, 400);
    gl.clear();
    ofTranslate(-float(lastCellX), -float(lastCellY), 0);
    greyCellPainter(run.app().sourceImage, cellSize).draw();
    EXPECT_EQ(gl.pixel(50, 50), ofHeadlessContext::rgb(lastGrey, lastGrey, lastGrey));
    EXPECT_EQ(gl.pixel(50, 150), ofHeadlessContext::rgb(200, 200, 200));  // below the picture
}

}  // namespace
