#pragma once

#include <string>

// One typed value of a change event. A producer sets type and only the member that matches it;
// a consumer reads only that member.
class guiEventValue {
public:
    enum { TYPE_NONE = 0, TYPE_INT = 1, TYPE_FLOAT = 2, TYPE_STRING = 3 };

    guiEventValue();

    int type;
    float floatValue;
    int intValue;
    std::string stringValue;
};
