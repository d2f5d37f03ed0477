/*
 * Runs the top-level control panel: a titled, draggable, minimisable frame with tabbed pages, each
 * a guiTypePanel holding elements. The add methods create an element, size it and hand it to the
 * page chosen by setTargetPanel; the panel keeps every page and element in elements and deletes
 * them on destruction. Bound elements also get an xml binding, which the getters, the settings
 * writer and reader and the save and restore buttons use to map xml names to values. Mouse input
 * comes through mousePressed, mouseDragged and mouseReleased and goes to the title bar, the tabs
 * or the selected page. Element changes reach panel-wide and group listeners only after
 * setupEvents has subscribed to them.
 */
#include "guiControlPanel.h"

#include "guiType2DSlider.h"
#include "guiTypeButtonSlider.h"
#include "guiTypeChartPlotter.h"
#include "guiTypeCustom.h"
#include "guiTypeDrawable.h"
#include "guiTypeFileLister.h"
#include "guiTypeLogger.h"
#include "guiTypeMultiToggle.h"
#include "guiTypeTextDropDown.h"
#include "guiTypeVairableLister.h"
#include "guiTypeVideo.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <utility>

// Shared by every panel; update overwrites topSpacing from its own title bar height, so one
// panel's font changes the spacing for all.
float guiControlPanel::tabHeight = 10.0f;
float guiControlPanel::tabWidth = 25.0f;
float guiControlPanel::topSpacing = 20.0f;
float guiControlPanel::borderWidth = 10.0f;
// Each constructor adds its panel here and the destructor removes it, so findInstance sees only
// live panels.
std::vector<guiControlPanel*> guiControlPanel::instances;

namespace {
const char* const defaultSettingsFile = "controlPanelSettings.xml";

bool isInsideRect(float x, float y, const ofRectangle& rect) {
    return x >= rect.x && x <= rect.x + rect.width && y >= rect.y && y <= rect.y + rect.height;
}

// Example: xml name "GAIN" with index 1 gives the tag "GAIN:val_1".
std::string valueTag(const std::string& xmlName, int index) {
    return xmlName + ":val_" + ofToString(index);
}

// The folder part of a file name, "/" included; none for a bare name or one right under "/".
std::string folderOf(const std::string& file) {
    // Example: "data/settings.xml" gives "data/", while "settings.xml" and "/settings.xml" give
    // "", so timestamped saves then carry no folder prefix.
    std::string::size_type slash = file.rfind('/');
    if (slash == std::string::npos || slash == 0) return "";
    return file.substr(0, slash + 1);
}

// A number read from a hand-edited file: "nan" is no number and reads as 0, like any other
// text that is not one; beyond the float range it is held at the range's end.
float toStoredValue(double read) {
    if (std::isnan(read)) return 0;
    // Example: 1e40 is held at FLT_MAX and -1e40 at -FLT_MAX.
    return static_cast<float>(std::max(-static_cast<double>(FLT_MAX),
                                       std::min(static_cast<double>(FLT_MAX), read)));
}
}  // namespace

guiControlPanel::guiControlPanel()
    : hidden(false),
      saveRestoreActive(true),
      usingTTF(false),
      minimized(false),
      saveDown(false),
      timestampedSave(false),
      restoreDown(false),
      draggable(true),
      selectedPanel(0),
      targetPanel(0),
      eventsSetUp(false),
      eventsEnabled(false),
      keepColumnWidth(false),
      dragging(false) {
    instances.push_back(this);
}

guiControlPanel::~guiControlPanel() {
    // Pages are in elements as well, pushed by addPanel, so this one loop deletes pages and every
    // element.
    for (guiBaseObject*& element : elements) {
        delete element;
        element = nullptr;
    }
    elements.clear();
    // The constructor put this panel in instances; taking it out keeps findInstance from returning
    // a deleted panel.
    instances.erase(std::find(instances.begin(), instances.end(), this));
    for (guiEventGroup*& group : eventGroups) {
        delete group;
        group = nullptr;
    }
    eventGroups.clear();
}

// The first match wins: with duplicate names, the earliest constructed panel still alive is
// returned.
guiControlPanel* guiControlPanel::findInstance(std::string name) {
    for (guiControlPanel* panel : instances) {
        if (panel && panel->name == name) return panel;
    }
    return nullptr;
}

// ---- frame, font, pages ----

