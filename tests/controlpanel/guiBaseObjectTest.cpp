/*
 * Tests guiBaseObject's class-wide colour scheme, label text and decimals, layout, hit testing and
 * how it passes the press to children, release, xml-name derivation, notify and setValue. mouseSpy
 * overrides the two virtual mouse paths to record the arguments the base hands them. expectColour
 * compares a normalised RGBA float array with components given in 0–255.
 */
#include "changeRecorder.h"
#include "guiBaseObject.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {
// Records what the base hands to the overridable mouse and release paths.
struct mouseSpy : guiBaseObject {
    // Records the call instead of moving a value, so a test sees exactly what the base's checkHit
    // passed on.
    void updateFromMouse(float x, float y, bool firstHit, bool relative) override {
        calls.push_back({x, y, firstHit, relative});
    }
    bool checkHit(float x, float y, bool relative) override {
        hits.push_back({x, y, false, relative});
        // The base's checkHit still runs, so a child's state changes as a real element's would;
        // answer replaces the base's result.
        guiBaseObject::checkHit(x, y, relative);
        return answer;
    }
    struct Call {
        float x, y;
        bool firstHit, relative;
    };
    std::vector<Call> calls;
    std::vector<Call> hits;
    bool answer = false;
};

void expectColour(const float* actual, int r, int g, int b, int a) {
    // Colours are held as floats in 0..1, so 180 is compared as 180/255.
    const float expected[4] = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "component " << i;
}
}  // namespace

TEST(guiBaseObject, startsWithTheClassWideSchemeAndOwnsItsCopies) {
    guiBaseObject first;
    guiBaseObject second;
    expectColour(first.foregroundColor.getNormalColorF(), 180, 180, 180, 255);
    expectColour(first.foregroundColor.getSelectedColorF(), 100, 140, 220, 255);
    expectColour(first.backgroundColor.getNormalColorF(), 12, 12, 12, 200);
    expectColour(first.outlineColor.getNormalColorF(), 255, 255, 255, 180);
    expectColour(first.outlineColor.getSelectedColorF(), 255, 255, 255, 255);
    expectColour(first.textColor.getSelectedColorF(), 255, 255, 255, 255);
    for (const guiStateColor* color :
         {&first.foregroundColor, &first.backgroundColor, &first.outlineColor, &first.textColor}) {
        // Each of the four colours has a selected variant and none has a disabled one.
        EXPECT_TRUE(color->hasSelected);
        EXPECT_FALSE(color->hasDisabled);
    }

    // Changing one element's colour must leave other elements, the class default and later
    // elements alone, so each element holds its own copy.
    first.setForegroundColor(1, 2, 3, 4);
    expectColour(second.foregroundColor.getColorF(), 180, 180, 180, 255);
    expectColour(guiBaseObject::defaultForegroundColor.getColorF(), 180, 180, 180, 255);
    guiBaseObject third;
    expectColour(third.foregroundColor.getColorF(), 180, 180, 180, 255);
}

TEST(guiBaseObject, laterElementsCopyTheSchemeAsChangedWithoutRefillingIt) {
    guiBaseObject first;
    // The class-wide default is saved and restored at the end, because a change to it would carry
    // into later tests in the same process.
    const guiStateColor scheme = guiBaseObject::defaultOutlineColor;
    guiBaseObject::defaultOutlineColor.setNormalColor(0, 255, 0, 255);
    guiBaseObject later;
    expectColour(later.outlineColor.getColorF(), 0, 255, 0, 255);
    expectColour(guiBaseObject::defaultOutlineColor.getColorF(), 0, 255, 0, 255);
    guiBaseObject::defaultOutlineColor = scheme;
}

