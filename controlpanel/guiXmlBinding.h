#pragma once

#include <string>

class guiBaseObject;

// One bound parameter: the first `count` values of `element` are read, written and stored in
// the settings file under `xmlName`. The panel owns the element, not the binding.
class guiXmlBinding {
public:
    guiXmlBinding(guiBaseObject* element, const std::string& xmlName, int count);

    guiBaseObject* element;
    std::string xmlName;
    int count;
};
