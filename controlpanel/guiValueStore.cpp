#include "guiValueStore.h"

#include <algorithm>
#include <cmath>

namespace {
// Truncated toward zero; -0.5 gives 0, not -0, so that an int label never reads "-0".
float wholeNumberOf(float v) {
    float whole = std::trunc(v);
    return whole == 0 ? 0.0f : whole;
}

float onOffOf(float v) {
    return v != 0 ? 1.0f : 0.0f;
}

// NaN ends make no range either: every comparison with them fails.
bool spans(float min, float max) {
    float span = max - min;
    return span != 0 && !std::isnan(span);
}

float entryOf(const std::vector<float>& list, unsigned int index) {
    return index < list.size() ? list[index] : 0.0f;
}
}  // namespace

int guiValueStore::getNumValues() const {
    return static_cast<int>(values.size());
}

void guiValueStore::addValue(float v, float min, float max) {
    values.push_back(v);
    intValues.push_back(wholeNumberOf(v));
    boolValues.push_back(onOffOf(v));
    mins.push_back(min);
    maxs.push_back(max);
    fractions.push_back(0);
    onOffEntries.push_back(false);
    // A single-entry drop-down or multi-toggle has range 0..0: keep fraction 0 there instead
    // of dividing by zero.
    if (spans(min, max)) updateFraction(static_cast<unsigned int>(values.size() - 1));
}

void guiValueStore::addIntValue(int v, int min, int max) {
    addValue(static_cast<float>(v), static_cast<float>(min), static_cast<float>(max));
}

void guiValueStore::addBoolValue(bool v) {
    addValue(v ? 1.0f : 0.0f, 0, 1);
    onOffEntries.back() = true;
}

bool guiValueStore::setValue(float v, unsigned int index) {
    if (!canSet(index) || std::isnan(v)) return false;
    // Any non-zero value is on, so that box, label, event and getters all agree.
    if (isOnOff(index)) v = onOffOf(v);
    storeCopies(clampedIntoRange(v, index), index);
    updateFraction(index);
    return true;
}

bool guiValueStore::setFraction(float fraction, unsigned int index) {
    if (!canSet(index) || std::isnan(fraction)) return false;
    if (fraction < 0) {
        fraction = 0;
    } else if (fraction > 1) {
        fraction = 1;
    }
    // The far end exactly: float rounding can make min + (max - min) miss it.
    float v = fraction == 1 ? maxs[index] : mins[index] + fraction * (maxs[index] - mins[index]);
    if (isOnOff(index)) return setValue(v, index);
    fractions[index] = fraction;
    storeCopies(v, index);
    return true;
}

void guiValueStore::updateFraction(unsigned int index) {
    fractions[index] = (values[index] - mins[index]) / (maxs[index] - mins[index]);
}

float guiValueStore::getValue(unsigned int index) const {
    return entryOf(values, index);
}

float guiValueStore::getIntValue(unsigned int index) const {
    return entryOf(intValues, index);
}

float guiValueStore::getBoolValue(unsigned int index) const {
    return entryOf(boolValues, index);
}

float guiValueStore::getMin(unsigned int index) const {
    return entryOf(mins, index);
}

float guiValueStore::getMax(unsigned int index) const {
    return entryOf(maxs, index);
}

float guiValueStore::getFraction(unsigned int index) const {
    return entryOf(fractions, index);
}

bool guiValueStore::canSet(unsigned int index) const {
    return index < values.size() && spans(mins[index], maxs[index]);
}

bool guiValueStore::isOnOff(unsigned int index) const {
    return index < onOffEntries.size() && onOffEntries[index];
}

// A range may be given high to low (min 100, max 0); every value between its ends is kept.
float guiValueStore::clampedIntoRange(float v, unsigned int index) const {
    float low = std::min(mins[index], maxs[index]);
    float high = std::max(mins[index], maxs[index]);
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

void guiValueStore::storeCopies(float v, unsigned int index) {
    values[index] = v;
    intValues[index] = wholeNumberOf(v);
    boolValues[index] = onOffOf(v);
}
