#include "ofAppBaseWindow.h"

// Defined here so every window type shares one destructor definition.
ofAppBaseWindow::~ofAppBaseWindow() = default;
