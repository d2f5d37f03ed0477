#include "guiValueStore.h"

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
    // A single-entry drop-down or multi-toggle has range 0..0: keep fraction 0 there instead
    // of dividing by zero.
    if (max != min) updateFraction(static_cast<unsigned int>(values.size() - 1));
}

void guiValueStore::addIntValue(int v, int min, int max) {
    addValue(static_cast<float>(v), static_cast<float>(min), static_cast<float>(max));
}

void guiValueStore::addBoolValue(bool v) {
    addValue(v ? 1.0f : 0.0f, 0, 1);
}

bool guiValueStore::setValue(float v, unsigned int index) {
    if (!canSet(index)) return false;
    if (v < mins[index]) {
        v = mins[index];
    } else if (v > maxs[index]) {
        v = maxs[index];
    }
    storeCopies(v, index);
    updateFraction(index);
    return true;
}

bool guiValueStore::setFraction(float fraction, unsigned int index) {
    if (!canSet(index)) return false;
    if (fraction < 0) {
        fraction = 0;
    } else if (fraction > 1) {
        fraction = 1;
    }
    fractions[index] = fraction;
    storeCopies(mins[index] + fraction * (maxs[index] - mins[index]), index);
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
    return index < values.size() && maxs[index] - mins[index] != 0;
}

void guiValueStore::storeCopies(float v, unsigned int index) {
    values[index] = v;
    intValues[index] = wholeNumberOf(v);
    boolValues[index] = onOffOf(v);
}
