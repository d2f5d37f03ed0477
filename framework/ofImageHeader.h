#pragma once

#include <FreeImage.h>

#include <cstdint>
#include <string>

// What a picture file declares ahead of its pixels, held against what a load may take: the
// largest texture of the current GL context, 64 megapixels and 1 GiB of decoded bitmap.
// Decoding allocates whatever the header declares, so a file of a few bytes could ask for
// gigabytes; the check comes before any pixel is decoded.
class ofImageHeader {
public:
    static constexpr uint64_t pixelBudget = 64ull * 1024 * 1024;
    static constexpr uint64_t byteBudget = 1ull << 30;

    // Reads the header of a file of the format through io, from the handle's start, and leaves
    // the handle at its start again.
    ofImageHeader(FREE_IMAGE_FORMAT format, FreeImageIO* io, fi_handle handle);

    // False when the file is no picture of its format.
    bool isImage() const { return image; }
    // Why it must not be decoded, or "" when it may.
    const std::string& refusal() const { return why; }

private:
    void checkGif(FreeImageIO* io, fi_handle handle);
    void checkWithoutPixels(FREE_IMAGE_FORMAT format, FreeImageIO* io, fi_handle handle);
    void checkSize(uint64_t w, uint64_t h, uint64_t bytes);

    bool image = true;
    std::string why;
};
