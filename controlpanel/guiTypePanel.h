#pragma once

#include "guiBaseObject.h"
#include "ofRectangle.h"

#include <string>
#include <vector>

// One page of the panel: its elements stand in columns, each new one below the previous one in
// the current column; a column widens to its widest element and pushes the columns to its right
// over. Element and column positions are relative to the page's hit area, the padlock button to
// its bounding box. While locked the page passes nothing to its elements.
class guiTypePanel : public guiBaseObject {
public:
    guiTypePanel();

    void setup(std::string pageName, float x, float y);
    void setSpacing(float x, float y);
    void addColumn(float width);
    bool selectColumn(int index);
    // The page does not own the element.
    void addElement(guiBaseObject* element);

    bool checkHit(float x, float y, bool relative) override;
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void update() override;
    void render() override;

    void drawLockedIcon();
    void drawUnlockedIcon();

    ofRectangle lockButton;
    float spacingX;
    float spacingY;
    std::vector<ofRectangle> columns;
    std::vector<int> elementColumns;
    int currentColumn;

private:
    bool isOnLockButton(float x, float y) const;
    void drawPadlock(bool closed);
    void moveElementsOntoColumns();
};
