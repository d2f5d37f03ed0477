#include "guiWatchedVar.h"

#include "ofUtils.h"

#include <cmath>

namespace {
const int DEFAULT_DECIMALS = 7;
// More decimals than a float holds only pads with zeros; millions overflow the formatter.
const int MOST_DECIMALS = 40;
}  // namespace

guiWatchedVar::guiWatchedVar()
    : name("No name"), variable(nullptr), type(0), precision(DEFAULT_DECIMALS) {}

void guiWatchedVar::updateValueText() {
    if (updateNumberText()) return;
    if (variable != nullptr && type == TYPE_STRING) {
        valueText = *static_cast<const std::string*>(variable);
    }
}

bool guiWatchedVar::updateNumberText() {
    if (variable == nullptr) return false;
    if (type == TYPE_FLOAT) {
        valueText = ofToString(*static_cast<const float*>(variable), decimalsShown());
    } else if (type == TYPE_INT) {
        valueText = ofToString(*static_cast<const int*>(variable));
    } else {
        return false;
    }
    return true;
}

// The integer part of precision, held to 0 .. MOST_DECIMALS; NaN and infinities as the default.
int guiWatchedVar::decimalsShown() const {
    if (!std::isfinite(precision)) return DEFAULT_DECIMALS;
    float held = std::fmin(std::fmax(precision, 0.0f), static_cast<float>(MOST_DECIMALS));
    return static_cast<int>(held);
}