void guiControlPanel::setup(std::string name, float x, float y, float width, float height) {
    this->name = name;
    setPosition(x, y);
    setDimensions(width, height);
    setShowText(true);
    // The scheme is copied again here, so defaults changed after construction but before setup
    // still reach the panel.
    foregroundColor = defaultForegroundColor;
    outlineColor = defaultOutlineColor;
    backgroundColor = defaultBackgroundColor;
    textColor = defaultTextColor;
}

void guiControlPanel::loadFont(std::string file, int size) {
    // The panel's own text renderer is pointed at panelFont before the load is checked, so it
    // holds that pointer even when loading failed.
    panelFont.loadFont(file, size);
    setFont(&panelFont);
    if (!panelFont.isLoaded()) {
        std::printf("ahhhhhh why does my font no work!\n");
        return;
    }
    std::printf("font loaded okay!\n");
    // Only a loaded font switches the existing pages and elements over; those added later get it
    // in addPanel, adoptElement or placeUnbound.
    usingTTF = true;
    for (guiBaseObject* element : elements) element->setFont(&panelFont);
}

guiTypePanel* guiControlPanel::addPanel(std::string name, int columns, bool locked) {
    guiTypePanel* page = new guiTypePanel();
    page->setup(name, 20, 20);
    page->setPosition(borderWidth, topSpacing);
    // Example: a panel 300 by 600 with border 10 and top spacing 20 gives a page 280 by 540,
    // placed at the border inside the panel's hit area.
    page->setDimensions(boundingBox.width - 2 * borderWidth, boundingBox.height - 3 * topSpacing);
    if (locked) {
        page->lock();
    } else {
        page->unlock();
    }
    // Each extra column is 30 wide; a columns value below 2 adds none.
    for (int column = 1; column < columns; ++column) page->addColumn(30);
    panels.push_back(page);
    // Tab rectangles are kept index for index with panels; update places them every frame.
    panelTabs.push_back(ofRectangle(0, 0, 0, 0));
    elements.push_back(page);
    if (usingTTF) page->setFont(&panelFont);
    return page;
}

void guiControlPanel::update() {
    // The base update rebuilds the title text and runs the updateBoundingBox override below before
    // the title is measured here.
    guiBaseObject::update();
    float lineHeight = textRenderer.getLineHeight();
    float labelWidth = textRenderer.getTextWidth();
    float buttonHeight = std::max(12.0f, lineHeight);
    const ofRectangle& box = boundingBox;

    // Example: a line height of 16 gives a bar max(20, 19.2) = 20 tall, while 20 gives 24.
    topBar.set(box.x, box.y, box.width, std::max(20.0f, 1.2f * lineHeight));
    minimizeButton.set(box.x + box.width - 24, box.y + 4, 20, 10);
    // Save follows the title text and restore follows save; each is at least its minimum width, or
    // its label plus 8 if that is wider.
    saveButton.set(box.x + labelWidth + 20, box.y + 4,
                   std::max(40.0f, textRenderer.getStringWidth("save") + 8), buttonHeight);
    restoreButton.set(saveButton.x + saveButton.width + 15, box.y + 4,
                      std::max(60.0f, textRenderer.getStringWidth("restore") + 8), buttonHeight);
    // The base update has already laid out the box this frame, so the new spacing reaches
    // updateBoundingBox and the scissor box from the next frame on.
    topSpacing = std::max(20.0f, topBar.height);

    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i]->update();
        // Tabs sit side by side, tabWidth apart, with their bottom edge 20 below the hit area's
        // top. Example: tab 2 starts at hitArea.x + 10 + 50.
        panelTabs[i].set(hitArea.x + borderWidth + tabWidth * i, hitArea.y + 20 - tabHeight,
                         tabWidth, tabHeight);
    }
}

void guiControlPanel::updateBoundingBox() {
    if (showText) {
        // Example: a title 14 high, a hit area 400 high and spacing 5 give a box 419 high; the
        // width is that of the wider of title and hit area.
        hitArea.y = boundingBox.y + topSpacing;
        boundingBox.height = textRenderer.getTextHeight() + hitArea.height + titleSpacing;
        boundingBox.width = std::max(textRenderer.getTextWidth(), hitArea.width);
    } else {
        hitArea.y = boundingBox.y;
        boundingBox.height = hitArea.height;
        boundingBox.width = hitArea.width;
    }
}

void guiControlPanel::show() { hidden = false; }

void guiControlPanel::hide() { hidden = true; }

void guiControlPanel::toggleView() { hidden = !hidden; }

void guiControlPanel::setMinimized(bool minimize) { minimized = minimize; }

void guiControlPanel::setDraggable(bool drag) { draggable = drag; }

