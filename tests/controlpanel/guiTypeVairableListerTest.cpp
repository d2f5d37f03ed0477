/*
 * Tests guiWatchedVar, which turns a watched variable into text by its type and precision. Also
 * tests guiTypeVairableLister, which shows such records as a table of name and value rows under
 * its label. The watch helper builds the records. guiTypeVairableListerTest adds listers through a
 * prepared guiControlPanel and checks the copied list and what each update computes: the text, row
 * heights, column widths and text offsets. guiTypeVairableListerDrawing renders a lister on its
 * own into an ofHeadlessContext and finds its texts, separators and frame by pixel.
 */
#include "bitmapTextSearch.h"
#include "guiTypeVairableLister.h"
#include "ofHeadlessContext.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {
// From fonts-dejavu-core.
const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Expected widths below are character counts times this, plus 5 pixels of padding.
const float bitmapCharWidth = 7.995f;  // of the bitmap font

// Defaults match a fresh record's, as DefaultRecordWatchesNothing checks.
guiWatchedVar watch(void* variable, int type, std::string name = "No name", float precision = 7) {
    guiWatchedVar watched;
    watched.variable = variable;
    watched.type = type;
    watched.name = std::move(name);
    watched.precision = precision;
    return watched;
}

TEST(guiWatchedVarTest, DefaultRecordWatchesNothing) {
    guiWatchedVar watched;
    EXPECT_EQ(watched.name, "No name");
    EXPECT_EQ(watched.variable, nullptr);
    EXPECT_EQ(watched.type, 0);
    EXPECT_FLOAT_EQ(watched.precision, 7);
    EXPECT_EQ(watched.valueText, "");
    // With no variable and type 0 the text stays empty.
    watched.updateValueText();
    EXPECT_EQ(watched.valueText, "");
}

TEST(guiWatchedVarTest, ValueTextFollowsTheType) {
    float half = 0.5f, negative = -2.25f;
    int answer = 42;
    std::string text = "abc", empty;
    struct Case {
        void* variable;
        int type;
        // Used for type 2 only: 2.9 counts as 2, 7e6 and 3e9 give 40 decimals, -1 and -3e9 give 0,
        // and NaN or either infinity gives 7.
        float precision;
        std::string expected;
    } cases[] = {
        {&half, 2, 2, "0.50"},
        {&half, 2, 7, "0.5000000"},
        {&half, 2, 2.9f, "0.50"},  // the integer part of the precision
        {&half, 2, 0, "0"},
        {&negative, 2, 1, "-2.2"},
        // Held to 0 .. 40 decimals; what is not a number gives the default 7.
        {&half, 2, 40, "0.5" + std::string(39, '0')},
        {&half, 2, 7e6f, "0.5" + std::string(39, '0')},
        {&half, 2, 3e9f, "0.5" + std::string(39, '0')},
        {&half, 2, -1, "0"},
        {&half, 2, -3e9f, "0"},
        {&half, 2, std::numeric_limits<float>::quiet_NaN(), "0.5000000"},
        {&half, 2, std::numeric_limits<float>::infinity(), "0.5000000"},
        {&half, 2, -std::numeric_limits<float>::infinity(), "0.5000000"},
        {&answer, 1, 2, "42"},     // an int shows no decimals
        {&text, 3, 7, "abc"},
        {&empty, 3, 7, ""},
        {&answer, 0, 7, "old"},    // an unknown type leaves the text
        {&answer, 4, 7, "old"},
        {nullptr, 1, 7, "old"},    // so does a missing variable, which is never read
        {nullptr, 2, 7, "old"},
        {nullptr, 3, 7, "old"},
    };
    // Each case starts from the text 'old', so a case expecting 'old' shows the text was left
    // untouched.
    for (const Case& c : cases) {
        guiWatchedVar watched = watch(c.variable, c.type, "v", c.precision);
        watched.valueText = "old";
        watched.updateValueText();
        EXPECT_EQ(watched.valueText, c.expected) << c.type << " " << c.precision;
    }
}

class guiTypeVairableListerTest : public testing::Test {
protected:
    // Class-wide panel values are reset before the panel is built, so each test starts from the
    // same ones.
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
    }
    guiTypeVairableLister* add(std::vector<guiWatchedVar> variables) {
        // Always goes to the fixture's panel and its current target page; 'watched' becomes the
        // label.
        return panel.addVariableLister("watched", std::move(variables));
    }

    ofHeadlessContext gl{300, 300};
    guiControlPanel panel;
    // Watched by address; tests change them after adding to see that updates follow.
    float speed = 1.5f;
    int steps = 7;
    std::string phase = "idle";
};

