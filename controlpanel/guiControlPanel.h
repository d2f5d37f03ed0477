#pragma once

#include "guiBaseObject.h"
#include "guiCallbackData.h"
#include "guiEventGroup.h"
#include "guiTypePanel.h"
#include "guiTypeSlider.h"
#include "guiTypeToggle.h"
#include "guiXmlBinding.h"
#include "ofEvent.h"
#include "ofPoint.h"
#include "ofRectangle.h"
#include "ofTrueTypeFont.h"
#include "ofxXmlSettings.h"

#include <string>
#include <vector>

class fileListModel;
class guiCustomContent;
class guiSampledVar;
class guiType2DSlider;
class guiTypeButtonSlider;
class guiTypeChartPlotter;
class guiTypeCustom;
class guiTypeDrawable;
class guiTypeFileLister;
class guiTypeLogger;
class guiTypeMultiToggle;
class guiTypeTextDropDown;
class guiTypeVairableLister;
class guiTypeVideo;
class guiWatchedVar;
class ofBaseDraws;
class ofVideoPlayer;
class simpleLogger;

// The operator panel: a movable frame with a title bar (minimise box, "save" and "restore"),
// a strip of tabs and one page per tab. It owns every page and element it creates, the
// bindings of parameters to xml names, the settings document and the event groups.
class guiControlPanel : public guiBaseObject {
public:
    // Shared by every panel.
    static float tabHeight;
    static float tabWidth;
    static float topSpacing;  // rewritten by every update to max(20, title-bar height)
    static float borderWidth;
    static std::vector<guiControlPanel*> instances;  // every live panel, in construction order

    static guiControlPanel* findInstance(std::string name);

    guiControlPanel();
    ~guiControlPanel() override;

    // Frame, font, pages.
    void setup(std::string name, float x, float y, float width, float height);
    void loadFont(std::string file, int size);
    guiTypePanel* addPanel(std::string name, int columns, bool locked);

    // Bound parameters.
    void setTargetPanel(int index);
    void setTargetColumn(int column);
    void setTargetPanelByName(std::string name);
    guiTypeSlider* addSlider(std::string name, std::string xmlName, float value, float min,
                             float max, bool isInt);
    guiTypeToggle* addToggle(std::string name, std::string xmlName, bool value);
    int getIntValue(std::string xmlName, int index);
    float getFloatValue(std::string xmlName, int index);
    bool getBoolValue(std::string xmlName, int index);
    void setFloatValue(std::string xmlName, float value, int index);
    void setIntValue(std::string xmlName, int value, int index);
    void setBoolValue(std::string xmlName, bool value, int index);

    // Unbound elements.
    guiTypeDrawable* addDrawable(std::string name, ofBaseDraws* drawable, int w, int h);
    guiTypeFileLister* addFileLister(std::string name, fileListModel* model, int w, int h);
    guiTypeVairableLister* addVariableLister(std::string name,
                                             std::vector<guiWatchedVar> variables);
    guiTypeCustom* addCustom(std::string name, guiCustomContent* content, int w, int h);
    guiTypeLogger* addLogger(std::string name, simpleLogger* logger, int w, int h);
    guiTypeVideo* addVideo(std::string name, ofVideoPlayer* player, int w, int h);
    guiTypeChartPlotter* addChartPlotter(std::string name, guiSampledVar* record, float w, float h,
                                         int maxPoints, float min, float max);

    // Further bound elements.
    guiType2DSlider* add2DSlider(std::string name, std::string xmlName, float xValue,
                                 float yValue, float xMin, float xMax, float yMin, float yMax,
                                 bool isInt);
    guiTypeButtonSlider* addButtonSlider(std::string name, std::string xmlName, float value,
                                         float min, float max, bool isInt);
    guiTypeMultiToggle* addMultiToggle(std::string name, std::string xmlName, int defaultIndex,
                                       std::vector<std::string> labels);
    guiTypeTextDropDown* addTextDropDown(std::string name, std::string xmlName, int defaultIndex,
                                         std::vector<std::string> options);

