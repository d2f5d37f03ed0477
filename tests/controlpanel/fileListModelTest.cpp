/*
 * Tests fileListModel against a fresh data folder for each test. They check that listing follows
 * the order readdir gives, that dot-names are skipped, and that paths join the data root and the
 * folder. They also check that the selection is a bare index, tested against the entries only when
 * it is read. SetUp points the data path root at the folder, and TearDown restores data/.
 */
#include "fileListModel.h"

#include "ofLog.h"
#include "ofUtils.h"
#include "temporaryFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A data folder of its own with an "images" folder holding two images and a hidden file.
class fileListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // root keeps its trailing slash so that root + "images/" + name builds the paths getPath
        // is expected to return.
        root = makeTemporaryFolder("fileListModelTest") + "/";
        fs::create_directory(root + "images");
        // ".hidden" starts with a dot, so two of the three files are visible.
        for (const char* name : {"first.png", "second.png", ".hidden"}) touch(name);
        ofSetDataPathRoot(root);
    }
    void TearDown() override {
        ofSetDataPathRoot("data/");
        fs::remove_all(root);
    }

    void touch(const std::string& name) { std::ofstream(root + "images/" + name) << "x"; }

    // The visible names in the order the operating system enumerates them.
    std::vector<std::string> namesAsEnumerated() {
        std::vector<std::string> names;
        DIR* dir = opendir((root + "images").c_str());
        // readdir also yields "." and "..", which the dot test drops along with hidden files.
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        }
        closedir(dir);
        return names;
    }

    std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (const fileListEntry& entry : model.entries) names.push_back(entry.name);
        return names;
    }

    std::string root;
    fileListModel model;
};

TEST_F(fileListModelTest, ListsVisibleEntriesInEnumerationOrderWithTheirPaths) {
    // listDir returns the number of visible entries.
    EXPECT_EQ(model.listDir("images/"), 2);
    EXPECT_EQ(listedNames(), namesAsEnumerated());
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(model.getPath(i), root + "images/" + model.getName(i));
    }
}

TEST_F(fileListModelTest, FolderWithOrWithoutTrailingSlashGivesTheSamePaths) {
    model.listDir("images/");
    std::vector<fileListEntry> withSlash = model.entries;
    EXPECT_EQ(model.lastDirectory, "images/");

    model.listDir("images");
    EXPECT_EQ(model.lastDirectory, "images");
    ASSERT_EQ(model.entries.size(), withSlash.size());
    for (size_t i = 0; i < withSlash.size(); i++) {
        EXPECT_EQ(model.entries[i].name, withSlash[i].name);
        EXPECT_EQ(model.entries[i].path, withSlash[i].path);
    }
}

TEST_F(fileListModelTest, MissingFolderEmptiesTheListAndKeepsItsName) {
    model.listDir("images/");
    // The selection is made before the failed listing, so the test can show that it survives an
    // empty list.
    model.select(1);

    std::ostringstream log;
    ofSetLogStream(&log);
    EXPECT_EQ(model.listDir("nothing here/"), 0);
    ofSetLogStream(nullptr);
    // The exact log line, prefix included, is the only sign the model gives of a folder it could
    // not open.
    EXPECT_EQ(log.str(), "OF_ERROR: ofxDirList - error opening directory\n");
    EXPECT_TRUE(model.entries.empty());
    EXPECT_EQ(model.lastDirectory, "nothing here/");
    EXPECT_EQ(model.selected, 1);
    EXPECT_EQ(model.getSelectedPath(), "");
    EXPECT_EQ(model.getSelectedName(), "");
}

TEST_F(fileListModelTest, SelectionSurvivesARelistingAsABareIndex) {
    touch("third.png");
    model.listDir("images/");
    model.select(2);
    EXPECT_NE(model.getSelectedPath(), "");

    // Removing the entry at index 2 leaves two files, so after refresh the kept index 2 points
    // past the end and the selected getters answer "".
    fs::remove(root + "images/" + model.getName(2));
    EXPECT_EQ(model.refresh(), 2);
    EXPECT_EQ(model.selected, 2);
    EXPECT_TRUE(model.hasChanged());
    EXPECT_EQ(model.getSelectedPath(), "");
    EXPECT_EQ(model.getSelectedName(), "");

    model.select(1);
    EXPECT_EQ(model.getSelectedName(), model.getName(1));
}

