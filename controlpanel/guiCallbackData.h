#pragma once

#include "guiEventValue.h"

#include <string>
#include <vector>

// The payload of every change event: who fired it and the values it reports, in the order its
// notify added them. A value type: copies own their strings and values.
class guiCallbackData {
public:
    guiCallbackData();
    guiCallbackData(std::string senderName, std::string senderXmlName);

    std::string name;
    std::string xmlName;
    std::vector<guiEventValue> values;
};
