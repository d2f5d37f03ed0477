/*
 * Fills two parallel lists in one readdir pass, the names and the resolved paths, so index i of
 * both refers to the same entry; entryAt bounds every lookup.
 */
#include "ofxDirList.h"

#include "ofLog.h"
#include "ofUtils.h"

#include <dirent.h>

namespace {
// This also drops the "." and ".." entries.
bool isListed(const char* name) { return name[0] != '\0' && name[0] != '.'; }

std::string entryAt(const std::vector<std::string>& list, int index) {
    // A negative or past-the-end index yields an empty string rather than an out-of-range access.
    if (index < 0 || index >= static_cast<int>(list.size())) return "";
    return list[static_cast<size_t>(index)];
}
}  // namespace

void ofxDirList::reset() {
    names.clear();
    paths.clear();
}

int ofxDirList::listDir(const std::string& directory) {
    reset();
    std::string folder = ofToDataPath(directory);
    // The slash lets each path be a plain concatenation: "data/img" and "a.png" give
    // "data/img/a.png".
    if (folder.empty() || folder.back() != '/') folder += '/';
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        ofLog(OF_LOG_ERROR, "ofxDirList - error opening directory");
        return 0;
    }
    while (dirent* entry = readdir(dir)) {
        if (!isListed(entry->d_name)) continue;
        names.emplace_back(entry->d_name);
        paths.push_back(folder + entry->d_name);
    }
    closedir(dir);
    return static_cast<int>(names.size());
}

std::string ofxDirList::getName(int index) const { return entryAt(names, index); }

std::string ofxDirList::getPath(int index) const { return entryAt(paths, index); }
