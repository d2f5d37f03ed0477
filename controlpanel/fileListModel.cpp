/*
 * Keeps a copy of one folder's listing, taken from the directory lister, plus a selection index
 * and a change flag. listDir relists the folder and records it so that refresh can repeat it. The
 * index getters return an empty string for any index outside the copy, which also covers a
 * selection left beyond the end after a shorter relisting.
 */
#include "fileListModel.h"

#include <algorithm>

int fileListModel::listDir(const std::string& directory) {
    // A fresh listing comes in the lister's own order, so the reversed flag goes back to false
    // with it.
    reversed = false;
    entries.clear();
    dirList.reset();
    int count = dirList.listDir(directory);
    // A negative count from the lister gives an empty list instead of a negative size, and the
    // loop then runs zero times.
    entries.resize(std::max(count, 0));
    for (int i = 0; i < count; i++) {
        entries[i].name = dirList.getName(i);
        entries[i].path = dirList.getPath(i);
    }
    lastDirectory = directory;
    return static_cast<int>(entries.size());
}

int fileListModel::refresh() {
    // With nothing listed yet, returns 0 without touching the lister.
    if (lastDirectory.empty()) return 0;
    return listDir(lastDirectory);
}

void fileListModel::select(int i) {
    if (!inRange(i)) return;
    selected = i;
    selectionChanged = true;
}

std::string fileListModel::getSelectedPath() const { return getPath(selected); }

std::string fileListModel::getSelectedName() const { return getName(selected); }

std::string fileListModel::getPath(int i) const { return inRange(i) ? entries[i].path : ""; }

std::string fileListModel::getName(int i) const { return inRange(i) ? entries[i].name : ""; }

void fileListModel::reverseOrder() {
    if (entries.empty()) return;
    std::reverse(entries.begin(), entries.end());
    // The flag tracks the parity of flips; an empty list is not flipped and keeps the flag as it
    // was.
    reversed = !reversed;
}

bool fileListModel::hasChanged() const { return selectionChanged; }

void fileListModel::clearChanged() { selectionChanged = false; }

bool fileListModel::inRange(int i) const {
    return i >= 0 && i < static_cast<int>(entries.size());
}
