#include "ofImage.h"

#include "ofGL.h"
#include "ofGifHeader.h"
#include "ofLog.h"
#include "ofUtils.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <new>

namespace {
int bytesPerPixelOf(int type) {
    switch (type) {
    case OF_IMAGE_GRAYSCALE: return 1;
    case OF_IMAGE_COLOR_ALPHA: return 4;
    default: return 3;
    }
}

GLenum glFormatOf(int type) {
    switch (type) {
    case OF_IMAGE_GRAYSCALE: return GL_LUMINANCE;
    case OF_IMAGE_COLOR_ALPHA: return GL_RGBA;
    default: return GL_RGB;
    }
}

// Owns one FreeImage bitmap.
struct bitmapHandle {
    explicit bitmapHandle(FIBITMAP* bitmap) : bitmap(bitmap) {}
    ~bitmapHandle() {
        if (bitmap) FreeImage_Unload(bitmap);
    }
    bitmapHandle(const bitmapHandle&) = delete;
    bitmapHandle& operator=(const bitmapHandle&) = delete;
    void replace(FIBITMAP* converted) {
        if (converted == bitmap) return;
        FreeImage_Unload(bitmap);
        bitmap = converted;
    }
    FIBITMAP* bitmap;
};

FREE_IMAGE_FORMAT readableFormatOf(const std::string& path) {
    // A file that cannot be opened is no image, whatever its name says: its load fails silently.
    if (!std::ifstream(path, std::ios::binary).is_open()) return FIF_UNKNOWN;
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return FIF_UNKNOWN;
    return format;
}

// Decoding allocates whatever the header declares, so a file of a few bytes can ask for
// gigabytes; the declared size is held against these bounds before any pixel is decoded.
constexpr uint64_t pixelBudget = 64ull * 1024 * 1024;

// The largest texture the current GL context takes; 0 without a context, where nothing is drawn.
int largestTexture() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

std::string sizeText(uint64_t w, uint64_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// Why an image of this size must not be loaded, or "" when it may.
std::string refusalOfSize(uint64_t w, uint64_t h) {
    const uint64_t largest = static_cast<uint64_t>(largestTexture());
    if (largest > 0 && (w > largest || h > largest)) {
        return sizeText(w, h) + " pixels is larger than the largest texture, " +
               sizeText(largest, largest);
    }
    if (w * h > pixelBudget) {
        return sizeText(w, h) + " pixels is more than " + std::to_string(pixelBudget) + " pixels";
    }
    return "";
}

struct headerCheck {
    bool readable;
    std::string refusal;  // "" when the image may be decoded
};

bool refuse(const std::string& path, const std::string& why) {
    ofLog(OF_LOG_WARNING, "ofImage - could not load " + path + ": " + why);
    return false;
}

const char* const sizeUnreadable = "its size cannot be read before decoding";

// FreeImage decodes a GIF to learn its size; its own header tells the screen and the first
// frame, and the decoder may allocate the larger of each.
headerCheck checkGifHeader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    ofGifHeader gif;
    if (!gif.read(file)) return {true, sizeUnreadable};
    return {true, refusalOfSize(std::max(gif.screenWidth, gif.frameWidth),
                                std::max(gif.screenHeight, gif.frameHeight))};
}

headerCheck checkHeader(FREE_IMAGE_FORMAT format, const std::string& path) {
    if (format == FIF_GIF) return checkGifHeader(path);
    if (!FreeImage_FIFSupportsNoPixels(format)) return {true, sizeUnreadable};
    bitmapHandle header(FreeImage_Load(format, path.c_str(), FIF_LOAD_NOPIXELS));
    if (!header.bitmap) return {false, ""};
    return {true, refusalOfSize(FreeImage_GetWidth(header.bitmap),
                                FreeImage_GetHeight(header.bitmap))};
}

int typeOf(FIBITMAP* bitmap) {
    if (FreeImage_GetColorType(bitmap) == FIC_MINISBLACK && FreeImage_GetBPP(bitmap) == 8) {
        return OF_IMAGE_GRAYSCALE;
    }
    bool alpha = FreeImage_IsTransparent(bitmap) || FreeImage_GetBPP(bitmap) == 32;
    return alpha ? OF_IMAGE_COLOR_ALPHA : OF_IMAGE_COLOR;
}

// Brings any bitmap to 8 bits a channel in the layout of the given type.
FIBITMAP* convertTo(FIBITMAP* bitmap, int type) {
    switch (type) {
    case OF_IMAGE_GRAYSCALE: return bitmap;
    case OF_IMAGE_COLOR_ALPHA: return FreeImage_ConvertTo32Bits(bitmap);
    default: return FreeImage_ConvertTo24Bits(bitmap);
    }
}

// FreeImage keeps rows bottom up and colours in BGR(A) order; we keep them top down in RGB(A).
void copyTopDown(FIBITMAP* bitmap, int bytesPerPixel, std::vector<unsigned char>& out) {
    int w = static_cast<int>(FreeImage_GetWidth(bitmap));
    int h = static_cast<int>(FreeImage_GetHeight(bitmap));
    out.resize(static_cast<size_t>(w) * h * bytesPerPixel);
    for (int row = 0; row < h; ++row) {
        const BYTE* source = FreeImage_GetScanLine(bitmap, h - 1 - row);
        unsigned char* target = &out[static_cast<size_t>(row) * w * bytesPerPixel];
        for (int x = 0; x < w; ++x, source += bytesPerPixel, target += bytesPerPixel) {
            if (bytesPerPixel == 1) {
                target[0] = source[0];
                continue;
            }
            target[0] = source[FI_RGBA_RED];
            target[1] = source[FI_RGBA_GREEN];
            target[2] = source[FI_RGBA_BLUE];
            if (bytesPerPixel == 4) target[3] = source[FI_RGBA_ALPHA];
        }
    }
}
}  // namespace

