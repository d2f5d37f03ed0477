#include "oddFiles.h"
#include "ofGL.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofUtils.h"
#include "temporaryFolder.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;

const std::string samples = std::string(PROJECT_SOURCE_DIR) + "/data/";

// Every channel differs from its neighbours, across and down, so that a swapped channel, a
// flipped row or a dropped low byte shows.
const char* const pictureOfChannels =
    "-size 7x4 xc:black -alpha set -channel R -fx 'i/6' -channel G -fx 'j/3' "
    "-channel B -fx '(i*i+j)/39' -channel A -fx '0.2+0.11*i+0.04*j' +channel";

// A fresh data folder for files the test writes; the data path points at it meanwhile.
class ofImageTest : public ::testing::Test {
protected:
    ofImageTest() {
        folder = makeTemporaryFolder("ofImageTest");
        ofSetDataPathRoot(folder);
    }
    ~ofImageTest() override {
        ofSetDataPathRoot("data/");
        std::system(("rm -rf " + folder).c_str());
    }

    // A PNG whose first (top) row is black and all others white, in the given FreeImage depth.
    std::string writeTopRowBlack(const std::string& name, int bitsPerPixel, int w, int h) {
        FIBITMAP* bitmap = FreeImage_Allocate(w, h, bitsPerPixel);
        if (bitsPerPixel == 8) {
            RGBQUAD* palette = FreeImage_GetPalette(bitmap);
            for (int i = 0; i < 256; ++i) {
                palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
            }
        }
        int bytes = bitsPerPixel / 8;
        for (int row = 0; row < h; ++row) {
            // FreeImage counts rows from the bottom.
            BYTE* line = FreeImage_GetScanLine(bitmap, h - 1 - row);
            for (int i = 0; i < w * bytes; ++i) line[i] = row == 0 ? 0 : 255;
        }
        std::string path = folder + "/" + name;
        FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
        FreeImage_Unload(bitmap);
        return name;
    }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
        return name;
    }

    // An 8-bit grey picture in the given FreeImage format, all black.
    std::string writeGrey(const std::string& name, FREE_IMAGE_FORMAT format, int w, int h) {
        FIBITMAP* bitmap = FreeImage_Allocate(w, h, 8);
        RGBQUAD* palette = FreeImage_GetPalette(bitmap);
        for (int i = 0; i < 256; ++i) {
            palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
        }
        FreeImage_Save(format, bitmap, (folder + "/" + name).c_str(), 0);
        FreeImage_Unload(bitmap);
        return name;
    }

    // A picture made by ImageMagick with the options, as read from its file.
    std::string writeWithImageMagick(const std::string& name, const std::string& options,
                                     const char* picture = pictureOfChannels) {
        const std::string path = folder + "/" + name;
        const std::string make = std::string("convert ") + picture + " " + options +
                                 " '" + path + "' 2>/dev/null";
        // It warns of a tag it writes into a floating-point TIFF, and fails for that.
        std::system(make.c_str());
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string folder;
};

std::string pgmHeader(long long w, long long h) {
    return "P5\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
}

std::string le16(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }

// An icon whose one entry declares a w x h bitmap (icons store twice the height) and holds none.
std::string icoHeader(int w, int h) {
    auto le32 = [](long v) { return le16(int(v & 0xFFFF)) + le16(int((v >> 16) & 0xFFFF)); };
    std::string directory = le16(0) + le16(1) + le16(1);
    std::string entry = std::string(4, '\0') + le16(1) + le16(32) + le32(40) + le32(22);
    std::string info = le32(40) + le32(w) + le32(2L * h) + le16(1) + le16(32) + std::string(24, '\0');
    return directory + entry + info;
}

