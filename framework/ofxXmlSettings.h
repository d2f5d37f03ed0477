#pragma once

#include <tinyxml.h>

#include <string>

// A settings document kept in memory and read from and written to an XML file.
// Values are addressed by tag paths: "PIXEL:val_0" is the element val_0 inside the element
// PIXEL at the top level; each step takes the first element of its name. File names are
// resolved with ofToDataPath.
class ofxXmlSettings {
public:
    ofxXmlSettings();

    // False when the file cannot be opened (the document is then left as it was), or when it
    // could be opened but not parsed (the document then holds what was read before the fault;
    // nothing when its elements nest too deep to parse).
    bool loadFile(const std::string& fileName);
    // Writes the whole document through a temporary file in the same folder renamed over the
    // old file, so a failed save leaves the old file as it was. A link is written through; a
    // file this process may not write is not replaced. False when nothing was saved.
    bool saveFile(const std::string& fileName);

    // The text of the element at the path read as a number (strtod), or defaultValue when the
    // element is missing or its first child is not text. `which` picks among same-named last
    // elements.
    double getValue(const std::string& tag, double defaultValue, int which = 0);
    // Makes "%f" of the value the only content of the element at the path; missing elements on
    // the path are appended to their parent.
    void setValue(const std::string& tag, double value, int which = 0);
    // Appends a new top-level element with the text, even when elements of that name exist.
    void addValue(const std::string& tag, const std::string& text);
    // Empties the document.
    void clear();

private:
    TiXmlElement* findElement(const std::string& tag, int which);
    TiXmlElement* findOrCreateElement(const std::string& tag, int which);

    TiXmlDocument document;
};