TEST(guiBaseObject, labelPrintsValuesByTypeWithDecimalsFromTheRange) {
    struct Case {
        int dataType;
        float min, max, v;
        const char* label;
        int decimals;
    };
    // Type 0 is a float whose decimals come from the range: 0..1 gives 2, 0..0.5 gives 3, 0..100
    // gives 1, and the zero-width 3..3 gives 6. The reversed range 10..0 gives 1, the same as
    // 0..10. Type 1 prints the value without its fraction (7.9 gives 7, -0.5 gives 0), type 2
    // prints 1 for 0.3 and 0 for 0, and type 5 prints the name alone. Types 1, 2 and 5 report 2
    // decimals.
    const Case cases[] = {
        {0, 0, 1, 0.5f, "x 0.50", 2},
        {0, 0, 0.5f, 0.25f, "x 0.250", 3},
        {0, 0, 100, 50, "x 50.0", 1},
        {0, 0, 10, 5, "x 5.0", 1},
        {0, 0, 0.09f, 0.05f, "x 0.0500", 4},
        {0, 0, 0.005f, 0, "x 0.00000", 5},
        {0, 3, 3, 3, "x 3.000000", 6},
        // The bounds are compared in double: 0.1f and 0.001f lie just above, 0.01f just below.
        {0, 0, 0.1f, 0, "x 0.000", 3},
        {0, 0, 0.01f, 0, "x 0.00000", 5},
        {0, 0, 0.001f, 0, "x 0.00000", 5},
        {0, 10, 0, 5, "x 5.0", 1},
        {1, 0, 10, 7.9f, "x 7", 2},
        {1, -1, 1, -0.5f, "x 0", 2},
        {2, 0, 1, 0.3f, "x 1", 2},
        {2, 0, 1, 0, "x 0", 2},
        {5, 0, 1, 0.3f, "x", 2},
    };
    for (const Case& c : cases) {
        guiBaseObject element;
        element.name = "x";
        element.dataType = c.dataType;
        element.value.addValue(c.v, c.min, c.max);
        element.updateText();
        // Both the stored label and the renderer's text must match.
        EXPECT_EQ(element.labelString, c.label);
        EXPECT_EQ(element.textRenderer.text, c.label);
        EXPECT_EQ(element.numDecimals, c.decimals) << c.label;
    }
}

TEST(guiBaseObject, labelOfSeveralValuesUsesTheFirstRangeAndOfNoValuesIsTheName) {
    guiBaseObject element;
    element.name = "pair";
    element.value.addValue(0.5f, 0, 1);
    element.value.addValue(500, 0, 1000);
    element.updateText();
    // Both values use the two decimals that come from the first range, 0..1, so 500 prints as
    // 500.00.
    EXPECT_EQ(element.labelString, "pair 0.50 500.00");

    guiBaseObject empty;
    empty.name = "page";
    empty.numDecimals = 4;
    empty.updateText();
    EXPECT_EQ(empty.labelString, "page");
    // With no values the label is the bare name, and numDecimals keeps the value it had.
    EXPECT_EQ(empty.numDecimals, 4);
}

TEST(guiBaseObject, layoutPutsTheHitAreaBelowTheLabelOnlyWhenItIsShown) {
    guiBaseObject element;
    element.setPosition(20, 30);
    element.setDimensions(180, 10);
    element.name = "two\nlines";
    element.updateText();
    // The two-line label takes 26 and the gap below it 5, so the hit area starts at 30+26+5 = 61
    // and the height is 26+10+5 = 41.
    EXPECT_FLOAT_EQ(element.hitArea.y, 30 + 26 + 5);
    EXPECT_FLOAT_EQ(element.getHeight(), 26 + 10 + 5);
    EXPECT_FLOAT_EQ(element.getWidth(), 180) << "a long label does not widen the box";

    element.setShowText(false);
    element.updateText();
    EXPECT_FLOAT_EQ(element.hitArea.y, 30);
    // Hiding the text moves the hit area up to the element's position, while the height stays 41.
    EXPECT_FLOAT_EQ(element.getHeight(), 41) << "the box keeps its height";
}