void guiControlPanel::setSelectedPanel(int index) {
    // An index out of range is ignored and the selection stays.
    if (hasPage(index)) selectedPanel = index;
}

int guiControlPanel::getSelectedPanel() { return selectedPanel; }

std::string guiControlPanel::getSelectedPanelName() {
    guiTypePanel* page = selectedPage();
    // With no pages, or a selection out of range, returns "no panel".
    return page ? page->name : "no panel";
}

bool guiControlPanel::hasPage(int index) const {
    return index >= 0 && index < static_cast<int>(panels.size());
}

guiTypePanel* guiControlPanel::selectedPage() const {
    return hasPage(selectedPanel) ? panels[selectedPanel] : nullptr;
}

// ---- bound parameters ----

void guiControlPanel::setTargetPanel(int index) {
    // An unknown index changes neither the target page nor its column; a valid one starts adding
    // at column 0.
    if (!hasPage(index)) return;
    targetPanel = index;
    setTargetColumn(0);
}

void guiControlPanel::setTargetColumn(int column) {
    if (hasPage(targetPanel)) panels[targetPanel]->selectColumn(column);
}

void guiControlPanel::setTargetPanelByName(std::string name) {
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i]->name != name) continue;
        setTargetPanel(static_cast<int>(i));
        // Only the first page with that name is used, and an unknown name changes nothing;
        // setTargetPanel has already chosen column 0.
        setTargetColumn(0);
        return;
    }
}

guiTypeSlider* guiControlPanel::addSlider(std::string name, std::string xmlName, float value,
                                          float min, float max, bool isInt) {
    // Every element add method returns null without allocating while the target index names no
    // page, for example before any addPanel.
    if (!hasPage(targetPanel)) return nullptr;
    guiTypeSlider* slider = new guiTypeSlider();
    slider->keepColumnWidth = keepColumnWidth;
    slider->setup(name, value, min, max);
    // Sized after set-up, so this size replaces whatever set-up gave.
    slider->setDimensions(180, 10);
    adoptNumber(slider, xmlName, isInt, 1);
    return slider;
}

guiTypeToggle* guiControlPanel::addToggle(std::string name, std::string xmlName, bool value) {
    if (!hasPage(targetPanel)) return nullptr;
    guiTypeToggle* toggle = new guiTypeToggle();
    toggle->keepColumnWidth = keepColumnWidth;
    toggle->setup(name, value);
    toggle->setDimensions(14, 14);
    toggle->setTypeBool();
    toggle->xmlName = xmlName;
    // One value is bound; as in adoptNumber, the xml name is set before binding.
    bindElement(toggle, xmlName, 1);
    adoptElement(toggle);
    return toggle;
}

// The steps every bound number element shares: the xml name before the data type.
void guiControlPanel::adoptNumber(guiBaseObject* element, const std::string& xmlName, bool isInt,
                                  int count) {
    element->xmlName = xmlName;
    if (isInt) {
        element->setTypeInt();
    } else {
        element->setTypeFloat();
    }
    // count is the number of values saved and read under this name: 1 for sliders, 2 for the 2D
    // slider.
    bindElement(element, xmlName, count);
    adoptElement(element);
}

// The settings file cannot hold such a name; the binding still serves the getters and setters.
void guiControlPanel::bindElement(guiBaseObject* element, const std::string& xmlName, int count) {
    // Only the first tag is checked; the others differ only in the trailing digits.
    if (!ofxXmlSettings::isValidTag(xmlName + ":val_0")) {
        ofLog(OF_LOG_WARNING,
              "guiControlPanel - xml name \"%s\" cannot name an XML element - its values are "
              "not saved",
              xmlName.c_str());
    }
    // A duplicate xml name makes a second binding: getters answer from the first whose count
    // covers the index, and on save the later binding's values overwrite the earlier tags.
    xmlBindings.push_back(guiXmlBinding(element, xmlName, count));
}

// The last steps of adding a bound element: owned, given the font, then placed, since the
// page measures it when it places it.
void guiControlPanel::adoptElement(guiBaseObject* element) {
    elements.push_back(element);
    if (usingTTF) element->setFont(&panelFont);
    // targetPanel names a page here, since every caller checks hasPage first.
    panels[targetPanel]->addElement(element);
}

const guiXmlBinding* guiControlPanel::findBinding(const std::string& xmlName, int index) const {
    for (const guiXmlBinding& binding : xmlBindings) {
        // Bindings without an element are skipped; an index outside 0 to count - 1 fails the
        // lookup and logs, for example index 1 of a one-value slider.
        if (binding.element && binding.xmlName == xmlName && index >= 0 && index < binding.count) {
            return &binding;
        }
    }
    ofLog(OF_LOG_WARNING, "guiControlPanel - parameter requested %s doesn't exist - returning 0",
          xmlName.c_str());
    return nullptr;
}

