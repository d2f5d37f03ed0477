#pragma once

#include "ofRectangle.h"

#include <string>

// One application variable watched by a panel element: where it lives, what it is and how to
// show it. The element reads the variable and never writes or owns it.
class guiWatchedVar {
public:
    enum { TYPE_INT = 1, TYPE_FLOAT = 2, TYPE_STRING = 3 };

    guiWatchedVar();

    // valueText from the variable's current value: a number, or a copy of a string. Any other
    // type, or no variable at all, leaves it as it was.
    void updateValueText();
    // The same for numbers only; false when the type is not a number or there is no variable.
    bool updateNumberText();
    // The decimals a float value is shown with.
    int decimalsShown() const;

    ofRectangle rect;
    std::string valueText;
    std::string name;
    void* variable;  // an int, a float or a std::string of the application
    int type;
    float precision;  // decimals of a float value; its integer part counts, within 0 .. 40
};
