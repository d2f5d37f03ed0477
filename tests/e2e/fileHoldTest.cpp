// A file's hold: "save", "restore" and an image chosen in the lister stop the machine before they
// touch a file. What that cuts of a dot or a column step the print makes up when it goes on, as it
// does for a pause, so that an image's dots keep their darkness however often the operator saves.
#include "boardWatch.h"
#include "printPart.h"
#include "programUnderTest.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The panel's title-bar buttons, and the image lister's first entry.
const int titleBarY = 20;
const int saveX = 165;
const int restoreX = 235;
const int listX = 150;
const int firstEntryY = 617;

void save(programUnderTest& program) { program.click(saveX, titleBarY); }

void restore(programUnderTest& program) { program.click(restoreX, titleBarY); }

// The print's own image, the only one listed, loaded again.
void chooseTheImage(programUnderTest& program) {
    program.doubleClick(listX, firstEntryY);
}

struct fileHold {
    const char* name;
    const printPart* part;
    printCut cut;
};

const fileHold fileHolds[] = {
    {"ADotCutByASave", &dot, {"a save", 1, save}},
    {"ADotCutByThreeSaves", &dot, {"three saves", 3, save}},
    {"ADotCutByARestore", &dot, {"a restore", 1, restore}},
    {"ADotCutByChoosingAnImage", &dot, {"an image chosen", 1, chooseTheImage}},
    {"AColumnStepCutByASave", &columnStep, {"a save", 1, save}},
};

void PrintTo(const fileHold& hold, std::ostream* out) { *out << hold.name; }

class fileHoldTest : public programWithTheBoard, public testing::WithParamInterface<fileHold> {};

// The data folder is the test's own, so every save and load succeeds: the holds are all there is.
TEST_P(fileHoldTest, RunsInAllAsLongAsAnUncutOne) {
    const fileHold& hold = GetParam();
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) {
        cutEveryOther(p, disturbed, *hold.part, hold.cut);
        EXPECT_EQ(countOf(p.output(), "OF_ERROR") + countOf(p.output(), "OF_WARNING"), 0u)
            << p.output();
    });
}

INSTANTIATE_TEST_SUITE_P(saveRestoreAndImageChoice, fileHoldTest, testing::ValuesIn(fileHolds),
                         [](const testing::TestParamInfo<fileHold>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
