#pragma once

#include <string>
#include <vector>

// Lists the entries of a folder under the data folder in the order the system enumerates
// them: files and sub-folders alike, no sorting, no names beginning with ".".
class ofxDirList {
public:
    // Empties the lists of names and paths.
    void reset();
    // Refills the lists from the folder; the path of an entry is the resolved folder, ending in
    // "/", followed by its name. A folder that cannot be opened yields 0 and an error line.
    int listDir(const std::string& directory);
    // "" for an index outside the last listing.
    std::string getName(int index) const;
    std::string getPath(int index) const;

private:
    std::vector<std::string> names;
    std::vector<std::string> paths;
};