// A little-endian TIFF as ImageMagick writes it, with its first directory's width and length
// set to w x h (values of 16 or 32 bits, as the file has them); its pixels stay as few as they
// were.
std::string withTiffSize(std::string tiff, uint32_t w, uint32_t h) {
    auto at16 = [&](size_t i) { return uint32_t(uint8_t(tiff[i]) | uint8_t(tiff[i + 1]) << 8); };
    auto at32 = [&](size_t i) { return at16(i) | at16(i + 2) << 16; };
    const size_t directory = at32(4);
    for (size_t entry = directory + 2; entry < directory + 2 + 12 * at16(directory); entry += 12) {
        const uint32_t tag = at16(entry);
        if (tag != 256 && tag != 257) continue;
        const uint32_t value = tag == 256 ? w : h;
        const int bytes = at16(entry + 2) == 3 ? 2 : 4;
        for (int b = 0; b < bytes; ++b) tiff[entry + 8 + b] = char((value >> (8 * b)) & 0xFF);
    }
    return tiff;
}

// A GIF89a as encoders write it: a two-colour table (192, 64, 48) and (48, 128, 192), a comment
// and a frame's control extension, then one frame whose pixels are the two colours side by side.
// The screen and the frame may declare other sizes than the two pixels held.
std::string gif(int screenW, int screenH, int frameW, int frameH) {
    const std::string flags = std::string("\x80\0\0", 3);  // a global table of two colours
    const std::string screen = "GIF89a" + le16(screenW) + le16(screenH) + flags;
    const std::string colours = "\xC0\x40\x30\x30\x80\xC0";
    const std::string comment = std::string("\x21\xFE\x02hi\x00", 6);
    const std::string control = std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
    const std::string frame = "\x2C" + le16(0) + le16(0) + le16(frameW) + le16(frameH) + '\0';
    const std::string pixels = std::string("\x02\x02\x44\x0A\x00\x3B", 6);  // LZW: clear 0 1 end
    return screen + colours + comment + control + frame + pixels;
}

int largestTexture() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// Everything the log and the standard streams receive while it lives.
struct QuietCheck {
    QuietCheck() {
        ofSetLogStream(&log);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    std::string said() {
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        ofSetLogStream(nullptr);
        return log.str() + out + err;
    }
    std::ostringstream log;
};

rgb pixelOf(ofImage& image, int x, int y) {
    const unsigned char* p = image.getPixels() + (y * image.width + x) * image.getBytesPerPixel();
    return image.getBytesPerPixel() == 1 ? rgb(p[0], p[0], p[0]) : rgb(p[0], p[1], p[2]);
}
}  // namespace

TEST_F(ofImageTest, loadsTheSamplesTopDown) {
    ofImage pattern;
    ASSERT_TRUE(pattern.loadImage(samples + "images/pattern.png"));
    EXPECT_EQ(pattern.width, 96);
    EXPECT_EQ(pattern.height, 64);
    EXPECT_EQ(pattern.getBytesPerPixel(), 3);
    EXPECT_EQ(pattern.bpp, 24);
    EXPECT_EQ(pattern.type, OF_IMAGE_COLOR);
    EXPECT_EQ(pixelOf(pattern, 22, 2), rgb(240, 232, 216));  // background above the triangle
    EXPECT_EQ(pixelOf(pattern, 22, 58), rgb(48, 128, 192));  // the triangle at the bottom
    EXPECT_EQ(pixelOf(pattern, 70, 30), rgb(192, 64, 48));

    ofImage ramp;
    ASSERT_TRUE(ramp.loadImage(samples + "images/grey-ramp.png"));
    EXPECT_EQ(ramp.getBytesPerPixel(), 1);
    EXPECT_EQ(ramp.type, OF_IMAGE_GRAYSCALE);
    EXPECT_EQ(ramp.getPixels()[0], 255);  // white on the left, darker to the right
    EXPECT_EQ(ramp.getPixels()[1], 252);
    EXPECT_EQ(ramp.getPixels()[63], 85);
}

