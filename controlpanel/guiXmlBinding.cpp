/*
 * Holds one element pointer, its settings name and value count.
 */
#include "guiXmlBinding.h"

guiXmlBinding::guiXmlBinding(guiBaseObject* element, const std::string& xmlName, int count)
    : element(element), xmlName(xmlName), count(count) {}
