/*
 * Tests guiValueStore, parallel vectors that keep each entry's value, its whole and on/off copies,
 * its range ends and its fraction of the range. addValue appends without clamping; setValue and
 * setFraction clamp into the range, in whichever order its ends are given, and recompute every
 * copy. Setters return false and change nothing for a bad index, a range of zero width or with a
 * NaN end, or a NaN argument. Getters answer 0 for an index past the end.
 */
#include "guiValueStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// One entry's four readings, all compared as floats.
struct Entry {
    float value, whole, onOff, fraction;
};

// Checks the whole and on/off copies as floats, since that is how the cases give them.
void expectEntry(const guiValueStore& store, const Entry& expected, const char* what) {
    EXPECT_FLOAT_EQ(store.getValue(0), expected.value) << what;
    EXPECT_FLOAT_EQ(store.getIntValue(0), expected.whole) << what;
    EXPECT_FLOAT_EQ(store.getBoolValue(0), expected.onOff) << what;
    EXPECT_FLOAT_EQ(store.getFraction(0), expected.fraction) << what;
}
}  // namespace

// The whole copy truncates toward zero and the on/off copy is 1 for any nonzero value. Fraction =
// (v - min) / (max - min): for -2.7 in -10..10 that is 7.3 / 20 = 0.365.
TEST(guiValueStore, appendsWithoutClampingAndKeepsCopies) {
    struct Case {
        const char* what;
        float v, min, max;
        Entry expected;
    };
    const Case cases[] = {
        {"above range", 20, 0, 10, {20, 20, 1, 2}},
        {"zero", 0, 0, 1, {0, 0, 0, 0}},
        {"quarter", 0.25f, 0, 1, {0.25f, 0, 1, 0.25f}},
        {"negative truncates toward zero", -2.7f, -10, 10, {-2.7f, -2, 1, 0.365f}},
        {"empty range keeps fraction 0", 3, 3, 3, {3, 3, 1, 0}},
    };
    for (const Case& c : cases) {
        guiValueStore store;
        store.addValue(c.v, c.min, c.max);
        expectEntry(store, c.expected, c.what);
        EXPECT_FLOAT_EQ(store.getMin(0), c.min) << c.what;
        EXPECT_FLOAT_EQ(store.getMax(0), c.max) << c.what;
    }
}

// A bool entry gets the range 0..1, so true has fraction 1. An int entry of range 0..0 keeps
// fraction 0.
TEST(guiValueStore, intAndBoolEntriesGetTheirRanges) {
    guiValueStore store;
    store.addIntValue(7, 0, 10);
    store.addBoolValue(true);
    store.addIntValue(0, 0, 0);
    ASSERT_EQ(store.getNumValues(), 3);
    EXPECT_FLOAT_EQ(store.getIntValue(0), 7);
    EXPECT_FLOAT_EQ(store.getFraction(0), 0.7f);
    EXPECT_FLOAT_EQ(store.getFraction(1), 1);
    EXPECT_FLOAT_EQ(store.getMax(1), 1);
    EXPECT_FLOAT_EQ(store.getFraction(2), 0) << "a single-entry drop-down has range 0..0";
    // Every parallel vector grows by one per added entry.
    for (const std::vector<float>* list : {&store.intValues, &store.boolValues, &store.mins,
                                           &store.maxs, &store.fractions}) {
        EXPECT_EQ(list->size(), 3u);
    }
}

