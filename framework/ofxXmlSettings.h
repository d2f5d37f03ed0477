#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>

// A settings document kept in memory and read from and written to an XML file.
// Values are addressed by tag paths: "PIXEL:val_0" is the element val_0 inside the element
// PIXEL at the top level; each step takes the first element of its name. File names are
// resolved with ofToDataPath.
class ofxXmlSettings {
public:
    ofxXmlSettings();

    // What the last loadFile found besides a file it read or no file at all.
    enum fileFault {
        noFault,
        refused,  // no regular file after links, or over largestFile: neither read nor opened
        damaged,  // more than white space that could not be parsed
    };
    // A settings or log file is a few hundred bytes; anything this large is not one.
    static const size_t largestFile = 64 * 1024 * 1024;

    // False when the file cannot be opened or is refused (the document is then left as it
    // was), when it holds nothing but white space, or when it could be opened but not parsed
    // (the document then holds what was read before the fault; nothing when its elements nest
    // too deep). A file is damaged when it has a fault, a zero byte, or text outside any element.
    bool loadFile(const std::string& fileName);
    fileFault lastFileFault() const;
    // Writes the whole document through a temporary file in the same folder, which is read
    // back and only then renamed over the old file: a failed save, or one that would not load
    // again, leaves the old file as it was. A link is written through to its last target,
    // which is made in its own folder when it does not exist; the link stays. Anything else
    // that is no regular file, a loop of links, and a file this process may not write, is not
    // replaced. False when nothing was saved.
    bool saveFile(const std::string& fileName);

    // The text of the element at the path read as a number (strtod), or defaultValue when the
    // element is missing or its first child is not text or only white space. `which` picks
    // among same-named last elements.
    double getValue(const std::string& tag, double defaultValue, int which = 0);
    // Makes "%f" of the value the only content of the element at the path; missing elements on
    // the path are appended to their parent. Does nothing for a path that is not a valid tag.
    void setValue(const std::string& tag, double value, int which = 0);
    // Appends a new top-level element with the text, even when elements of that name exist.
    // Does nothing for a name that is not a valid tag.
    void addValue(const std::string& tag, const std::string& text);
    // Empties the document.
    void clear();

    // Whether every step of the tag path is a name an XML element can have.
    static bool isValidTag(const std::string& tag);

private:
    pugi::xml_node findElement(const std::string& tag, int which);
    pugi::xml_node findOrCreateElement(const std::string& tag, int which);

    pugi::xml_document document;
    fileFault fault = noFault;
};
