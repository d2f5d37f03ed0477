#pragma once

#include "programUnderTest.h"

#include <functional>
#include <vector>

// A pin at the level that drives the machine: a motor's run line low, the pen's line high.
struct pinDrive {
    int pin;
    int level;
};

// A part of a print of one grey that a hold can cut: a column step or a dot. At the pins it is
// its pin's drive, in one piece or, cut, in several, up to a drive that comes after it.
struct printPart {
    const char* name;
    // The print's image in pixels, cells of 2.
    int width;
    int height;
    unsigned char grey;
    // How many the print has, and the program's frames an uncut one lasts.
    int count;
    int frames;
    pinDrive drive;
    std::vector<pinDrive> endedBy;
};

// Two rows of seven light cells: a dot of 3 ticks in each, and twelve column steps of 5 ticks,
// two frames each.
extern const printPart columnStep;
// Two rows of five cells of grey 224: ten dots of 24 ticks.
extern const printPart dot;

// What cuts a part just begun and lets the print go on again, made so many times in the part.
struct printCut {
    const char* name;
    int cuts;
    std::function<void(programUnderTest&)> make;
};

// Prints with the emulated board and cuts every other part in its first ticks; a cut one must run
// in all, at the pins and in the board's time, as long as an uncut one of the same print. A board
// that fell behind real time meanwhile, or uncut parts that spread over more than half a frame on
// a busy host, are disturbed, as a board late at its boot.
void cutEveryOther(programUnderTest& program, bool& disturbed, const printPart& part,
                   const printCut& cut);