TEST_F(guiTypeVairableListerTest, AddPlacesAnUnboundListerWithACopyOfTheList) {
    guiTypeVairableLister* lister =
        add({watch(&speed, 2, "speed", 1), watch(&steps, 1, "steps"), watch(&phase, 3, "phase")});
    ASSERT_NE(lister, nullptr);
    EXPECT_EQ(lister->name, "watched");
    EXPECT_EQ(lister->labelString, "watched");
    // A placeholder xml name with no binding, so the panel has no value under it.
    EXPECT_EQ(lister->xmlName, "NONE_NOT_NEEDED");
    ASSERT_EQ(lister->variables.size(), 3u);
    EXPECT_EQ(lister->variables[2].name, "phase");
    EXPECT_EQ(lister->variables[0].valueText, "1.5");  // the page measured it
    EXPECT_FLOAT_EQ(lister->boundingBox.x, 20);         // the page's first column
    EXPECT_FLOAT_EQ(lister->boundingBox.width, 180);
    // Three rows of 16 give 48; the 13-pixel label and 5-pixel gap sit above.
    EXPECT_FLOAT_EQ(lister->hitArea.height, 48);
    EXPECT_FLOAT_EQ(lister->boundingBox.height, 13 + 5 + 48);
    EXPECT_EQ(panel.elements.back(), lister);
    EXPECT_EQ(panel.panels[0]->children, std::vector<guiBaseObject*>{lister});
    EXPECT_TRUE(panel.xmlBindings.empty());

    LogCapture log;
    EXPECT_EQ(panel.getFloatValue("NONE_NOT_NEEDED", 0), 0);
    EXPECT_NE(log.text().find("NONE_NOT_NEEDED doesn't exist"), std::string::npos);
}

TEST_F(guiTypeVairableListerTest, EveryUpdateReadsTheVariablesButNotTheApplicationsList) {
    std::vector<guiWatchedVar> list = {watch(&speed, 2, "speed", 1), watch(&phase, 3, "phase")};
    guiTypeVairableLister* lister = add(list);
    // The watched variables and the caller's list both change after adding.
    speed = 3.25f;
    phase = "printing";
    list[0].name = "renamed";
    list[0].precision = 4;
    list[1].type = 1;
    list.push_back(watch(&steps, 1, "steps"));

    panel.update();  // through the page
    ASSERT_EQ(lister->variables.size(), 2u);
    EXPECT_EQ(lister->variables[0].name, "speed");
    // 3.25 with precision 1 shows as 3.2. Name, precision and type come from the lister's own
    // copy, so the rename and the extra row are not seen.
    EXPECT_EQ(lister->variables[0].valueText, "3.2");
    EXPECT_EQ(lister->variables[1].valueText, "printing");
    EXPECT_EQ(lister->labelString, "watched");
}

TEST_F(guiTypeVairableListerTest, WithoutAValidTargetPageNothingIsCreated) {
    for (int target : {-1, 1}) {
        panel.targetPanel = target;
        EXPECT_EQ(add({watch(&speed, 2)}), nullptr) << target;
    }
    // A panel with no page creates nothing either.
    guiControlPanel withoutPages;
    EXPECT_EQ(withoutPages.addVariableLister("w", {}), nullptr);
    EXPECT_EQ(panel.elements.size(), 1u);  // the page alone
    EXPECT_TRUE(withoutPages.elements.empty());
}

TEST_F(guiTypeVairableListerTest, CopiesTheKeepColumnWidthFlag) {
    for (bool keep : {false, true}) {
        panel.keepColumnWidth = keep;
        // Read when the lister is added, so each one keeps the flag as it was then.
        EXPECT_EQ(add({})->keepColumnWidth, keep);
    }
}

TEST_F(guiTypeVairableListerTest, RowsAreALineAndThreePixelsHighAndAtLeastTwentyInAll) {
    struct Case {
        size_t rows;
        float height;
    } cases[] = {{0, 20}, {1, 20}, {2, 32}, {3, 48}, {10, 160}};
    for (const Case& c : cases) {
        guiTypeVairableLister* lister = add(std::vector<guiWatchedVar>(c.rows, watch(&steps, 1)));
        lister->update();
        EXPECT_FLOAT_EQ(lister->hitArea.height, c.height) << c.rows;
        // The table begins below the 13-pixel label and a 5-pixel gap.
        EXPECT_FLOAT_EQ(lister->hitArea.y, lister->boundingBox.y + 13 + 5) << c.rows;
        EXPECT_FLOAT_EQ(lister->boundingBox.height, 13 + 5 + c.height) << c.rows;
    }
}