TEST_F(ofImageTest, keepsBytesPerPixelAndRowOrderOfEachDepth) {
    struct Case {
        int bitsPerPixel;
        int bytesPerPixel;
        int type;
    };
    const Case cases[] = {
        {8, 1, OF_IMAGE_GRAYSCALE},
        {24, 3, OF_IMAGE_COLOR},
        {32, 4, OF_IMAGE_COLOR_ALPHA},
    };
    for (const Case& c : cases) {
        std::string name = writeTopRowBlack("depth" + std::to_string(c.bitsPerPixel) + ".png",
                                            c.bitsPerPixel, 5, 3);
        ofImage image;
        ASSERT_TRUE(image.loadImage(name)) << c.bitsPerPixel;  // relative: in the data folder
        EXPECT_EQ(image.getBytesPerPixel(), c.bytesPerPixel) << c.bitsPerPixel;
        EXPECT_EQ(image.type, c.type) << c.bitsPerPixel;
        const unsigned char* pixels = image.getPixels();
        int rowBytes = 5 * c.bytesPerPixel;
        EXPECT_EQ(pixels[0], 0) << c.bitsPerPixel;
        EXPECT_EQ(pixels[rowBytes - 1], 0) << c.bitsPerPixel;
        EXPECT_EQ(pixels[rowBytes], 255) << c.bitsPerPixel;
        EXPECT_EQ(pixels[3 * rowBytes - 1], 255) << c.bitsPerPixel;
    }
}

// Quiet for an image the program picks itself; for one the operator chose, one warning that says
// why, where a file that is refused has its own line either way.
TEST_F(ofImageTest, failedLoadKeepsThePreviousContentQuietlyOrWithOneLineSayingWhy) {
    std::ofstream(folder + "/notes.png") << "this is no image\n";
    std::ofstream(folder + "/notes.txt") << "this is no image\n";
    std::ofstream(folder + "/empty.png");
    std::ofstream(folder + "/empty.gif");
    std::filesystem::create_symlink("gone.png", folder + "/dangling.png");
    mkfifo((folder + "/fifo.png").c_str(), 0644);
    struct Case {
        std::string name;
        std::string reason;  // "": nothing is said, whoever asked
        bool saidWhenQuiet;
    };
    const Case cases[] = {
        {"missing.png", "it does not exist", false},
        {"missing.xbm", "it does not exist", false},
        {"images/", "it does not exist", false},
        {"dangling.png", "it is a link to a missing file", false},
        {"notes.png/a.png", "it cannot be opened: Not a directory", false},
        {"empty.png", "it is empty", false},
        {"notes.png", "it is not a PNG picture", false},
        {"notes.txt", "it is not a picture of a kind that loads", false},
        {"empty.gif", "its size cannot be read before decoding", true},
        {"fifo.png", "it is not a regular file", true},
        {"", "", false},  // what an empty image folder's first entry names
    };
    ofImage image;
    ASSERT_TRUE(image.loadImage(samples + "images/pattern.png"));
    for (const Case& c : cases) {
        for (ofImage::failureReport report :
             {ofImage::quietWhenNoPicture, ofImage::warnOnEveryFailure}) {
            SCOPED_TRACE(c.name + (report == ofImage::quietWhenNoPicture ? " quiet" : " told"));
            const bool told = !c.reason.empty() &&
                              (c.saidWhenQuiet || report == ofImage::warnOnEveryFailure);
            QuietCheck said;
            EXPECT_FALSE(image.loadImage(c.name, report));
            EXPECT_EQ(said.said(), told ? "OF_WARNING: ofImage - could not load " +
                                              ofToDataPath(c.name) + ": " + c.reason + "\n"
                                        : "");
            EXPECT_EQ(image.width, 96);
            EXPECT_EQ(image.height, 64);
            EXPECT_EQ(pixelOf(image, 70, 30), rgb(192, 64, 48));
        }
    }
}

TEST_F(ofImageTest, drawsAtItsSizeAndScaledIntoARectangle) {
    ofHeadlessContext gl(300, 200);
    gl.clear();
    ofImage image;
    ASSERT_TRUE(image.loadImage(samples + "images/pattern.png"));
    ofSetColor(0xffffff);
    image.draw(100, 0);
    image.draw(0, 100, 192, 32);  // twice as wide, half as high
    EXPECT_EQ(gl.pixel(100 + 70, 30), rgb(192, 64, 48));
    EXPECT_EQ(gl.pixel(100 + 22, 2), rgb(240, 232, 216));
    EXPECT_EQ(gl.pixel(197, 30), rgb(200, 200, 200));  // right of the image
    EXPECT_EQ(gl.pixel(140, 115), rgb(192, 64, 48));   // (70, 30) scaled
    EXPECT_EQ(gl.pixel(44, 129), rgb(48, 128, 192));   // (22, 58) scaled
    EXPECT_EQ(gl.pixel(100, 140), rgb(200, 200, 200));
}