int guiControlPanel::getIntValue(std::string xmlName, int index) {
    const guiXmlBinding* binding = findBinding(xmlName, index);
    // Unknown names and bad indices read as 0, 0.0 or false.
    return binding ? static_cast<int>(binding->element->value.getIntValue(index)) : 0;
}

float guiControlPanel::getFloatValue(std::string xmlName, int index) {
    const guiXmlBinding* binding = findBinding(xmlName, index);
    return binding ? binding->element->value.getValue(index) : 0.0f;
}

bool guiControlPanel::getBoolValue(std::string xmlName, int index) {
    const guiXmlBinding* binding = findBinding(xmlName, index);
    return binding ? binding->element->value.getBoolValue(index) != 0 : false;
}

// Matches the element's own xml name, not the bindings, so the first element added with that name
// is used.
guiBaseObject* guiControlPanel::findElement(const std::string& xmlName) const {
    for (guiBaseObject* element : elements) {
        if (element->xmlName == xmlName) return element;
    }
    return nullptr;
}

void guiControlPanel::storeValue(const std::string& xmlName, float value, int index) {
    if (index < 0) return;
    guiBaseObject* element = findElement(xmlName);
    // Writes the store directly, not through the element's setValue override, and no change event
    // fires.
    if (element) element->value.setValue(value, index);
}

void guiControlPanel::setFloatValue(std::string xmlName, float value, int index) {
    storeValue(xmlName, value, index);
}

void guiControlPanel::setIntValue(std::string xmlName, int value, int index) {
    storeValue(xmlName, static_cast<float>(value), index);
}

void guiControlPanel::setBoolValue(std::string xmlName, bool value, int index) {
    storeValue(xmlName, value ? 1.0f : 0.0f, index);
}

// ---- settings file ----

void guiControlPanel::saveSettings() {
    // Elements save their own files first; then the bound values go into the document, once to a
    // timestamped file when that is enabled and then to the settings file.
    for (guiBaseObject* element : elements) element->saveSettings();
    writeBindingsToDocument();
    if (timestampedSave) saveDocument(timestampedFileName());
    // With no file chosen yet, the default name is used and kept for later saves.
    if (settingsFile.empty()) settingsFile = defaultSettingsFile;
    saveDocument(settingsFile);
    saveRestoreActive = true;
}

void guiControlPanel::saveSettingsAs(std::string file) {
    for (guiBaseObject* element : elements) element->saveSettingsAs(file);
    writeBindingsToDocument();
    if (timestampedSave) saveDocument(timestampedFileName());
    // The timestamped copy uses settingsDirectory, the folder of the last loaded file, not the
    // folder of file.
    saveDocument(file);
    settingsFile = file;
    saveRestoreActive = true;
}

void guiControlPanel::loadSettings(std::string file) {
    for (guiBaseObject* element : elements) element->loadSettings(file);
    settingsFile = file;
    // Kept so that timestamped saves land beside the loaded file.
    settingsDirectory = folderOf(file);
    settings.loadFile(settingsFile);
    saveRestoreActive = true;
    // Unlike reloadSettings, this applies the document whatever loadFile returned; tags it lacks
    // leave values as they were.
    applyDocument();
}

void guiControlPanel::reloadSettings() {
    for (guiBaseObject* element : elements) element->reloadSettings();
    // Without a known settings file, only the elements reload.
    if (settingsFile.empty()) return;
    if (!settings.loadFile(settingsFile)) {
        ofLog(OF_LOG_ERROR, "Could not load %s.", settingsFile.c_str());
        return;
    }
    saveRestoreActive = true;
    applyDocument();
}

void guiControlPanel::setSettingsFile(std::string file) { settingsFile = file; }

void guiControlPanel::enableTimestampedSave(std::string baseName) {
    timestampBaseName = baseName;
    timestampedSave = true;
}

void guiControlPanel::disableTimestampedSave() { timestampedSave = false; }

void guiControlPanel::writeBindingsToDocument() {
    for (const guiXmlBinding& binding : xmlBindings) {
        if (!binding.element) continue;
        for (int j = 0; j < binding.count; ++j) {
            // Written as the first occurrence of each tag, so repeated saves replace the value in
            // the document rather than add another.
            settings.setValue(valueTag(binding.xmlName, j), binding.element->value.getValue(j), 0);
        }
    }
}

