#pragma once

#include "guiBaseObject.h"
#include "guiWatchedVar.h"

#include <string>
#include <vector>

// A table of watched application variables, one row each: the name, then "= " and the value
// read afresh every frame. The hit area widens to the widest row and never narrows again.
// Holds no values, has no xml binding and fires no change events.
class guiTypeVairableLister : public guiBaseObject {
public:
    guiTypeVairableLister();

    void setup(std::string name, std::vector<guiWatchedVar> watched);
    // Only resizes: the label is refreshed when the page places the element.
    void update() override;
    void updateBoundingBox() override;
    void render() override;

    std::vector<guiWatchedVar> variables;  // the lister's own copy
    float nameWidth;
    float valueWidth;
    float textOffsetY;  // from each row's bottom line to its text line: negative, above it

private:
    void measureColumns();
    void renderRow(size_t row, float rowHeight);
};
