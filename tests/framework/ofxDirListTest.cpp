/*
 * Tests directory listing inside a fresh temporary folder that is made the working directory, so
 * relative names resolve under its data folder as the program's do. The expected order comes from
 * readdir itself, because the lister keeps the system's order. It covers relative and absolute
 * folders, folders that cannot be opened, out-of-range indexes, and one listing replacing the
 * last.
 */
#include "ofLog.h"
#include "ofUtils.h"
#include "ofxDirList.h"
#include "temporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A data folder of its own, given relative to the working directory as the program's is.
class ofxDirListTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = makeTemporaryFolder("dirList");
        previousDirectory = fs::current_path();
        // The change of directory must come before data/images is created, so that the relative
        // path lands inside the temporary folder. TearDown changes back before removing that
        // folder.
        fs::current_path(base);
        fs::create_directories("data/images");
    }
    void TearDown() override {
        fs::current_path(previousDirectory);
        fs::remove_all(base);
    }

    static void touch(const std::string& path) { std::ofstream(path) << "x"; }

    // The names as the system enumerates them, hidden ones left out.
    static std::vector<std::string> systemOrder(const std::string& folder) {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.c_str());
        // Skipping names that start with a dot drops . and .. as well as hidden files such as
        // ..dots.
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
        }
        closedir(dir);
        return names;
    }

    std::string base;
    fs::path previousDirectory;
};

struct LogCapture {
    LogCapture() { ofSetLogStream(&lines); }
    ~LogCapture() { ofSetLogStream(nullptr); }
    std::ostringstream lines;
};
}  // namespace

TEST_F(ofxDirListTest, listsVisibleEntriesInSystemOrderWithTheResolvedFolderInFront) {
    for (const char* name : {"b.png", "a.png", ".hidden.png", "..dots", "sub"}) {
        touch(std::string("data/images/") + name);
    }
    // sub is first made as a file and then replaced by a folder, so the three expected entries
    // include a folder.
    fs::remove("data/images/sub");
    fs::create_directory("data/images/sub");
    const std::vector<std::string> expected = systemOrder("data/images");
    ASSERT_EQ(expected.size(), 3u);

    for (const char* folder : {"images/", "images"}) {
        ofxDirList lister;
        // Both spellings, with or without the trailing slash, resolve to data/images/ and give the
        // same paths.
        ASSERT_EQ(lister.listDir(folder), 3) << folder;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lister.getName(i), expected[i]) << folder;
            EXPECT_EQ(lister.getPath(i), "data/images/" + expected[i]) << folder;
        }
        // An index past the end or below zero gives an empty string.
        EXPECT_EQ(lister.getName(3), "");
        EXPECT_EQ(lister.getPath(-1), "");
    }
}

TEST_F(ofxDirListTest, absoluteFolderIsListedWhereItIs) {
    touch("data/images/a.png");
    ofxDirList lister;
    ASSERT_EQ(lister.listDir(base + "/data/images"), 1);
    EXPECT_EQ(lister.getPath(0), base + "/data/images/a.png");
}

TEST_F(ofxDirListTest, folderThatCannotBeOpenedYieldsNoEntriesAndAnErrorLine) {
    touch("data/images/a.png");
    touch("data/plain.txt");
    for (const char* folder : {"missing/", "plain.txt"}) {
        ofxDirList lister;
        // A successful listing comes first, so that the failed one can be shown to clear it.
        ASSERT_EQ(lister.listDir("images"), 1);
        LogCapture log;
        EXPECT_EQ(lister.listDir(folder), 0) << folder;
        EXPECT_EQ(lister.getName(0), "") << "the earlier listing is gone";
        EXPECT_EQ(log.lines.str(), "OF_ERROR: ofxDirList - error opening directory\n");
    }
}

TEST_F(ofxDirListTest, thousandEntriesAreAllListedOnceAndAListingReplacesTheLast) {
    for (int i = 0; i < 1000; ++i) touch("data/images/f" + std::to_string(i));
    ofxDirList lister;
    lister.listDir("images");
    // The second listing of the same folder gives 1000, not 2000, because each call replaces the
    // earlier entries.
    ASSERT_EQ(lister.listDir("images"), 1000);
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        names.push_back(lister.getName(i));
        EXPECT_EQ(lister.getPath(i), "data/images/" + names.back());
    }
    EXPECT_EQ(names, systemOrder("data/images"));
    lister.reset();
    EXPECT_EQ(lister.getName(0), "");
}
