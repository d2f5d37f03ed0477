#pragma once

#include <vector>

// All values of one element in six parallel lists of equal length: entry i of each list
// describes value i. Entries are only appended. Indexes are unsigned so that a negative index
// from a caller is simply out of range.
class guiValueStore {
public:
    int getNumValues() const;

    // Appends without clamping; a value outside its range gets a fraction outside 0..1.
    void addValue(float v, float min, float max);
    void addIntValue(int v, int min, int max);
    // An on/off entry: whatever it is set to later, it holds exactly 0 or 1.
    void addBoolValue(bool v);

    // Both setters clamp into the range, whichever way round its ends were given, and return
    // false, changing nothing, for an index out of range, an entry whose min equals its max,
    // or NaN.
    bool setValue(float v, unsigned int index);
    bool setFraction(float fraction, unsigned int index);
    // The caller guarantees a valid index and a non-empty range.
    void updateFraction(unsigned int index);

    // 0 for an index out of range.
    float getValue(unsigned int index) const;
    float getIntValue(unsigned int index) const;
    float getBoolValue(unsigned int index) const;
    float getMin(unsigned int index) const;
    float getMax(unsigned int index) const;
    float getFraction(unsigned int index) const;

    std::vector<float> values;
    std::vector<float> intValues;
    std::vector<float> boolValues;
    std::vector<float> mins;
    std::vector<float> maxs;
    std::vector<float> fractions;

private:
    bool canSet(unsigned int index) const;
    bool isOnOff(unsigned int index) const;
    float clampedIntoRange(float v, unsigned int index) const;
    void storeCopies(float v, unsigned int index);

    // Parallel to values for the entries appended so far by addBoolValue.
    std::vector<bool> onOffEntries;
};
