#pragma once

#include "guiBaseObject.h"

#include <string>
#include <vector>

// A radio group: a column of boxes, one per label, of which the chosen one is filled. Its one
// value is the index of the chosen label.
class guiTypeMultiToggle : public guiBaseObject {
public:
    // The index is stored as given, not clamped; the range is 0..labels - 1.
    void setup(std::string toggleName, int defaultIndex, std::vector<std::string> toggleLabels);

    // Only a press chooses; a press beside every box still reports the index.
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    // The index as a float.
    void notify() override;
    void render() override;
    void afterValuesLoaded() override;

    std::vector<std::string> labels;

private:
    void growToFitLabels();
};
