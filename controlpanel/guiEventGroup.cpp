/*
 * Re-fires a change on the group's event once per matching listed name.
 */
#include "guiEventGroup.h"

void guiEventGroup::forward(guiCallbackData& data, void* sender) {
    for (const std::string& name : names) {
        if (name == data.xmlName) ofNotifyEvent(event, data, sender);
    }
}