TEST_F(guiTypeVairableListerTest, WithoutItsLabelTheTableStartsAtTheTop) {
    guiTypeVairableLister* lister = add({watch(&steps, 1)});
    // Hiding the label removes those 18 pixels.
    lister->setShowText(false);
    lister->update();
    EXPECT_FLOAT_EQ(lister->hitArea.y, lister->boundingBox.y);
}

TEST_F(guiTypeVairableListerTest, NarrowColumnsAreTwentyFivePixelsWide) {
    // Any value has its "= " before it; only an empty one stays under twenty pixels.
    guiTypeVairableLister* lister = add({watch(&steps, 0, "ab"), watch(&phase, 0, "")});
    lister->update();
    // 'ab' is 2 × 7.995, about 16 pixels of text, and the empty value's '= ' is the same, yet both
    // columns come out 25 wide; the hit area keeps its 180.
    EXPECT_FLOAT_EQ(lister->nameWidth, 25);
    EXPECT_FLOAT_EQ(lister->valueWidth, 25);
    EXPECT_FLOAT_EQ(lister->hitArea.width, 180);
}

TEST_F(guiTypeVairableListerTest, HitAreaWidensToTheWidestRowAndNeverNarrows) {
    std::string value(14, 'v');
    guiTypeVairableLister* lister =
        add({watch(&steps, 1, std::string(10, 'n')), watch(&value, 3, "short")});
    // Ten name characters give 84.95; '= ' plus 14 value characters give 16 × 7.995 + 5 = 132.92;
    // together 217.87, past the default 180.
    const float widest = (10 * bitmapCharWidth + 5) + ((2 + 14) * bitmapCharWidth + 5);
    EXPECT_FLOAT_EQ(lister->nameWidth, 10 * bitmapCharWidth + 5);
    EXPECT_FLOAT_EQ(lister->hitArea.width, widest);
    // The bounding box stays 180 though the hit area is wider.
    EXPECT_FLOAT_EQ(lister->boundingBox.width, 180);
    // The page made its column as wide as the lister was when placed.
    EXPECT_FLOAT_EQ(panel.panels[0]->columns[0].width, 180);

    // A one-character value narrows its column to 3 characters plus 5, but the hit area keeps its
    // widest.
    value = "v";
    lister->update();
    EXPECT_FLOAT_EQ(lister->valueWidth, 3 * bitmapCharWidth + 5);
    EXPECT_FLOAT_EQ(lister->hitArea.width, widest);
}

// A row whose variable is missing is never read: it keeps the text it came with.
TEST_F(guiTypeVairableListerTest, RowWithoutAVariableKeepsItsText) {
    guiWatchedVar missing = watch(nullptr, 2, "missing");
    missing.valueText = "n/a";
    guiTypeVairableLister* lister = add({missing, watch(&steps, 1, "steps")});
    panel.update();
    EXPECT_EQ(lister->variables[0].valueText, "n/a");
    EXPECT_EQ(lister->variables[1].valueText, "7");
}

TEST_F(guiTypeVairableListerTest, TextsStandFourPixelsUpWithATrueTypeFontAndTwoWithout) {
    guiTypeVairableLister* bitmap = add({watch(&steps, 1)});
    // With the bitmap font, texts sit 2 pixels above the row's bottom.
    EXPECT_FLOAT_EQ(bitmap->textOffsetY, -2);

    panel.loadFont(sans, 20);
    ASSERT_TRUE(panel.usingTTF);
    guiTypeVairableLister* withFont = add({watch(&steps, 1), watch(&speed, 2)});
    EXPECT_FLOAT_EQ(withFont->textOffsetY, -4);
    // The page measured it in the font: rows of the height of an A and three pixels.
    const float rowHeight = panel.panelFont.stringHeight("A") + 3;
    // At size 20 a row is taller than the bitmap font's 16.
    EXPECT_GT(rowHeight, 16);
    EXPECT_FLOAT_EQ(withFont->hitArea.height, 2 * rowHeight);
}

using rgb = ofHeadlessContext::rgb;
const rgb background(12, 12, 12);
const rgb outline(255, 255, 255);
const rgb ink(255, 255, 0);  // the tests' text colour: no other drawing uses it
const int spareX = 20, spareY = 250;

