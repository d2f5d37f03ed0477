#pragma once

#include <string>

// One entry of a listed folder, as the directory lister reported it.
struct fileListEntry {
    std::string name;
    std::string path;
};
