#pragma once

#include "fileListEntry.h"
#include "ofxDirList.h"

#include <string>
#include <vector>

// The entries of one folder and the index of the chosen one. The selection is a bare index:
// a relisting does not move it, so every reader checks its range.
class fileListModel {
public:
    fileListModel() = default;
    fileListModel(const fileListModel&) = delete;
    fileListModel& operator=(const fileListModel&) = delete;

    int listDir(const std::string& directory);
    int refresh();

    void select(int i);
    std::string getSelectedPath() const;
    std::string getSelectedName() const;
    std::string getPath(int i) const;
    std::string getName(int i) const;

    void reverseOrder();
    bool hasChanged() const;
    void clearChanged();

    ofxDirList dirList;
    int selected = 0;
    bool selectionChanged = false;
    bool reversed = false;
    std::string lastDirectory;
    std::vector<fileListEntry> entries;

private:
    bool inRange(int i) const;
};
