#include "ofImage.h"

#include "ofGL.h"
#include "ofImageHeader.h"
#include "ofLog.h"
#include "ofPlainFile.h"
#include "ofUtils.h"

#include <FreeImage.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <new>

#include <sys/stat.h>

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

unsigned readFromFile(void* buffer, unsigned size, unsigned count, fi_handle file) {
    return static_cast<unsigned>(std::fread(buffer, size, count, static_cast<FILE*>(file)));
}

unsigned writeNothing(void*, unsigned, unsigned, fi_handle) { return 0; }

int seekInFile(fi_handle file, long offset, int origin) {
    return std::fseek(static_cast<FILE*>(file), offset, origin);
}

long tellInFile(fi_handle file) { return std::ftell(static_cast<FILE*>(file)); }

// The header checks and the decoder read the one open file.
FreeImageIO fileReader = {readFromFile, writeNothing, seekInFile, tellInFile};

// Some formats are known by their name's ending only.
FREE_IMAGE_FORMAT readableFormatOf(FILE* file, const std::string& path) {
    FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromHandle(&fileReader, file, 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return FIF_UNKNOWN;
    return format;
}

// An empty file is often a copy that failed, worth telling from one of other content.
std::string whyNoPicture(FILE* file, const std::string& whatItIsNot) {
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && status.st_size == 0) return "it is empty";
    return "it is not " + whatItIsNot;
}

bool refuse(const std::string& path, const std::string& why) {
    ofLog(OF_LOG_WARNING, "ofImage - could not load " + path + ": " + why);
    return false;
}

// The TIFF library prints a line for every tag it does not know, dozens a file; a failed load
// has its own warning.
bool silenceTheTiffLibrary() {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return true;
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

unsigned char eightBits(BYTE sample) { return sample; }

// Every deeper integer sample by the fixed scale of its kind, round(v x 255 / largest), never
// from the picture's own range: a dark picture must print dark.
unsigned char eightBits(WORD sample) { return static_cast<unsigned char>((sample + 128u) / 257u); }

unsigned char eightBits(DWORD sample) {
    const uint64_t step = 0xFFFFFFFFull / 255;  // exactly 16843009
    return static_cast<unsigned char>((uint64_t(sample) + step / 2) / step);
}

// No tone mapping: what lies outside 0..1 is clamped, NaN is black.
unsigned char eightBits(double sample) {
    if (!(sample > 0.0)) return 0;
    if (sample >= 1.0) return 255;
    return static_cast<unsigned char>(sample * 255.0 + 0.5);
}

unsigned char eightBits(float sample) { return eightBits(double(sample)); }

// Where red, green, blue and alpha lie in a pixel: 8-bit colour bitmaps keep them in BGR(A)
// order, grey and the deeper kinds in RGB(A) order.
const int bitmapOrder[4] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE, FI_RGBA_ALPHA};
const int channelOrder[4] = {0, 1, 2, 3};

// FreeImage keeps rows bottom up; we keep them top down, 8 bits a channel.
template <class Sample>
void copyTopDown(FIBITMAP* bitmap, const int* order, int channels,
                 std::vector<unsigned char>& out) {
    const size_t w = FreeImage_GetWidth(bitmap);
    const size_t h = FreeImage_GetHeight(bitmap);
    out.resize(w * h * static_cast<size_t>(channels));
    unsigned char* target = out.data();
    for (size_t row = 0; row < h; ++row) {
        const Sample* source =
            reinterpret_cast<const Sample*>(FreeImage_GetScanLine(bitmap, int(h - 1 - row)));
        for (size_t x = 0; x < w; ++x, source += channels) {
            for (int c = 0; c < channels; ++c) *target++ = eightBits(source[order[c]]);
        }
    }
}

// Copies a bitmap of one of the deeper kinds, whose channels lie in RGB(A) order.
void copyDeep(FREE_IMAGE_TYPE kind, FIBITMAP* bitmap, int channels,
              std::vector<unsigned char>& out) {
    switch (kind) {
    case FIT_UINT16:
    case FIT_RGB16:
    case FIT_RGBA16: copyTopDown<WORD>(bitmap, channelOrder, channels, out); break;
    case FIT_UINT32: copyTopDown<DWORD>(bitmap, channelOrder, channels, out); break;
    case FIT_DOUBLE: copyTopDown<double>(bitmap, channelOrder, channels, out); break;
    default: copyTopDown<float>(bitmap, channelOrder, channels, out); break;
    }
}

