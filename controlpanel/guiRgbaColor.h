#pragma once

// One colour as four floats in 0..1, laid out contiguously so that the graphics library can
// take them as one array (glColor4fv).
class guiRgbaColor {
public:
    // Opaque white. constexpr so that the class-wide colour defaults are ready before any
    // dynamic initialisation that could build an element.
    constexpr guiRgbaColor() : r(1), g(1), b(1), a(1) {}
    guiRgbaColor(int red, int green, int blue, int alpha);
    explicit guiRgbaColor(int packed);

    // Components 0-255, each clamped into 0..1 after the division.
    void set(int red, int green, int blue, int alpha);
    // Packed as 0xRRGGBBAA: the highest byte is red, the lowest alpha.
    void setHex(int packed);
    const float* getColorF() const;

    float r;
    float g;
    float b;
    float a;
};
