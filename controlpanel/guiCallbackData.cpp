/*
 * Builds the change-event payload, moving both sender names into it.
 */
#include "guiCallbackData.h"

#include <utility>

guiCallbackData::guiCallbackData() = default;

guiCallbackData::guiCallbackData(std::string senderName, std::string senderXmlName)
    : name(std::move(senderName)), xmlName(std::move(senderXmlName)) {}