// The kinds deeper than 8 bits a channel that load, and as what; -1 for the others.
int typeOfDeep(FREE_IMAGE_TYPE kind) {
    switch (kind) {
    case FIT_UINT16:
    case FIT_UINT32:
    case FIT_FLOAT:
    case FIT_DOUBLE: return OF_IMAGE_GRAYSCALE;
    case FIT_RGB16:
    case FIT_RGBF: return OF_IMAGE_COLOR;
    case FIT_RGBA16:
    case FIT_RGBAF: return OF_IMAGE_COLOR_ALPHA;
    default: return -1;
    }
}

// Signed samples have no agreed black (0 or the most negative value), and a complex one no
// brightness: a guess would ink a picture that nobody drew.
std::string samplesThatDoNotLoad(FREE_IMAGE_TYPE kind) {
    switch (kind) {
    case FIT_INT16: return "its samples are signed 16-bit integers";
    case FIT_INT32: return "its samples are signed 32-bit integers";
    case FIT_COMPLEX: return "its samples are complex numbers";
    default: return "its samples are of an unknown kind";
    }
}

const char* const outOfMemory = "there is not enough memory to decode it";

// Brings a decoded bitmap to 8 bits a channel, top down in RGB(A) order, and gives its type.
// Gives why it did not, or "".
std::string toEightBits(bitmapHandle& image, int& type, std::vector<unsigned char>& out) {
    const FREE_IMAGE_TYPE kind = FreeImage_GetImageType(image.bitmap);
    if (kind != FIT_BITMAP) {
        type = typeOfDeep(kind);
        if (type < 0) return samplesThatDoNotLoad(kind);
        copyDeep(kind, image.bitmap, bytesPerPixelOf(type), out);
        return "";
    }
    type = typeOf(image.bitmap);
    image.replace(convertTo(image.bitmap, type));
    if (!image.bitmap) return outOfMemory;
    const int channels = bytesPerPixelOf(type);
    copyTopDown<BYTE>(image.bitmap, channels == 1 ? channelOrder : bitmapOrder, channels, out);
    return "";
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

bool ofImage::loadImage(const std::string& fileName, failureReport report) {
    static const bool tiffSilenced = silenceTheTiffLibrary();
    (void)tiffSilenced;
    // No name (an empty image folder's first entry) loads nothing, silently: it names no file.
    if (fileName.empty()) return false;
    const std::string path = ofToDataPath(fileName);
    const ofPlainFile file(path);
    if (file.found() == ofPlainFile::notPlain) return refuse(path, file.whyNotOpen());
    // A file that cannot be opened, or holds no picture, is no image whatever its name says.
    const auto noPicture = [&](const std::string& why) {
        return report == warnOnEveryFailure && refuse(path, why);
    };
    if (!file.isOpen()) return noPicture(file.whyNotOpen());
    const FREE_IMAGE_FORMAT format = readableFormatOf(file.stream(), path);
    if (format == FIF_UNKNOWN) {
        return noPicture(whyNoPicture(file.stream(), "a picture of a kind that loads"));
    }
    const ofImageHeader header(format, &fileReader, file.stream());
    if (!header.isImage()) {
        const std::string kind = FreeImage_GetFormatFromFIF(format);
        return noPicture(whyNoPicture(file.stream(), "a " + kind + " picture"));
    }
    if (!header.refusal().empty()) return refuse(path, header.refusal());
    try {
        return decode(format, file.stream(), path);
    } catch (const std::bad_alloc&) {
        return refuse(path, outOfMemory);
    }
}

// A decoder that gives nothing for a file whose header it read ran out of memory or met
// damaged data.
bool ofImage::decode(int format, FILE* file, const std::string& path) {
    bitmapHandle image(
        FreeImage_LoadFromHandle(static_cast<FREE_IMAGE_FORMAT>(format), &fileReader, file, 0));
    if (!image.bitmap) return refuse(path, "its pixels could not be decoded");
    // A PFM holds its rows from the bottom up, FreeImage's reader takes them from the top down.
    if (format == FIF_PFM) FreeImage_FlipVertical(image.bitmap);
    std::vector<unsigned char> loaded;
    int loadedType;
    const std::string failure = toEightBits(image, loadedType, loaded);
    if (!failure.empty()) return refuse(path, failure);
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
