#pragma once

#include "fileListModel.h"
#include "guiBaseObject.h"

#include <limits>
#include <string>

// A scrollable list of the names of a file-list model with a scroll bar at its left.
// A double click on a row chooses its entry and fires the change event; the model is not owned.
class guiTypeFileLister : public guiBaseObject {
public:
    void setup(std::string name, fileListModel* model, float w, float h);
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void release() override;
    void notify() override;
    void render() override;
    void drawList(float x, float y, float w, float h);

    int lineHeight = 12;
    int doubleClickMs = 500;
    int selectedIndex = -1;
    int lastClickedIndex = -1;
    int lastClickMs = 0;
    bool draggingBar = false;
    float barWidth = 20.0f;
    float scroll = 0.0f;
    int firstShown = 0;
    int endShown = 0;
    fileListModel* model = nullptr;

private:
    void findLowestWindowRow();
    float reachableBarHeight() const;
    float shownBarHeight() const;
    float shareOfReach(float offset) const;
    int rowsAboveWindowBottom(float listTop, float rowHeight) const;
    void scrollTo(float y, bool relative);
    void pressRow(float y);
    void drawKnob();
    std::string fittedName(int i, float w, float charWidth) const;

    // The window's lowest pixel row in the frame of the hit area, as of the last drawing; none
    // (infinitely far down) before the first drawing or without a window.
    float lowestWindowRow = std::numeric_limits<float>::infinity();
};
