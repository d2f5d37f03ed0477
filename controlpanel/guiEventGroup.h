#pragma once

#include "guiCallbackData.h"
#include "ofEvent.h"

#include <string>
#include <vector>

// A named event that re-fires the changes of the elements whose xml names it lists.
class guiEventGroup {
public:
    // Fires `event` once for every entry of `names` equal to the change's xml name.
    void forward(guiCallbackData& data, void* sender);

    std::vector<std::string> names;
    std::string groupName;
    ofEvent<guiCallbackData> event;
};
