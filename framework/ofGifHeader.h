#pragma once

#include <istream>

// The sizes a GIF declares ahead of its pixels: the logical screen and the first frame. FreeImage
// cannot tell them without decoding, so they are read here from the bytes as GIF89a lays them out.
class ofGifHeader {
public:
    // False when the bytes are no GIF or end or break off before the first frame's size.
    bool read(std::istream& in);

    int screenWidth = 0;
    int screenHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