TEST_F(ofImageTest, drawShowsNewPixelsAfterALoad) {
    ofHeadlessContext gl(200, 100);
    ofImage image;
    ofSetColor(0xffffff);
    const std::vector<unsigned char> darkGrey(4 * 4 * 3, 16);
    image.setFromPixels(darkGrey.data(), 4, 4, OF_IMAGE_COLOR);
    gl.clear();
    image.draw(0, 0, 40, 40);
    EXPECT_EQ(gl.pixel(20, 20), rgb(16, 16, 16));
    ASSERT_TRUE(image.loadImage(samples + "images/pattern.png"));
    gl.clear();
    image.draw(0, 0);
    EXPECT_EQ(gl.pixel(70, 30), rgb(192, 64, 48));
}

TEST_F(ofImageTest, anEmptyImageDrawsNothing) {
    ofHeadlessContext gl(50, 50);
    gl.clear();
    ofImage image;
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.getWidth(), 0);
    image.draw(0, 0, 50, 50);
    EXPECT_EQ(gl.pixel(25, 25), rgb(200, 200, 200));
}

TEST_F(ofImageTest, aCopyDrawsOnItsOwnAfterTheOriginalIsGone) {
    ofHeadlessContext gl(200, 100);
    ofSetColor(0xffffff);
    auto original = std::make_unique<ofImage>();
    ASSERT_TRUE(original->loadImage(samples + "images/pattern.png"));
    original->draw(0, 0);
    ofImage copy(*original);
    ofImage assigned;
    assigned = *original;
    original.reset();
    gl.clear();
    copy.draw(0, 0);
    assigned.draw(100, 0);
    EXPECT_EQ(gl.pixel(70, 30), rgb(192, 64, 48));
    EXPECT_EQ(gl.pixel(170, 30), rgb(192, 64, 48));
}

// A few bytes can declare a picture that takes the GL driver down or gigabytes to decode: such a
// file is a failed load with one warning that names it and says why, and the old image stays.
TEST_F(ofImageTest, refusesAnImageTooLargeBeforeDecodingItAndSaysWhy) {
    ofHeadlessContext gl(50, 50);
    const int largest = largestTexture();
    ASSERT_GT(largest, 8193);
    const std::string limit = std::to_string(largest) + " x " + std::to_string(largest);
    const std::string beyondTexture = " pixels is larger than the largest texture, " + limit;
    const std::string overBudget = " pixels is more than 67108864 pixels";
    const std::string unreadable = "its size cannot be read before decoding";
    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {writeFile("tall.pgm", pgmHeader(1, 67108864)), "1 x 67108864" + beyondTexture},
        {writeFile("wide.pgm", pgmHeader(largest + 1, 1)),
         std::to_string(largest + 1) + " x 1" + beyondTexture},
        {writeFile("square.pgm", pgmHeader(46401, 46401)), "46401 x 46401" + beyondTexture},
        {writeFile("icon.ico", icoHeader(30000, 30000)), "30000 x 30000" + beyondTexture},
        {writeFile("budget.pgm", pgmHeader(8193, 8192)), "8193 x 8192" + overBudget},
        {writeFile("wide.tif", withTiffSize(writeWithImageMagick("w.tif", "-depth 16"), 30000, 2)),
         "30000 x 2" + beyondTexture},
        // 16 bytes a pixel: a bitmap of more than 1 GiB.
        {writeFile("deep.tif",
                   withTiffSize(writeWithImageMagick(
                                    "d.tif", "-define quantum:format=floating-point -depth 32"),
                                8193, 8192)),
         "8193 x 8192 pixels take 1073872896 bytes to decode, more than 1073741824"},
        {writeFile("bits.pbm", "P4\n9000 9000\n"), "9000 x 9000" + overBudget},
        {writeFile("small.xbm", "#define dot_width 4\n#define dot_height 4\n"
                                "static char dot_bits[] = {0x00, 0x00, 0x00, 0x00};\n"),
         unreadable},
        {writeFile("screen.gif", gif(65535, 65535, 2, 1)), "65535 x 65535" + beyondTexture},
        {writeFile("frame.gif", gif(2, 1, largest + 1, 1)),
         std::to_string(largest + 1) + " x 1" + beyondTexture},
        // Neither the screen nor the frame is over the budget; a decoder may take both.
        {writeFile("crossed.gif", gif(16, 9000, 9000, 16)), "9000 x 9000" + overBudget},
        {writeFile("cut.gif", gif(2, 1, 2, 1).substr(0, 40)), unreadable},
    };
    ofImage image;
    ASSERT_TRUE(image.loadImage(samples + "images/pattern.png"));
    for (const Case& c : cases) {
        QuietCheck warning;
        EXPECT_FALSE(image.loadImage(c.name)) << c.name;
        EXPECT_EQ(warning.said(),
                  "OF_WARNING: ofImage - could not load " + ofToDataPath(c.name) + ": " + c.reason +
                      "\n");
        EXPECT_EQ(image.width, 96) << c.name;
        EXPECT_EQ(pixelOf(image, 70, 30), rgb(192, 64, 48)) << c.name;
    }
}

