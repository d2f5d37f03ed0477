#include "ofGifHeader.h"

#include <cstring>

namespace {
constexpr int extensionIntroducer = 0x21;
constexpr int imageSeparator = 0x2C;
constexpr size_t screenDescriptorSize = 7;  // width, height, flags, background, aspect
constexpr size_t imageDescriptorSize = 9;   // left, top, width, height, flags

bool readBytes(std::istream& in, unsigned char* out, size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<bool>(in);
}

bool skipBytes(std::istream& in, size_t count) {
    in.ignore(static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

int littleEndian16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

// A descriptor's flags byte: the top bit says a colour table follows, the low three bits give
// its size as 2^(n+1) entries of three bytes.
bool skipColourTable(std::istream& in, unsigned char flags) {
    if (!(flags & 0x80)) return true;
    return skipBytes(in, size_t(3) << ((flags & 0x07) + 1));
}

// After its label an extension is a chain of sub-blocks, each led by its length, ended by a 0.
bool skipExtension(std::istream& in) {
    if (in.get() == std::istream::traits_type::eof()) return false;
    for (;;) {
        const int length = in.get();
        if (length == std::istream::traits_type::eof()) return false;
        if (length == 0) return true;
        if (!skipBytes(in, static_cast<size_t>(length))) return false;
    }
}

bool readSignature(std::istream& in) {
    unsigned char signature[6];
    if (!readBytes(in, signature, sizeof signature)) return false;
    return std::memcmp(signature, "GIF87a", 6) == 0 || std::memcmp(signature, "GIF89a", 6) == 0;
}
}  // namespace

bool ofGifHeader::read(std::istream& in) {
    unsigned char screen[screenDescriptorSize];
    if (!readSignature(in) || !readBytes(in, screen, sizeof screen)) return false;
    if (!skipColourTable(in, screen[4])) return false;
    // Extensions may come before the first frame; a trailer or anything else there leaves no size.
    int introducer = in.get();
    while (introducer == extensionIntroducer) {
        if (!skipExtension(in)) return false;
        introducer = in.get();
    }
    if (introducer != imageSeparator) return false;
    unsigned char image[imageDescriptorSize];
    if (!readBytes(in, image, sizeof image)) return false;
    screenWidth = littleEndian16(screen);
    screenHeight = littleEndian16(screen + 2);
    frameWidth = littleEndian16(image + 4);
    frameHeight = littleEndian16(image + 6);
    return true;
}
