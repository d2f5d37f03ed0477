// libFuzzer target: any bytes as an image file, under a name ending picked by the first byte (some
// formats are known by their ending only). A load either fails and leaves the image empty, or
// gives pixels within the bounds, every byte readable, that draw.
#include "ofGL.h"
#include "ofHeadlessContext.h"
#include "ofImage.h"
#include "tempDataFolder.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {
const char* const endings[] = {".png", ".bmp", ".pgm", ".ppm", ".pbm", ".ico", ".tga", ".tif",
                               ".jpg", ".gif", ".psd", ".hdr", ".pcx", ".xpm", ".ras", ".exr"};

int largestTexture() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void checkLoaded(ofImage& image) {
    const uint64_t w = uint64_t(image.width), h = uint64_t(image.height);
    const uint64_t largest = uint64_t(largestTexture());
    if (w == 0 || h == 0 || w > largest || h > largest || w * h > 64ull * 1024 * 1024) std::abort();
    const unsigned char* pixels = image.getPixels();
    const size_t last = size_t(w * h) * size_t(image.getBytesPerPixel()) - 1;
    volatile unsigned char touched = pixels[0] ^ pixels[last];
    (void)touched;
    image.draw(0, 0, 64, 64);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tempDataFolder folder;
    static ofHeadlessContext gl(64, 64);
    if (size == 0) return 0;
    const std::string name = std::string("fuzzed") + endings[data[0] % std::size(endings)];
    folder.writeFile(name, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    ofImage image;
    if (image.loadImage(name)) {
        checkLoaded(image);
    } else if (image.width != 0 || image.height != 0) {
        std::abort();
    }
    return 0;
}