TEST(guiValueStore, setValueClampsAndRecomputesCopies) {
    struct Case {
        const char* what;
        float min, max, set;
        Entry expected;
    };
    // Clamping happens before the copies are made. For example, -0.5 in -1..1 gives fraction (-0.5
    // + 1) / 2 = 0.25 and whole value 0.
    const Case cases[] = {
        {"above max", 0, 255, 300, {255, 255, 1, 1}},
        {"below max, negative", -1, 1, -0.5f, {-0.5f, 0, 1, 0.25f}},
        {"truncates, not rounds", 0, 10, 7.9f, {7.9f, 7, 1, 0.79f}},
        {"below min", 10, 20, -3, {10, 10, 1, 0}},
        {"zero is off", -1, 1, 0, {0, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        guiValueStore store;
        store.addValue(c.min, c.min, c.max);
        EXPECT_TRUE(store.setValue(c.set, 0)) << c.what;
        expectEntry(store, c.expected, c.what);
    }
}

TEST(guiValueStore, setFractionClampsAndStoresTheFractionItself) {
    struct Case {
        float fraction;
        Entry expected;
    };
    // The fraction is clamped to 0..1 and stored itself; the value is derived from it. 0.25 of
    // 10..20 gives 12.5, whole 12.
    const Case cases[] = {
        {1.5f, {20, 20, 1, 1}},
        {-1, {10, 10, 1, 0}},
        {0.25f, {12.5f, 12, 1, 0.25f}},
    };
    for (const Case& c : cases) {
        guiValueStore store;
        store.addValue(15, 10, 20);
        EXPECT_TRUE(store.setFraction(c.fraction, 0)) << c.fraction;
        expectEntry(store, c.expected, "fraction");
    }
}

TEST(guiValueStore, appendedValueOutsideItsRangeIsClampedOnlyWhenSetAgain) {
    guiValueStore store;
    // Appending 20 to 0..10 keeps 20; only a later set pulls it to 10.
    store.addValue(20, 0, 10);
    EXPECT_TRUE(store.setValue(20, 0));
    expectEntry(store, {10, 10, 1, 1}, "set again");
}

TEST(guiValueStore, refusesBadIndexesAndEmptyRangesWithoutChange) {
    guiValueStore empty;
    // An empty store answers 0 from every getter.
    for (unsigned int index : {0u, 1u}) {
        EXPECT_EQ(empty.getValue(index) + empty.getIntValue(index) + empty.getBoolValue(index) +
                      empty.getMin(index) + empty.getMax(index) + empty.getFraction(index),
                  0);
    }

    guiValueStore store;
    store.addValue(4, 0, 10);
    store.addValue(5, 5, 5);
    // The largest unsigned index. Index 1 is the 5..5 entry, refused for its empty range.
    const unsigned int minusOne = static_cast<unsigned int>(-1);
    for (unsigned int index : {2u, minusOne, 1u}) {
        EXPECT_FALSE(store.setValue(1, index)) << index;
        EXPECT_FALSE(store.setFraction(0.5f, index)) << index;
    }
    EXPECT_FLOAT_EQ(store.getValue(1), 5);
    EXPECT_FLOAT_EQ(store.getFraction(1), 0);
    EXPECT_FLOAT_EQ(store.getValue(0), 4);
    EXPECT_EQ(store.getValue(2), 0);
    EXPECT_EQ(store.getFraction(minusOne), 0);
}

TEST(guiValueStore, clampsIntoARangeGivenEitherWayRound) {
    struct Case {
        const char* what;
        float min, max, set;
        Entry expected;
    };
    // With ends 100..0, fraction = (v - 100) / (0 - 100). 70 gives 0.3, and -5 clamps to 0 with
    // fraction 1. With ends 1..-1, -0.5 gives (-1.5) / (-2) = 0.75.
    const Case cases[] = {
        {"high to low, inside", 100, 0, 70, {70, 70, 1, 0.3f}},
        {"high to low, above both ends", 100, 0, 150, {100, 100, 1, 0}},
        {"high to low, below both ends", 100, 0, -5, {0, 0, 0, 1}},
        {"high to low, negative", 1, -1, -0.5f, {-0.5f, 0, 1, 0.75f}},
        {"low to high, inside", 0, 100, 70, {70, 70, 1, 0.7f}},
    };
    for (const Case& c : cases) {
        guiValueStore store;
        store.addValue(c.min, c.min, c.max);
        EXPECT_TRUE(store.setValue(c.set, 0)) << c.what;
        expectEntry(store, c.expected, c.what);
    }

    guiValueStore reversed;
    reversed.addValue(100, 100, 0);
    EXPECT_TRUE(reversed.setFraction(0.3f, 0));
    expectEntry(reversed, {70, 70, 1, 0.3f}, "fraction of a range high to low");
}

TEST(guiValueStore, refusesNaNWithoutChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    guiValueStore store;
    store.addValue(4, 0, 10);
    store.addBoolValue(true);
    // A range with a NaN end, which the setters treat as no range at all.
    store.addValue(1, 0, nan);
    for (unsigned int index : {0u, 1u}) {
        EXPECT_FALSE(store.setValue(nan, index)) << index;
        EXPECT_FALSE(store.setFraction(nan, index)) << index;
    }
    expectEntry(store, {4, 4, 1, 0.4f}, "NaN set or fraction");
    EXPECT_FLOAT_EQ(store.getValue(1), 1);
    EXPECT_FALSE(store.setValue(1, 2)) << "a range with a NaN end is no range";
    EXPECT_FALSE(store.setFraction(0.5f, 2));
    EXPECT_FLOAT_EQ(store.getFraction(2), 0);
}

TEST(guiValueStore, anOnOffEntryHoldsExactlyZeroOrOne) {
    struct Case {
        const char* what;
        bool byFraction;
        float set, expected;
    };
    const Case cases[] = {
        {"a fraction of one", false, 0.7f, 1},
        {"a tiny value", false, 1e-30f, 1},
        {"a negative value", false, -1, 1},
        {"beyond one", false, 12.5f, 1},
        {"zero", false, 0, 0},
        {"negative zero", false, -0.0f, 0},
        {"a fraction of the range", true, 0.3f, 1},
        {"fraction zero", true, 0, 0},
    };
    for (const Case& c : cases) {
        guiValueStore store;
        // Starts from the opposite state so every case shows a change.
        store.addBoolValue(!c.expected);
        EXPECT_TRUE(c.byFraction ? store.setFraction(c.set, 0) : store.setValue(c.set, 0))
            << c.what;
        // All four readings of an on/off entry are exactly 0 or 1. Negative zero counts as off.
        expectEntry(store, {c.expected, c.expected, c.expected, c.expected}, c.what);
    }
}
