#include "guiWatchedVar.h"

#include "ofUtils.h"

guiWatchedVar::guiWatchedVar() : name("No name"), variable(nullptr), type(0), precision(7) {}

void guiWatchedVar::updateValueText() {
    if (updateNumberText()) return;
    if (variable != nullptr && type == TYPE_STRING) {
        valueText = *static_cast<const std::string*>(variable);
    }
}

bool guiWatchedVar::updateNumberText() {
    if (variable == nullptr) return false;
    if (type == TYPE_FLOAT) {
        valueText = ofToString(*static_cast<const float*>(variable), static_cast<int>(precision));
    } else if (type == TYPE_INT) {
        valueText = ofToString(*static_cast<const int*>(variable));
    } else {
        return false;
    }
    return true;
}