TEST_F(fileListModelTest, SelectAcceptsOnlyIndicesOfEntries) {
    model.listDir("images/");
    struct Case { int index; int selectedAfter; bool changedAfter; };
    // -1 and 2 lie just outside the two entries and leave both the selection and the changed flag
    // untouched; 1 is accepted and marks a change.
    for (const Case& c : {Case{-1, 0, false}, Case{2, 0, false}, Case{1, 1, true}}) {
        // Reset before each case so that one case's outcome does not carry into the next.
        model.selected = 0;
        model.clearChanged();
        model.select(c.index);
        EXPECT_EQ(model.selected, c.selectedAfter) << "select(" << c.index << ")";
        EXPECT_EQ(model.hasChanged(), c.changedAfter) << "select(" << c.index << ")";
    }
    EXPECT_EQ(model.getSelectedPath(), model.getPath(1));
}

TEST_F(fileListModelTest, GettersAnswerEmptyOutOfRange) {
    model.listDir("images/");
    for (int i : {-1, 2, 1000}) {
        EXPECT_EQ(model.getName(i), "") << i;
        EXPECT_EQ(model.getPath(i), "") << i;
    }
    model.selected = -1;
    EXPECT_EQ(model.getSelectedName(), "");
    EXPECT_EQ(model.getSelectedPath(), "");
}

TEST_F(fileListModelTest, ReverseOrderFlipsEntriesButNotTheSelection) {
    model.listDir("images/");
    std::vector<std::string> listed = listedNames();
    model.select(0);

    model.reverseOrder();
    EXPECT_TRUE(model.reversed);
    EXPECT_EQ(model.getName(0), listed[1]);
    // The selection stays at index 0, which after reversing holds what was the second name.
    EXPECT_EQ(model.getSelectedName(), listed[1]);

    model.reverseOrder();
    EXPECT_FALSE(model.reversed);
    EXPECT_EQ(listedNames(), listed);
}

TEST_F(fileListModelTest, ReversingAnEmptyListChangesNothing) {
    model.reverseOrder();
    // An empty list has nothing to flip, so the reversed flag stays false.
    EXPECT_FALSE(model.reversed);
}

TEST_F(fileListModelTest, RefreshNeedsAListingAndStartsInListerOrder) {
    // Without an earlier listDir there is no folder to refresh, so nothing is listed.
    EXPECT_EQ(model.refresh(), 0);
    EXPECT_TRUE(model.lastDirectory.empty());

    model.listDir("images/");
    model.reverseOrder();
    touch("third.png");
    // refresh lists the last folder again, which now holds three files, and returns to the
    // lister's order, dropping the reversal.
    EXPECT_EQ(model.refresh(), 3);
    EXPECT_FALSE(model.reversed);
    EXPECT_EQ(listedNames(), namesAsEnumerated());
}

TEST_F(fileListModelTest, AwkwardNamesListAndCanBeChosen) {
    const std::vector<std::string> awkward = {
        "with some blanks.png", "caf\xc3\xa9 \xff\xfe.png", std::string(251, 'n') + ".png"};
    // The folder is recreated so that only these three names are in it.
    fs::remove_all(root + "images");
    fs::create_directory(root + "images");
    for (const std::string& name : awkward) touch(name);

    ASSERT_EQ(model.listDir("images"), 3);
    std::vector<std::string> listed = listedNames();
    EXPECT_EQ(listed, namesAsEnumerated());
    for (int i = 0; i < 3; i++) {
        model.select(i);
        EXPECT_EQ(model.getSelectedPath(), root + "images/" + listed[i]);
        EXPECT_TRUE(fs::exists(model.getSelectedPath()));
    }
}

}  // namespace
