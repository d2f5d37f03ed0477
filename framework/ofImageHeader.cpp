#include "ofImageHeader.h"

#include "ofGL.h"
#include "ofGifHeader.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <streambuf>

namespace {
const char* const sizeUnreadable = "its size cannot be read before decoding";

// The largest texture the current GL context takes; 0 without a context, where nothing is drawn.
uint64_t largestTexture() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return static_cast<uint64_t>(size);
}

std::string sizeText(uint64_t w, uint64_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// The GIF reader takes a stream; this one reads the handle the decoder will read.
class handleStreamBuffer : public std::streambuf {
public:
    handleStreamBuffer(FreeImageIO* io, fi_handle handle) : io(io), handle(handle) {}

protected:
    int_type underflow() override {
        const unsigned got = io->read_proc(block, 1, sizeof block, handle);
        if (got == 0) return traits_type::eof();
        setg(block, block, block + got);
        return traits_type::to_int_type(block[0]);
    }

private:
    FreeImageIO* io;
    fi_handle handle;
    char block[4096];
};

}  // namespace

ofImageHeader::ofImageHeader(FREE_IMAGE_FORMAT format, FreeImageIO* io, fi_handle handle) {
    const long start = io->tell_proc(handle);
    if (format == FIF_GIF) {
        checkGif(io, handle);
    } else if (FreeImage_FIFSupportsNoPixels(format)) {
        checkWithoutPixels(format, io, handle);
    } else {
        why = sizeUnreadable;
    }
    io->seek_proc(handle, start, SEEK_SET);
}

// FreeImage decodes a GIF to learn its size; its own header tells the screen and the first
// frame, and the decoder may allocate the larger of each, at up to 4 bytes a pixel.
void ofImageHeader::checkGif(FreeImageIO* io, fi_handle handle) {
    handleStreamBuffer buffer(io, handle);
    std::istream in(&buffer);
    ofGifHeader gif;
    if (!gif.read(in)) {
        why = sizeUnreadable;
        return;
    }
    const uint64_t w = static_cast<uint64_t>(std::max(gif.screenWidth, gif.frameWidth));
    const uint64_t h = static_cast<uint64_t>(std::max(gif.screenHeight, gif.frameHeight));
    checkSize(w, h, w * h * 4);
}

void ofImageHeader::checkWithoutPixels(FREE_IMAGE_FORMAT format, FreeImageIO* io,
                                       fi_handle handle) {
    const std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)> header(
        FreeImage_LoadFromHandle(format, io, handle, FIF_LOAD_NOPIXELS), FreeImage_Unload);
    if (!header) {
        image = false;
        return;
    }
    const uint64_t h = FreeImage_GetHeight(header.get());
    checkSize(FreeImage_GetWidth(header.get()), h, FreeImage_GetPitch(header.get()) * h);
}

// A bitmap of many bytes a pixel can take more memory than the pixel budget suggests: it is
// held to the byte budget first, so that the warning names what is too large.
void ofImageHeader::checkSize(uint64_t w, uint64_t h, uint64_t bytes) {
    const uint64_t largest = largestTexture();
    if (largest > 0 && (w > largest || h > largest)) {
        why = sizeText(w, h) + " pixels is larger than the largest texture, " +
              sizeText(largest, largest);
    } else if (bytes > byteBudget) {
        why = sizeText(w, h) + " pixels take " + std::to_string(bytes) +
              " bytes to decode, more than " + std::to_string(byteBudget);
    } else if (w * h > pixelBudget) {
        why = sizeText(w, h) + " pixels is more than " + std::to_string(pixelBudget) + " pixels";
    }
}
