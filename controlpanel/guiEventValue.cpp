/*
 * Starts untyped, with both numeric members set to zero.
 */
#include "guiEventValue.h"

guiEventValue::guiEventValue() : type(TYPE_NONE), floatValue(0), intValue(0) {}