// Missing values keep what they hold; every bound element hears afterwards that loading is
// over, so that its listeners learn the values, changed or not.
void guiControlPanel::applyDocument() {
    for (const guiXmlBinding& binding : xmlBindings) {
        if (!binding.element) continue;
        for (int j = 0; j < binding.count; ++j) {
            double read = settings.getValue(valueTag(binding.xmlName, j),
                                            binding.element->value.getValue(j), 0);
            // Goes through the element's setValue, so each loaded value is clamped into its range:
            // a stored 5 for a slider of 0 to 1 loads as 1.
            binding.element->setValue(toStoredValue(read), j);
        }
        binding.element->afterValuesLoaded();
    }
}

void guiControlPanel::saveDocument(const std::string& file) {
    if (!settings.saveFile(file)) ofLog(OF_LOG_ERROR, "Could not save %s.", file.c_str());
}

// One reading of the clock: six would name a save at 23:59:59.9 after the next minute or year.
std::string guiControlPanel::timestampedFileName() const {
    std::tm now = ofGetLocalTime();
    // Fields are not zero-padded: minute 5 appears as "5", not "05".
    return settingsDirectory + timestampBaseName + ofToString(now.tm_year + 1900) + "-" +
           ofToString(now.tm_mon + 1) + "-" + ofToString(now.tm_mday) + "-" +
           ofToString(now.tm_hour) + "-" + ofToString(now.tm_min) + "-" +
           ofToString(now.tm_sec) + ".xml";
}

// ---- change events and event groups ----

void guiControlPanel::setupEvents() {
    // After subscribing, one group per page is made, named PANEL_EVENT_ plus the page index and
    // holding the xml names of that page's direct children.
    eventsEnabled = true;
    for (guiBaseObject* element : elements) {
        // Every element is subscribed, pages included; elements added after this call are not.
        ofAddListener(element->changeEvent, this, &guiControlPanel::onElementEvent);
    }
    for (size_t i = 0; i < panels.size(); ++i) {
        std::vector<std::string> xmlNames;
        for (guiBaseObject* child : panels[i]->children) xmlNames.push_back(child->xmlName);
        std::string groupName = "PANEL_EVENT_" + ofToString(i);
        createEventGroup(groupName, xmlNames);
        std::printf("creating %s\n", groupName.c_str());
    }
    eventsSetUp = true;
}

void guiControlPanel::enableEvents() {
    // Subscribing happens once; later calls only switch forwarding back on.
    if (!eventsSetUp) setupEvents();
    eventsEnabled = true;
}

void guiControlPanel::disableEvents() { eventsEnabled = false; }

// The panel-wide listeners hear every change before any group's listeners do.
void guiControlPanel::onElementEvent(guiCallbackData& data) {
    // While disabled, a change is dropped, not queued.
    if (!eventsEnabled) return;
    ofNotifyEvent(changeEvent, data, this);
    // Groups are offered the change in the order they were created.
    for (size_t i = 0; i < eventGroups.size(); ++i) eventGroups[i]->forward(data, this);
}

ofEvent<guiCallbackData>& guiControlPanel::getGlobalEvent() { return changeEvent; }

ofEvent<guiCallbackData>& guiControlPanel::getEventGroup(std::string groupName) {
    for (guiEventGroup* group : eventGroups) {
        if (group->groupName == groupName) return group->event;
    }
    ofLog(OF_LOG_ERROR, "error eventGroup %s does not exist - returning the global event instead",
          groupName.c_str());
    // An unknown name falls back to the panel-wide event, whose listeners hear every change, not
    // just that group's.
    return changeEvent;
}

ofEvent<guiCallbackData>& guiControlPanel::getPanelEvent(unsigned int index) {
    // An index beyond the pages also gives the panel-wide event; a valid index before setupEvents
    // finds no group and falls back the same way, with an error logged.
    if (index >= panels.size()) return changeEvent;
    return getEventGroup("PANEL_EVENT_" + ofToString(index));
}

ofEvent<guiCallbackData>& guiControlPanel::createEventGroup(std::string groupName,
                                                            std::vector<std::string> xmlNames) {
    // The panel owns the group and deletes it when destroyed, so the returned event stays valid as
    // long as the panel.
    guiEventGroup* group = new guiEventGroup();
    group->groupName = groupName;
    group->names = xmlNames;
    eventGroups.push_back(group);
    return group->event;
}

ofEvent<guiCallbackData>& guiControlPanel::createSingleEventGroup(std::string xmlName) {
    // The group is named after the one xml name it covers.
    return createEventGroup(xmlName, std::vector<std::string>(1, xmlName));
}

