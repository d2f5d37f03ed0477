#pragma once

#include "ofBaseDraws.h"

#include <cstdio>
#include <string>
#include <vector>

enum ofImageType {
    OF_IMAGE_GRAYSCALE = 0,
    OF_IMAGE_COLOR = 1,
    OF_IMAGE_COLOR_ALPHA = 2,
};

// An image in memory: rows from the top down, 1 (grey), 3 (RGB) or 4 (RGBA) bytes a pixel.
// Drawing goes through a GL texture, uploaded at the first draw after the pixels changed.
// Copies share no texture.
class ofImage : public ofBaseDraws {
public:
    ofImage();
    ofImage(const ofImage& other);
    ofImage& operator=(const ofImage& other);
    ~ofImage() override;

    // What a load says of a file that cannot be opened or holds no picture: nothing (an image
    // the program picks for itself), or one warning naming file and reason, as for a refusal
    // (one the operator chose).
    enum failureReport { quietWhenNoPicture, warnOnEveryFailure };

    // Loads a file through ofToDataPath (a relative name lies in the data folder). Grey files
    // stay grey, files with alpha become RGBA, all others RGB, 8 bits a channel: unsigned
    // integers of 16 or 32 bits are rounded by the fixed scale of their kind, floating point is
    // clamped to 0..1. On failure the image keeps what it held and the result is false. A
    // missing file, or one that is no image, fails as the report says; one that is refused (no
    // regular file, larger than the largest texture, 64 megapixels or 1 GiB decoded, a size
    // that cannot be read before decoding, pixels that do not decode, signed or complex
    // samples, or no memory to decode it) fails with one warning naming file and reason.
    bool loadImage(const std::string& fileName, failureReport report = quietWhenNoPicture);
    // Copies width x height pixels of the type's size, rows from the top down.
    void setFromPixels(const unsigned char* pixels, int width, int height, int type);

    unsigned char* getPixels();
    int getBytesPerPixel() const;

    void draw(float x, float y) override;
    void draw(float x, float y, float w, float h) override;
    float getHeight() override;
    float getWidth() override;

    int width;
    int height;
    int bpp;  // bits per pixel: 8, 24 or 32; 0 while empty
    int type;

private:
    bool decode(int format, FILE* file, const std::string& path);
    void uploadTexture();
    void releaseTexture();

    std::vector<unsigned char> pixels;
    unsigned int texture;
    bool textureStale;
};