// Drawn at (10, 10) with the bitmap font: the table starts 18 pixels lower, at y 28.
class guiTypeVairableListerDrawing : public testing::Test {
protected:
    void setUp(std::vector<guiWatchedVar> variables) {
        gl.clear();
        lister.setup("watched", std::move(variables));
        lister.setTextColor(255, 255, 0, 255);
        lister.setPosition(10, 10);
        lister.updateText();
        lister.update();
        lister.render();
    }
    bool shows(const std::string& text, float x, float y, int extraCells = 0) {
        return showsBitmapText(gl, text, x, y, ink, spareX, spareY, extraCells);
    }

    ofHeadlessContext gl{300, 300};
    guiTypeVairableLister lister;
    float speed = 0.5f;
    int steps = 42;
    std::string phase = "abc";
};

TEST_F(guiTypeVairableListerDrawing, ThreeRowsOfSixteenPixelsWithTheirSeparatorsAndTexts) {
    setUp({watch(&speed, 2, "speed", 2), watch(&steps, 1, "steps"), watch(&phase, 3, "phase")});
    ASSERT_FLOAT_EQ(lister.hitArea.y, 28);
    ASSERT_FLOAT_EQ(lister.hitArea.height, 48);
    // Values start after the name column that update measured.
    const float valueLeft = 10 + lister.nameWidth;
    const std::vector<std::string> names = {"speed", "steps", "phase"};
    const std::vector<std::string> values = {"= 0.50", "= 42", "= abc"};
    for (int row = 0; row < 3; row++) {
        // Each text line is 2 pixels above its row's bottom: 42, 58 and 74.
        const float textLine = 28 + 16 * (row + 1) - 2;
        EXPECT_TRUE(shows(names[row], 10, textLine)) << row;
        EXPECT_TRUE(shows(values[row], valueLeft, textLine, 1)) << row;
    }
    EXPECT_FALSE(shows("= 0.5", valueLeft, 42, 1));  // the check sees a missing digit

    // Separators lie on the row boundaries 28 + 16 and 28 + 32; the last boundary, 76, is the
    // frame.
    for (int separator : {44, 60}) {
        EXPECT_TRUE(anyPixel(gl, 150, 150, separator - 1, separator, outline)) << separator;
    }
    // The middles of the three rows stay background.
    for (int inside : {36, 52, 68}) {
        EXPECT_EQ(gl.pixel(150, inside), background) << inside;
    }
    EXPECT_TRUE(anyPixel(gl, 50, 50, 75, 76, outline));  // the frame's bottom edge
    // y 79 lies below the drawing and keeps the cleared colour.
    EXPECT_EQ(gl.pixel(50, 79), rgb(200, 200, 200));
}

TEST_F(guiTypeVairableListerDrawing, OneRowHasNoSeparatorAndItsTextTwoPixelsAboveTheBottom) {
    setUp({watch(&steps, 1, "steps")});
    // One row is padded to 20, so its text line is 28 + 20 - 2 = 46.
    EXPECT_TRUE(shows("steps", 10, 46));
    for (int y = 30; y < 46; y++) EXPECT_EQ(gl.pixel(150, y), background) << y;
}

TEST_F(guiTypeVairableListerDrawing, AnUnknownTypeShowsOnlyTheEqualsSign) {
    setUp({watch(&steps, 0, "steps")});
    // Type 0 leaves the value text empty, so the cell holds only '= '.
    EXPECT_TRUE(shows("= ", 10 + lister.nameWidth, 46, 2));
}

TEST_F(guiTypeVairableListerDrawing, WithoutVariablesOnlyLabelBackgroundAndFrameAreDrawn) {
    setUp({});
    EXPECT_FLOAT_EQ(lister.hitArea.width, 180);
    EXPECT_FLOAT_EQ(lister.hitArea.height, 20);
    // The label's text line is at y 23: 10 plus the 13-pixel label height.
    EXPECT_TRUE(shows("watched", 10, 23));
    EXPECT_FALSE(anyPixel(gl, 10, 190, 28, 48, ink));
    for (int y = 30; y < 47; y += 4) EXPECT_EQ(gl.pixel(100, y), background) << y;
    // The frame's top edge at y 28 and its right edge at x 190, that is 10 + 180.
    EXPECT_TRUE(anyPixel(gl, 100, 100, 27, 28, outline));
    EXPECT_TRUE(anyPixel(gl, 189, 190, 38, 38, outline));
}

TEST_F(guiTypeVairableListerDrawing, RestoresTheStyleItFound) {
    setUp({watch(&steps, 1)});
    // A colour and fill set before render must come back unchanged.
    ofSetColor(0, 255, 0);
    ofNoFill();
    lister.render();
    EXPECT_EQ(ofGetStyle().red, 0);
    EXPECT_FALSE(ofGetStyle().filled);
}

}  // namespace