// ---- drawing ----

void guiControlPanel::draw() {
    if (hidden) return;
    ofPushStyle();
    ofEnableAlphaBlending();
    // Minimised, the frame is drawn only as tall as the title bar.
    drawFrame(minimized ? topBar.height : boundingBox.height);
    drawButton(saveButton, saveDown, "save");
    drawButton(restoreButton, restoreDown, "restore");
    // After the buttons: "restore" overlaps the box, and a press there minimises.
    drawMinimizeBox();
    drawTitle();
    if (!minimized) {
        // The scissor box is in GL's window convention: origin bottom left.
        float windowHeight = static_cast<float>(ofGetHeight());
        glEnable(GL_SCISSOR_TEST);
        // Example: a window 600 high and a box at y 50 and 400 high with top spacing 20 give a
        // scissor bottom of 600 - (450 - 18) = 168.
        glScissor(static_cast<int>(boundingBox.x),
                  static_cast<int>(windowHeight -
                                   (boundingBox.y + boundingBox.height - (topSpacing - 2))),
                  static_cast<int>(boundingBox.width - borderWidth),
                  static_cast<int>(boundingBox.height));
        drawTabs();
        drawSelectedPage();
        glDisable(GL_SCISSOR_TEST);
    }
    ofPopStyle();
}

void guiControlPanel::drawFrame(float frameHeight) {
    glPushMatrix();
    glTranslatef(boundingBox.x, boundingBox.y, 0);
    ofFill();
    glColor4fv(backgroundColor.getColorF());
    // Filled background, then the outline over the same rectangle, then the line under the title
    // bar.
    ofRect(0, 0, boundingBox.width, frameHeight);
    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(0, 0, boundingBox.width, frameHeight);
    ofLine(0, topBar.height, boundingBox.width, topBar.height);
    glPopMatrix();
}

void guiControlPanel::drawMinimizeBox() {
    ofNoFill();
    glColor4fv(outlineColor.getColorF());
    ofRect(minimizeButton.x, minimizeButton.y, minimizeButton.width, minimizeButton.height);
}

void guiControlPanel::drawButton(const ofRectangle& button, bool down, const std::string& label) {
    ofPushStyle();
    ofFill();
    // A held button shows the foreground's selected colour until mouseReleased clears its flag.
    glColor4fv(down ? foregroundColor.getSelectedColorF() : foregroundColor.getColorF());
    ofRect(button.x, button.y, button.width, button.height);
    ofSetColor(255, 255, 255);
    if (usingTTF) {
        panelFont.drawString(label, button.x + 3, button.y + button.height - 4);
    } else {
        ofDrawBitmapString(label, button.x + 3, button.y + button.height - 3);
    }
    ofPopStyle();
}

void guiControlPanel::drawTitle() {
    glPushMatrix();
    // Shifted 2 pixels right; renderText sets the same colour itself and skips drawing when the
    // title is hidden.
    glTranslatef(2, 0, 0);
    glColor4fv(textColor.getColorF());
    renderText();
    glPopMatrix();
}

void guiControlPanel::drawTabs() {
    for (size_t i = 0; i < panelTabs.size(); ++i) {
        const ofRectangle& tab = panelTabs[i];
        // Only the selected tab is filled; every tab gets an outline.
        if (static_cast<int>(i) == selectedPanel) {
            ofPushStyle();
            ofFill();
            glColor4fv(foregroundColor.getSelectedColorF());
            ofRect(tab.x, tab.y, tab.width, tab.height);
            ofPopStyle();
        }
        glColor4fv(outlineColor.getColorF());
        ofNoFill();
        ofRect(tab.x, tab.y, tab.width, tab.height);
    }
}

void guiControlPanel::drawSelectedPage() {
    guiTypePanel* page = selectedPage();
    if (!page) return;
    glPushMatrix();
    // The page renders relative to the panel's hit area, matching the shifted points that mouse
    // input gives it.
    glTranslatef(hitArea.x, hitArea.y, 0);
    page->render();
    glPopMatrix();
}

// ---- mouse routing ----

void guiControlPanel::mousePressed(float x, float y, int button) {
    if (hidden) return;
    bool tabTaken = false;
    // A press the title bar takes never reaches the tabs, and a tab press never reaches the page;
    // minimised, only the title bar answers.
    if (!pressTitleBar(x, y) && !minimized) tabTaken = pressTab(x, y);
    guiTypePanel* page = selectedPage();
    if (!minimized && !tabTaken && page && isInsideRect(x, y, boundingBox)) {
        // Any button other than 0 makes the press relative; the test uses the whole bounding box,
        // but the point is shifted into hit-area coordinates.
        page->checkHit(x - hitArea.x, y - hitArea.y, button != 0);
    }
    // Recorded on every press, so the first relative drag measures from the press point.
    prevMouse.set(x, y, 0);
}

