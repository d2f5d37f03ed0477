/*
 * Gives the content interface its defaulted virtual destructor, defined out of line.
 */
#include "guiCustomContent.h"

guiCustomContent::~guiCustomContent() = default;