    // Settings file.
    void saveSettingsAs(std::string file) override;
    void reloadSettings() override;
    void saveSettings() override;
    void loadSettings(std::string file) override;
    void setSettingsFile(std::string file);
    void enableTimestampedSave(std::string baseName);
    void disableTimestampedSave();

    // Change events and event groups.
    void setupEvents();
    void enableEvents();
    void disableEvents();
    void onElementEvent(guiCallbackData& data);
    ofEvent<guiCallbackData>& getGlobalEvent();
    ofEvent<guiCallbackData>& getEventGroup(std::string groupName);
    ofEvent<guiCallbackData>& getPanelEvent(unsigned int index);
    ofEvent<guiCallbackData>& createEventGroup(std::string groupName,
                                               std::vector<std::string> xmlNames);
    ofEvent<guiCallbackData>& createSingleEventGroup(std::string xmlName);

    // Per-frame layout, visibility, selection.
    void update() override;
    void updateBoundingBox() override;
    void show();
    void hide();
    void toggleView();
    void setMinimized(bool minimize);
    void setDraggable(bool drag);
    void setSelectedPanel(int index);
    int getSelectedPanel();
    std::string getSelectedPanelName();

    // Drawing and mouse routing (window pixels, y down).
    void draw();
    void mousePressed(float x, float y, int button);
    void mouseDragged(float x, float y, int button);
    void mouseReleased();
    // Whether the point lies on the panel as it is drawn now: the whole frame, only the title
    // bar when minimised, nothing when hidden.
    bool coversPoint(float x, float y) const;
    // Whether a press there would save or restore the settings file (the minimise box lies over
    // both buttons).
    bool pressesSaveOrRestore(float x, float y) const;

    ofTrueTypeFont panelFont;
    std::vector<guiXmlBinding> xmlBindings;
    std::vector<guiBaseObject*> elements;  // owned: every page and element, in creation order
    std::vector<guiTypePanel*> panels;     // the pages; owned through elements
    std::vector<ofRectangle> panelTabs;
    std::vector<guiEventGroup*> eventGroups;  // owned
    ofxXmlSettings settings;
    std::string settingsFile;
    std::string settingsDirectory;
    ofRectangle topBar;
    ofRectangle minimizeButton;
    ofRectangle saveButton;
    ofRectangle restoreButton;
    std::string timestampBaseName;
    bool hidden;
    bool saveRestoreActive;
    bool usingTTF;
    bool minimized;
    bool saveDown;
    bool timestampedSave;
    bool restoreDown;
    bool draggable;
    int selectedPanel;
    int targetPanel;
    ofPoint prevMouse;
    bool eventsSetUp;
    bool eventsEnabled;
    bool keepColumnWidth;
    ofPoint dragOffset;
    bool dragging;

private:
    bool hasPage(int index) const;
    guiTypePanel* selectedPage() const;
    void adoptElement(guiBaseObject* element);
    void bindElement(guiBaseObject* element, const std::string& xmlName, int count);
    void adoptNumber(guiBaseObject* element, const std::string& xmlName, bool isInt,
                     int count);
    const guiXmlBinding* findBinding(const std::string& xmlName, int index) const;
    guiBaseObject* findElement(const std::string& xmlName) const;
    void storeValue(const std::string& xmlName, float value, int index);
    void writeBindingsToDocument();
    void applyDocument();
    void saveDocument(const std::string& file);
    std::string timestampedFileName() const;
    void drawFrame(float frameHeight);
    void drawMinimizeBox();
    void drawButton(const ofRectangle& button, bool down, const std::string& label);
    void drawTitle();
    void drawTabs();
    void drawSelectedPage();
    bool pressTitleBar(float x, float y);
    bool pressTab(float x, float y);
};