// Minimise box over save over restore over the title bar, where they overlap.
bool guiControlPanel::pressTitleBar(float x, float y) {
    if (isInsideRect(x, y, minimizeButton)) {
        minimized = !minimized;
    } else if (saveRestoreActive && isInsideRect(x, y, saveButton)) {
        saveSettings();
        saveDown = true;
    } else if (saveRestoreActive && isInsideRect(x, y, restoreButton)) {
        reloadSettings();
        restoreDown = true;
    } else if (isInsideRect(x, y, topBar) && draggable) {
        dragging = true;
        // The offset from the box corner keeps the grip point under the mouse while dragging.
        dragOffset.set(x - boundingBox.x, y - boundingBox.y, 0);
    } else {
        return false;
    }
    return true;
}

bool guiControlPanel::pressTab(float x, float y) {
    for (size_t i = 0; i < panelTabs.size(); ++i) {
        if (isInsideRect(x, y, panelTabs[i])) {
            // panelTabs grows with panels, so a tab index always names a page.
            selectedPanel = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void guiControlPanel::mouseDragged(float x, float y, int button) {
    if (hidden) return;
    guiTypePanel* page = selectedPage();
    bool relative = button != 0;
    if (dragging) {
        // Clamped at 0: with a grip 30 in from the left and the mouse at x 10, the panel stays at
        // x 0.
        setPosition(std::max(0.0f, x - dragOffset.x), std::max(0.0f, y - dragOffset.y));
    } else if (!minimized && page) {
        if (relative) {
            // Relative drags pass the movement since the last event: moving from x 100 to 104
            // passes 4.
            page->updateFromMouse(x - prevMouse.x, y - prevMouse.y, false, true);
        } else {
            page->updateFromMouse(x - hitArea.x, y - hitArea.y, false, false);
        }
    }
    prevMouse.set(x, y, 0);
}

void guiControlPanel::mouseReleased() {
    if (hidden) return;
    // Every page is released, not only the selected one, so switching tabs mid-press still clears
    // state.
    for (guiTypePanel* page : panels) page->release();
    dragging = false;
    saveDown = false;
    restoreDown = false;
}

bool guiControlPanel::coversPoint(float x, float y) const {
    if (hidden) return false;
    ofRectangle frame = boundingBox;
    // Minimised, only the title bar covers points.
    if (minimized) frame.height = topBar.height;
    return isInsideRect(x, y, frame);
}

bool guiControlPanel::pressesSaveOrRestore(float x, float y) const {
    // Follows pressTitleBar's order: a point on the minimise box counts as no save or restore
    // press.
    if (hidden || !saveRestoreActive || isInsideRect(x, y, minimizeButton)) return false;
    return isInsideRect(x, y, saveButton) || isInsideRect(x, y, restoreButton);
}

// ---- unbound elements ----

namespace {
// Unbound elements are placed first, so the page measures them in the bitmap font.
template <typename Element, typename Content>
Element* placeUnbound(guiControlPanel& panel, Element* element, const std::string& name,
                      Content* content, int w, int h) {
    element->keepColumnWidth = panel.keepColumnWidth;
    element->setup(name, content, static_cast<float>(w), static_cast<float>(h));
    // Callers check hasPage(targetPanel) before this.
    panel.panels[panel.targetPanel]->addElement(element);
    panel.elements.push_back(element);
    if (panel.usingTTF) element->setFont(&panel.panelFont);
    return element;
}
}  // namespace

guiTypeDrawable* guiControlPanel::addDrawable(std::string name, ofBaseDraws* drawable, int w,
                                              int h) {
    if (!hasPage(targetPanel)) return nullptr;
    return placeUnbound(*this, new guiTypeDrawable(), name, drawable, w, h);
}

guiTypeFileLister* guiControlPanel::addFileLister(std::string name, fileListModel* model, int w,
                                                  int h) {
    if (!hasPage(targetPanel)) return nullptr;
    return placeUnbound(*this, new guiTypeFileLister(), name, model, w, h);
}

// ---- further bound elements ----

guiType2DSlider* guiControlPanel::add2DSlider(std::string name, std::string xmlName, float xValue,
                                              float yValue, float xMin, float xMax, float yMin,
                                              float yMax, bool isInt) {
    if (!hasPage(targetPanel)) return nullptr;
    guiType2DSlider* slider = new guiType2DSlider();
    slider->keepColumnWidth = keepColumnWidth;
    slider->setup(name, xValue, xMin, xMax, yValue, yMin, yMax);
    // Two values are bound under one xml name, saved as tags val_0 and val_1.
    slider->setDimensions(200, 200);
    adoptNumber(slider, xmlName, isInt, 2);
    return slider;
}

guiTypeVairableLister* guiControlPanel::addVariableLister(std::string name,
                                                          std::vector<guiWatchedVar> variables) {
    if (!hasPage(targetPanel)) return nullptr;
    guiTypeVairableLister* element = new guiTypeVairableLister();
    element->keepColumnWidth = keepColumnWidth;
    // No binding: a variable lister is neither saved nor answers the getters, but is owned and
    // placed like bound elements.
    element->setup(name, std::move(variables));
    adoptElement(element);
    return element;
}

// The inner slider is always of float type; only the element's own label follows isInt.
guiTypeButtonSlider* guiControlPanel::addButtonSlider(std::string name, std::string xmlName,
                                                      float value, float min, float max,
                                                      bool isInt) {
    if (!hasPage(targetPanel)) return nullptr;
    guiTypeButtonSlider* slider = new guiTypeButtonSlider();
    slider->keepColumnWidth = keepColumnWidth;
    // Sized by set-up itself, 210 by 15.
    slider->setup(name, 210, 15, value, min, max, false);
    adoptNumber(slider, xmlName, isInt, 1);
    return slider;
}

guiTypeCustom* guiControlPanel::addCustom(std::string name, guiCustomContent* content, int w,
                                          int h) {
    if (!hasPage(targetPanel)) return nullptr;
    return placeUnbound(*this, new guiTypeCustom(), name, content, w, h);
}

// One box every 16 pixels, whatever width and height set-up measured.
guiTypeMultiToggle* guiControlPanel::addMultiToggle(std::string name, std::string xmlName,
                                                    int defaultIndex,
                                                    std::vector<std::string> labels) {
    if (!hasPage(targetPanel)) return nullptr;
    guiTypeMultiToggle* toggle = new guiTypeMultiToggle();
    toggle->keepColumnWidth = keepColumnWidth;
    toggle->setup(name, defaultIndex, labels);
    // Example: three labels give a height of 16 * 3 + 2 = 50.
    toggle->setDimensions(180, 16 * static_cast<float>(toggle->labels.size()) + 2);
    toggle->xmlName = xmlName;
    toggle->setTypeInt();
    bindElement(toggle, xmlName, 1);
    adoptElement(toggle);
    return toggle;
}

guiTypeChartPlotter* guiControlPanel::addChartPlotter(std::string name, guiSampledVar* record,
                                                      float w, float h, int maxPoints, float min,
                                                      float max) {
    if (!hasPage(targetPanel)) return nullptr;
    guiTypeChartPlotter* element = new guiTypeChartPlotter();
    element->keepColumnWidth = keepColumnWidth;
    // No binding: the plotter's samples are not saved.
    element->setup(name, record, w, h, maxPoints, min, max);
    adoptElement(element);
    return element;
}

// Sized before its set-up, which keeps the width and brings the height down to one row.
guiTypeTextDropDown* guiControlPanel::addTextDropDown(std::string name, std::string xmlName,
                                                      int defaultIndex,
                                                      std::vector<std::string> options) {
    if (!hasPage(targetPanel)) return nullptr;
    guiTypeTextDropDown* dropDown = new guiTypeTextDropDown();
    dropDown->keepColumnWidth = keepColumnWidth;
    dropDown->setDimensions(180, 60);
    dropDown->setup(name, defaultIndex, options);
    dropDown->xmlName = xmlName;
    dropDown->setTypeInt();
    bindElement(dropDown, xmlName, 1);
    adoptElement(dropDown);
    return dropDown;
}

guiTypeLogger* guiControlPanel::addLogger(std::string name, simpleLogger* logger, int w, int h) {
    if (!hasPage(targetPanel)) return nullptr;
    // Loggers and videos are placed as unbound elements, owned and deleted by the panel like the
    // rest.
    return placeUnbound(*this, new guiTypeLogger(), name, logger, w, h);
}

guiTypeVideo* guiControlPanel::addVideo(std::string name, ofVideoPlayer* player, int w, int h) {
    if (!hasPage(targetPanel)) return nullptr;
    return placeUnbound(*this, new guiTypeVideo(), name, player, w, h);
}
