#pragma once

#include "guiCallbackData.h"
#include "guiStateColor.h"
#include "guiTextBase.h"
#include "guiValueStore.h"
#include "ofEvent.h"
#include "ofRectangle.h"

#include <string>
#include <vector>

class ofTrueTypeFont;

// Base of every panel element, of the page and of the panel. The panel and its pages drive
// elements only through the virtual operations below, whose order is fixed: element types
// override some of them and add none. The base calls its own operations through the table so
// that overrides take effect in its paths too.
class guiBaseObject {
public:
    guiBaseObject();
    // The panel deletes its pages and elements through pointers to this base.
    virtual ~guiBaseObject();

    virtual void setXmlName(std::string newXmlName);
    virtual void setFont(ofTrueTypeFont* font);
    // x and y are relative to the parent's hit area; every edge of the hit area is inside.
    virtual bool checkHit(float x, float y, bool relative);
    // firstHit only for the press itself; relative when not the first button, in which case a
    // drag passes the movement instead of a position.
    virtual void updateFromMouse(float x, float y, bool firstHit, bool relative);
    virtual void release();
    virtual void saveSettingsAs(std::string fileName);
    virtual void reloadSettings();
    virtual void saveSettings();
    virtual void loadSettings(std::string fileName);
    virtual void lock();
    virtual void unlock();
    // Blanks become underscores, then letters are upper-cased: "image lister" -> "IMAGE_LISTER".
    virtual void deriveXmlName();
    virtual void setShowText(bool show);
    virtual void setTypeInt();
    virtual void setTypeFloat();
    virtual void setTypeBool();
    virtual void setPosition(float x, float y);
    virtual void setDimensions(float width, float height);
    virtual float getPosX();
    virtual float getPosY();
    virtual float getWidth();
    virtual float getHeight();
    // Once a frame, from the page.
    virtual void update();
    virtual void notify();
    virtual void setDecimalsFromRange();
    virtual void updateText();
    virtual void updateBoundingBox();
    virtual void renderText();
    virtual void render();
    virtual void setSelected();
    virtual void setNormal();
    virtual void setForegroundColor(int r, int g, int b, int a);
    virtual void setForegroundSelectedColor(int r, int g, int b, int a);
    virtual void setBackgroundColor(int r, int g, int b, int a);
    virtual void setBackgroundSelectedColor(int r, int g, int b, int a);
    virtual void setOutlineColor(int r, int g, int b, int a);
    virtual void setOutlineSelectedColor(int r, int g, int b, int a);
    virtual void setTextColor(int r, int g, int b, int a);
    virtual void setTextSelectedColor(int r, int g, int b, int a);
    // Clamped into the value's range; false without change for a bad index or an empty range.
    // Fires no event.
    virtual bool setValue(float v, int index);
    // Called by the settings readers once the stored values are in.
    virtual void afterValuesLoaded();

    bool isLocked();

    // The class-wide scheme every new element copies; filled by the first constructor.
    static guiStateColor defaultForegroundColor;
    static guiStateColor defaultBackgroundColor;
    static guiStateColor defaultOutlineColor;
    static guiStateColor defaultTextColor;

    std::string name;
    std::string labelString;
    std::string xmlName;
    ofRectangle boundingBox;
    ofRectangle hitArea;
    guiStateColor foregroundColor;
    guiStateColor backgroundColor;
    guiStateColor outlineColor;
    guiStateColor textColor;
    int numDecimals;
    guiTextBase textRenderer;
    std::vector<guiBaseObject*> children;
    ofEvent<guiCallbackData> changeEvent;
    bool locked;
    bool keepColumnWidth;
    float titleSpacing;
    bool showText;
    bool readOnly;
    int state;
    int dataType;
    guiValueStore value;

protected:
    bool isInsideHitArea(float x, float y) const;
    // The hit area drawn filled, or as a frame, in the current colour of one state colour.
    void fillHitArea(const guiStateColor& color);
    void frameHitArea(const guiStateColor& color);
    // Fires changeEvent with this element's names and one float value.
    void notifyFloat(float reported);

private:
    void drawHitArea(const guiStateColor& color);

    static bool defaultColorsFilled;
    static void fillDefaultColors();
};
