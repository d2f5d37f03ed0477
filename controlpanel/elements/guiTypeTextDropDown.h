#pragma once

#include "guiBaseObject.h"

#include <string>
#include <vector>

// A drop-down list of texts. Closed, one row shows the chosen option; a press on it opens the
// list of every option, and a press on a row there chooses it and closes the list. Its one
// value is the index of the chosen option.
class guiTypeTextDropDown : public guiBaseObject {
public:
    guiTypeTextDropDown();

    // The index is stored as given, not clamped; the range is 0..options - 1.
    void setup(std::string dropDownName, int defaultIndex, std::vector<std::string> choices);

    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    // Closes the list unless the press now ending landed on it.
    void release() override;
    void update() override;
    // The index as an int, then the chosen option's text when there is one.
    void notify() override;
    void render() override;
    void afterValuesLoaded() override;

    // Shared by every drop-down; the last one set up or updated decides it.
    static int rowHeight;

    std::vector<std::string> options;
    bool isOpen;

private:
    void updateRowHeight();
    void setHeight(float height);
    bool hasChosenOption() const;
    void drawRow(float top, const float* fillColor, bool withCornerSquare);
};