TEST_F(ofImageTest, loadsASmallGifWithItsPixels) {
    ofHeadlessContext gl(50, 50);
    ofImage image;
    QuietCheck quiet;
    const bool loaded = image.loadImage(writeFile("two.gif", gif(2, 1, 2, 1)));
    EXPECT_EQ(quiet.said(), "");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.type, OF_IMAGE_COLOR);
    EXPECT_EQ(pixelOf(image, 0, 0), rgb(192, 64, 48));
    EXPECT_EQ(pixelOf(image, 1, 0), rgb(48, 128, 192));
}

// Wherever a GIF breaks off before its first frame's size, or holds no frame, the size is unknown.
TEST_F(ofImageTest, refusesAGifThatEndsBeforeItsFirstFrameSize) {
    const std::string whole = gif(2, 1, 2, 1);
    const size_t frameStart = whole.find(',');  // the frame's separator; no earlier byte is one
    const size_t frameSizeEnd = frameStart + 9;
    std::vector<std::string> broken = {whole.substr(0, frameStart) + ";",  // the trailer, no frame
                                       "GIF88a" + whole.substr(6)};
    for (size_t length = 0; length < frameSizeEnd; ++length) {
        broken.push_back(whole.substr(0, length));
    }
    ofImage image;
    ASSERT_TRUE(image.loadImage(samples + "images/pattern.png"));
    for (const std::string& bytes : broken) {
        QuietCheck warning;
        EXPECT_FALSE(image.loadImage(writeFile("broken.gif", bytes))) << bytes.size();
        EXPECT_EQ(warning.said(), "OF_WARNING: ofImage - could not load " +
                                      ofToDataPath("broken.gif") +
                                      ": its size cannot be read before decoding\n")
            << bytes.size();
        EXPECT_EQ(image.width, 96) << bytes.size();
    }
}

TEST_F(ofImageTest, loadsAnImageAsLargeAsTheLargestTexture) {
    ofHeadlessContext gl(50, 50);
    const int largest = largestTexture();
    ofImage image;
    QuietCheck quiet;
    ASSERT_TRUE(image.loadImage(writeFile("edge.pgm", pgmHeader(largest, 1) +
                                                          std::string(largest, '\x40'))));
    EXPECT_EQ(quiet.said(), "");
    EXPECT_EQ(image.width, largest);
    EXPECT_EQ(image.getPixels()[largest - 1], 0x40);
}

