/*
 * Turns byte components, given one by one or packed in one int, into clamped unit floats, and
 * hands all four out as one float pointer that starts at r.
 */
#include "guiRgbaColor.h"

#include <type_traits>

// getColorF returns &r as an array of four, so padding or a virtual table here would break it.
static_assert(std::is_standard_layout<guiRgbaColor>::value &&
                  sizeof(guiRgbaColor) == 4 * sizeof(float),
              "the four components must form one array of floats");

namespace {
// Example: 128 gives about 0.502, 300 clamps to 1 and -5 clamps to 0.
float unitFromByte(int component) {
    float unit = component / 255.0f;
    if (unit < 0) return 0;
    if (unit > 1) return 1;
    return unit;
}

int byteOf(int packed, int shift) {
    // The unsigned cast makes the shift logical, so a packed value with its top bit set still
    // gives red as 0-255.
    return static_cast<int>((static_cast<unsigned int>(packed) >> shift) & 0xFFu);
}
}  // namespace

guiRgbaColor::guiRgbaColor(int red, int green, int blue, int alpha) : guiRgbaColor() {
    set(red, green, blue, alpha);
}

guiRgbaColor::guiRgbaColor(int packed) : guiRgbaColor() {
    setHex(packed);
}

void guiRgbaColor::set(int red, int green, int blue, int alpha) {
    r = unitFromByte(red);
    g = unitFromByte(green);
    b = unitFromByte(blue);
    a = unitFromByte(alpha);
}

void guiRgbaColor::setHex(int packed) {
    set(byteOf(packed, 24), byteOf(packed, 16), byteOf(packed, 8), byteOf(packed, 0));
}

const float* guiRgbaColor::getColorF() const {
    return &r;
}