TEST(guiBaseObject, pressCountsEveryEdgeOfTheHitArea) {
    struct Case {
        float x, y;
        bool hit;
    };
    // The hit area spans 10..190 across and 20..30 down with every edge included; points 0.01 past
    // any edge miss.
    const Case cases[] = {
        {10, 20, true}, {190, 30, true}, {100, 25, true},
        {190.01f, 30, false}, {100, 30.01f, false}, {9.99f, 25, false}, {100, 19.99f, false},
    };
    for (const Case& c : cases) {
        mouseSpy element;
        element.setPosition(10, 20);
        element.setDimensions(180, 10);
        // The qualified call runs the base's checkHit and not mouseSpy's override, so hits stays
        // empty.
        EXPECT_EQ(element.guiBaseObject::checkHit(c.x, c.y, false), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(element.state, c.hit ? 1 : 0);
        EXPECT_EQ(element.calls.size(), c.hit ? 1u : 0u);
        // A hit sets the state and the colour state to 1 and calls updateFromMouse once; a miss
        // changes neither.
        EXPECT_EQ(element.foregroundColor.state, c.hit ? 1 : 0);
    }
}

TEST(guiBaseObject, pressSelectsAndPassesItselfOnAsFirstHit) {
    mouseSpy element;
    element.setDimensions(50, 50);
    // With the element at 0,0 the relative point reaches updateFromMouse unchanged, flagged as a
    // first hit.
    ASSERT_TRUE(element.guiBaseObject::checkHit(5, 6, true));
    ASSERT_EQ(element.calls.size(), 1u);
    EXPECT_FLOAT_EQ(element.calls[0].x, 5);
    EXPECT_FLOAT_EQ(element.calls[0].y, 6);
    EXPECT_TRUE(element.calls[0].firstHit);
    EXPECT_TRUE(element.calls[0].relative);
    for (const guiStateColor* color : {&element.foregroundColor, &element.backgroundColor,
                                       &element.outlineColor, &element.textColor}) {
        EXPECT_EQ(color->state, 1);
    }
}

TEST(guiBaseObject, readOnlyElementRefusesThePress) {
    mouseSpy element;
    element.setDimensions(50, 50);
    element.readOnly = true;
    // A read-only element refuses the press: no updateFromMouse call, and the colours stay in
    // their normal state.
    EXPECT_FALSE(element.guiBaseObject::checkHit(5, 5, false));
    EXPECT_EQ(element.state, 0);
    EXPECT_TRUE(element.calls.empty());
    EXPECT_EQ(element.textColor.state, 0);
}

TEST(guiBaseObject, everyChildIsOfferedThePressRelativeToTheHitAreaAndReleased) {
    guiBaseObject parent;
    parent.setPosition(100, 200);
    parent.setDimensions(50, 50);
    mouseSpy first, second;
    first.answer = true;
    first.setDimensions(100, 100);
    parent.children = {&first, &second};

    // The parent's hit area starts at 100,200, so 110,230 is offered to each child as 10,30. Both
    // children are offered the press even though first answers true.
    EXPECT_TRUE(parent.checkHit(110, 230, false));
    for (mouseSpy* child : {&first, &second}) {
        ASSERT_EQ(child->hits.size(), 1u);
        EXPECT_FLOAT_EQ(child->hits[0].x, 10);
        EXPECT_FLOAT_EQ(child->hits[0].y, 30);
    }
    EXPECT_EQ(first.state, 1);

    // release clears the state of the parent and its children, along with their colours.
    parent.release();
    EXPECT_EQ(parent.state, 0);
    EXPECT_EQ(first.state, 0);
    EXPECT_EQ(first.outlineColor.state, 0);
    EXPECT_EQ(parent.textColor.state, 0);
}

TEST(guiBaseObject, derivesTheXmlNameFromTheDisplayName) {
    struct Case {
        const char* name;
        const char* xmlName;
    };
    // Letters become upper case and each space becomes an underscore; other characters, tab
    // included, are kept.
    const Case cases[] = {
        {"image lister", "IMAGE_LISTER"},
        {"a  b", "A__B"},
        {"x-1.5 y\t", "X-1.5_Y\t"},
        {"", ""},
    };
    for (const Case& c : cases) {
        guiBaseObject element;
        element.name = c.name;
        element.deriveXmlName();
        EXPECT_EQ(element.xmlName, c.xmlName);
    }
}

TEST(guiBaseObject, notifyReportsValueZeroAsOneFloat) {
    guiBaseObject empty;
    empty.name = "Base Texture";
    changeRecorder emptyChanges(empty);
    empty.notify();
    ASSERT_EQ(emptyChanges.changes.size(), 1u);
    const guiCallbackData& data = emptyChanges.changes[0];
    EXPECT_EQ(data.name, "Base Texture");
    // notify does not derive an xmlName from the name, so it reports an empty one.
    EXPECT_EQ(data.xmlName, "");
    ASSERT_EQ(data.values.size(), 1u);
    // With no values, notify still sends one entry, of type 2, holding zeros and an empty string.
    EXPECT_EQ(data.values[0].type, 2);
    EXPECT_EQ(data.values[0].floatValue, 0);
    EXPECT_EQ(data.values[0].intValue, 0);
    EXPECT_EQ(data.values[0].stringValue, "");

    guiBaseObject element;
    element.setXmlName("PIXEL");
    element.value.addValue(12.5f, 0, 20);
    changeRecorder changes(element);
    element.notify();
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_EQ(changes.changes[0].xmlName, "PIXEL");
    EXPECT_EQ(changes.floatsReported(), std::vector<float>{12.5f});
}

TEST(guiBaseObject, setValueClampsAndRefusesANegativeIndexWithoutAnEvent) {
    guiBaseObject element;
    element.value.addValue(1, 0, 10);
    changeRecorder changes(element);
    // 15 is clamped to the maximum of 10 and the call answers true, yet no change event fires.
    EXPECT_TRUE(element.setValue(15, 0));
    EXPECT_FLOAT_EQ(element.value.getValue(0), 10);
    // -1, and 1 where only index 0 exists, both answer false and leave the value alone.
    EXPECT_FALSE(element.setValue(3, -1));
    EXPECT_FALSE(element.setValue(3, 1));
    EXPECT_FLOAT_EQ(element.value.getValue(0), 10);
    EXPECT_TRUE(changes.changes.empty());
}

// The panel deletes its pages and elements through pointers to the base.
static_assert(std::has_virtual_destructor<guiBaseObject>::value, "deleted through the base");