// Loaded before any GL context exists, an image is still held to the pixel budget.
TEST_F(ofImageTest, withoutAContextThePixelBudgetStillHolds) {
    ofImage image;
    QuietCheck warning;
    EXPECT_FALSE(image.loadImage(writeFile("huge.pgm", pgmHeader(32768, 32768))));
    EXPECT_EQ(warning.said(), "OF_WARNING: ofImage - could not load " + ofToDataPath("huge.pgm") +
                                  ": 32768 x 32768 pixels is more than 67108864 pixels\n");
}

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

// In a child of the death test: leaves room for the decoder's bitmap but not for our copy, and
// tells whether the load failed with its warning.
bool failsWithRoomForTheDecoderOnly(const std::string& name, int edge) {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    const rlim_t room = rlim_t(pages) * 4096 + rlim_t(edge) * edge * 3 / 2;
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    ofImage image;
    std::ostringstream log;
    ofSetLogStream(&log);
    const bool loaded = image.loadImage(name);
    const std::string expected = "OF_WARNING: ofImage - could not load " + ofToDataPath(name) +
                                 ": there is not enough memory to decode it\n";
    return !loaded && log.str() == expected && image.width == 0;
}

// A machine short of memory fails the copy out of the decoder: a warning, not an abort.
TEST_F(ofImageTest, runningOutOfMemoryWhileLoadingIsAFailedLoad) {
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // llvmpipe threads live on
    const int edge = 8192;  // 64 MB as the decoder's bitmap, 64 MB more as our pixels
    const std::string name = writeGrey("dark.png", FIF_PNG, edge, edge);
    // The child made a folder of its own and ends without the fixture's destructor.
    EXPECT_EXIT(
        {
            const bool failed = failsWithRoomForTheDecoderOnly(name, edge);
            std::filesystem::remove_all(folder);
            std::_Exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

namespace {
// What ImageMagick, a decoder of its own, reads from a file: 8 bits a channel, rows from the top,
// as many channels as asked ("gray", "rgb", "rgba"). It takes a Radiance picture's samples as
// linear light and would turn them to sRGB on the way out; we take them as they are stored.
std::vector<unsigned char> peerPixels(const std::string& path, const std::string& channels) {
    const std::string raw = path + "." + channels;
    const std::string command = "convert '" + path + "' -set colorspace sRGB -depth 8 " +
                                channels + ":'" + raw + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(raw, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

const char* const channelsOfType[] = {"gray", "rgb", "rgba"};

// A 2 x 1 picture of 32-bit floats in FreeImage's kind, written in the format: its samples run
// from below 0 to above 1, one is not a number.
std::string writeFloatPicture(const std::string& path, FREE_IMAGE_FORMAT format,
                              FREE_IMAGE_TYPE kind, int channels) {
    const float samples[] = {-0.5f, 0.25f, 0.5f, 0.75f, 1.0f, 1.7f, std::nanf(""), 0.004f};
    FIBITMAP* bitmap = FreeImage_AllocateT(kind, 2, 1);
    float* line = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, 0));
    for (int i = 0; i < 2 * channels; ++i) line[i] = samples[i];
    FreeImage_Save(format, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    return path;
}
}  // namespace

// Dark greys, where a scale from the picture's own range to full white shows: a ramp from 10 %
// to 20 % down the rows, and one grey of 12.5 % (8192 of 65535).
const char* const darkRamp = "-size 7x4 gradient:'gray(10%)'-'gray(20%)'";
const char* const flatDarkGrey = "-size 7x4 xc:'gray(12.5%)'";

// Photo editors export 16 bits a channel, renderers floating point; each loads as 8 bits a
// channel with what another decoder reads from the same file, and prints nothing.
TEST_F(ofImageTest, deepPicturesLoadAsAnotherDecoderReadsThem) {
    struct Case {
        const char* name;
        const char* options;  // how ImageMagick writes it
        int type;
        const char* picture = pictureOfChannels;
    };
    const Case cases[] = {
        {"rgb16.png", "-alpha off -depth 16", OF_IMAGE_COLOR},
        {"rgba16.png", "-depth 16", OF_IMAGE_COLOR_ALPHA},
        {"grey16.png", "-alpha off -colorspace gray -depth 16", OF_IMAGE_GRAYSCALE},
        {"rgb16.tif", "-alpha off -depth 16", OF_IMAGE_COLOR},
        {"rgba16.tif", "-depth 16", OF_IMAGE_COLOR_ALPHA},
        {"float.tif", "-alpha off -define quantum:format=floating-point -depth 32", OF_IMAGE_COLOR},
        {"floata.tif", "-define quantum:format=floating-point -depth 32", OF_IMAGE_COLOR_ALPHA},
        {"radiance.hdr", "-alpha off", OF_IMAGE_COLOR},
        {"colour.pfm", "-alpha off", OF_IMAGE_COLOR},
        {"grey.pfm", "-alpha off -colorspace gray", OF_IMAGE_GRAYSCALE},
        {"dark16.png", "-colorspace gray -depth 16", OF_IMAGE_GRAYSCALE, darkRamp},
        {"dark16.tif", "-colorspace gray -depth 16", OF_IMAGE_GRAYSCALE, darkRamp},
        {"dark16.pgm", "-colorspace gray -depth 16", OF_IMAGE_GRAYSCALE, darkRamp},
        {"flat16.png", "-colorspace gray -depth 16", OF_IMAGE_GRAYSCALE, flatDarkGrey},
        {"flat16.pgm", "-colorspace gray -depth 16", OF_IMAGE_GRAYSCALE, flatDarkGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        ASSERT_NE(writeWithImageMagick(c.name, c.options, c.picture), "");
        const std::vector<unsigned char> peer = peerPixels(path, channelsOfType[c.type]);
        ofImage image;
        QuietCheck quiet;
        const bool loaded = image.loadImage(c.name);
        EXPECT_EQ(quiet.said(), "");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(image.type, c.type);
        ASSERT_EQ(image.width, 7);
        ASSERT_EQ(image.height, 4);
        ASSERT_EQ(peer.size(), size_t(7 * 4 * image.getBytesPerPixel()));
        int worst = 0;
        for (size_t i = 0; i < peer.size(); ++i) {
            worst = std::max(worst, std::abs(int(image.getPixels()[i]) - int(peer[i])));
        }
        EXPECT_LE(worst, 1);  // one decoder rounds once, the other through 16 bits
    }
}

// ImageMagick cannot write OpenEXR here, nor a float beyond 0..1: FreeImage writes them.
TEST_F(ofImageTest, floatingPointIsClampedToZeroToOneAndScaledWithoutToneMapping) {
    struct Case {
        const char* name;
        FREE_IMAGE_FORMAT format;
        FREE_IMAGE_TYPE kind;
        int channels;
        std::vector<unsigned char> expected;
    };
    const Case cases[] = {
        {"colour.exr", FIF_EXR, FIT_RGBF, 3, {0, 64, 128, 191, 255, 255}},
        {"alpha.exr", FIF_EXR, FIT_RGBAF, 4, {0, 64, 128, 191, 255, 255, 0, 1}},
        {"colour.pfm", FIF_PFM, FIT_RGBF, 3, {0, 64, 128, 191, 255, 255}},
        {"grey.pfm", FIF_PFM, FIT_FLOAT, 1, {0, 64}},
        {"alpha.tif", FIF_TIFF, FIT_RGBAF, 4, {0, 64, 128, 191, 255, 255, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFloatPicture(folder + "/" + c.name, c.format, c.kind, c.channels);
        ofImage image;
        ASSERT_TRUE(image.loadImage(c.name));
        ASSERT_EQ(image.getBytesPerPixel(), c.channels);
        EXPECT_EQ(std::vector<unsigned char>(image.getPixels(), image.getPixels() + 2 * c.channels),
                  c.expected);
    }
}

// The decoder hands back a few more kinds of one channel: each loads by the fixed scale of its
// kind, clamped, or is refused with its warning; none is scaled from its own darkest to its
// brightest sample.
TEST_F(ofImageTest, otherKindsOfSampleLoadByAFixedScaleOrAreRefused) {
    struct Case {
        const char* name;
        FREE_IMAGE_TYPE kind;
        std::vector<double> samples;  // one row of four
        std::vector<unsigned char> expected;  // empty: refused, for the reason
        const char* reason;
    };
    const double notANumber = std::nan("");
    const Case cases[] = {
        {"uint32.tif", FIT_UINT32, {0, 8421505, 2147483648.0, 4294967295.0}, {0, 1, 128, 255}, ""},
        {"dark32.tif", FIT_UINT32, {16843009, 16843009, 16843009, 16843009}, {1, 1, 1, 1}, ""},
        {"double.tif", FIT_DOUBLE, {-0.5, 0.25, 1.7, notANumber}, {0, 64, 255, 0}, ""},
        {"dark.tif", FIT_DOUBLE, {0.125, 0.125, 0.125, 0.125}, {32, 32, 32, 32}, ""},
        {"int16.tif", FIT_INT16, {-300, 0, 300, 32767}, {}, "its samples are signed 16-bit integers"},
        {"int32.tif", FIT_INT32, {-300, 0, 300, 1e9}, {}, "its samples are signed 32-bit integers"},
        {"complex.tif", FIT_COMPLEX, {0.5, 0, 0.25, 0}, {}, "its samples are complex numbers"},
    };
    ofImage image;
    ASSERT_TRUE(image.loadImage(samples + "images/pattern.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FIBITMAP* bitmap = FreeImage_AllocateT(c.kind, 4, 1);
        BYTE* line = FreeImage_GetScanLine(bitmap, 0);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const double v = c.samples[i];
            switch (c.kind) {
            case FIT_UINT32: reinterpret_cast<DWORD*>(line)[i] = DWORD(v); break;
            case FIT_INT16: reinterpret_cast<int16_t*>(line)[i] = int16_t(v); break;
            case FIT_INT32: reinterpret_cast<int32_t*>(line)[i] = int32_t(v); break;
            default: reinterpret_cast<double*>(line)[i] = v; break;  // a complex is two doubles
            }
        }
        ASSERT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, (folder + "/" + c.name).c_str(), 0));
        FreeImage_Unload(bitmap);
        const int widthBefore = image.width;
        QuietCheck said;
        const bool loaded = image.loadImage(c.name);
        if (c.expected.empty()) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(said.said(), "OF_WARNING: ofImage - could not load " + ofToDataPath(c.name) +
                                       ": " + c.reason + "\n");
            EXPECT_EQ(image.width, widthBefore);
            continue;
        }
        EXPECT_EQ(said.said(), "");
        ASSERT_TRUE(loaded);
        ASSERT_EQ(image.type, OF_IMAGE_GRAYSCALE);
        ASSERT_EQ(image.width, 4);
        EXPECT_EQ(std::vector<unsigned char>(image.getPixels(), image.getPixels() + 4), c.expected);
    }
}

// A FIFO, a device or a folder is refused without being read: none blocks, spins or reads
// without end. A sound header whose pixels are not there leaves the decoder with nothing.
TEST_F(ofImageTest, refusesWhatIsNoRegularFileOrDoesNotDecodeWithItsWarning) {
    std::ifstream sample(samples + "images/pattern.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(sample)),
                          std::istreambuf_iterator<char>());
    struct Case {
        std::string name;
        std::string reason;
    };
    std::vector<Case> cases = {{writeFile("cut.png", png.substr(0, png.find("IDAT") + 24)),
                                "its pixels could not be decoded"}};
    for (const std::string& name : makeOddFiles(folder, ".xpm")) {
        cases.push_back({name, "it is not a regular file"});
    }
    ofImage image;
    ASSERT_TRUE(image.loadImage(samples + "images/pattern.png"));
    for (const Case& c : cases) {
        QuietCheck warning;
        EXPECT_FALSE(image.loadImage(c.name)) << c.name;
        EXPECT_EQ(warning.said(), "OF_WARNING: ofImage - could not load " + ofToDataPath(c.name) +
                                      ": " + c.reason + "\n");
        EXPECT_EQ(image.width, 96) << c.name;
    }
}