ofImage::ofImage()
    : width(0), height(0), bpp(0), type(OF_IMAGE_COLOR), texture(0), textureStale(true) {}

ofImage::ofImage(const ofImage& other)
    : width(other.width), height(other.height), bpp(other.bpp), type(other.type),
      pixels(other.pixels), texture(0), textureStale(true) {}

ofImage& ofImage::operator=(const ofImage& other) {
    if (this == &other) return *this;
    width = other.width;
    height = other.height;
    bpp = other.bpp;
    type = other.type;
    pixels = other.pixels;
    textureStale = true;
    return *this;
}

ofImage::~ofImage() { releaseTexture(); }

bool ofImage::loadImage(const std::string& fileName) {
    const std::string path = ofToDataPath(fileName);
    const FREE_IMAGE_FORMAT format = readableFormatOf(path);
    if (format == FIF_UNKNOWN) return false;
    const headerCheck header = checkHeader(format, path);
    if (!header.readable) return false;
    if (!header.refusal.empty()) return refuse(path, header.refusal);
    try {
        return decode(format, path);
    } catch (const std::bad_alloc&) {
        return refuse(path, "there is not enough memory to decode it");
    }
}

bool ofImage::decode(int format, const std::string& path) {
    bitmapHandle image(FreeImage_Load(static_cast<FREE_IMAGE_FORMAT>(format), path.c_str(), 0));
    if (!image.bitmap) return false;
    if (FreeImage_GetImageType(image.bitmap) != FIT_BITMAP) {
        image.replace(FreeImage_ConvertToStandardType(image.bitmap, TRUE));
        if (!image.bitmap) return false;
    }
    int loadedType = typeOf(image.bitmap);
    image.replace(convertTo(image.bitmap, loadedType));
    if (!image.bitmap) return false;

    std::vector<unsigned char> loaded;
    copyTopDown(image.bitmap, bytesPerPixelOf(loadedType), loaded);
    pixels.swap(loaded);
    width = static_cast<int>(FreeImage_GetWidth(image.bitmap));
    height = static_cast<int>(FreeImage_GetHeight(image.bitmap));
    type = loadedType;
    bpp = 8 * bytesPerPixelOf(type);
    textureStale = true;
    return true;
}

void ofImage::setFromPixels(const unsigned char* source, int w, int h, int newType) {
    size_t size = static_cast<size_t>(w) * h * bytesPerPixelOf(newType);
    pixels.assign(source, source + size);
    width = w;
    height = h;
    type = newType;
    bpp = 8 * bytesPerPixelOf(type);
    textureStale = true;
}

unsigned char* ofImage::getPixels() { return pixels.data(); }

int ofImage::getBytesPerPixel() const { return bytesPerPixelOf(type); }

void ofImage::draw(float x, float y) {
    draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofImage::draw(float x, float y, float w, float h) {
    if (pixels.empty()) return;
    if (textureStale) uploadTexture();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(1, 0);
    glVertex2f(x + w, y);
    glTexCoord2f(1, 1);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0, 1);
    glVertex2f(x, y + h);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

float ofImage::getHeight() { return static_cast<float>(height); }

float ofImage::getWidth() { return static_cast<float>(width); }

void ofImage::uploadTexture() {
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of 1- and 3-byte pixels are not 4-byte aligned.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = glFormatOf(type);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    textureStale = false;
}

void ofImage::releaseTexture() {
    if (texture) glDeleteTextures(1, &texture);
    texture = 0;
}
