#pragma once

// Paths that name no regular file, for the tests of everything that reads or writes files by
// name: none may block, spin, read without end, or be replaced.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

enum class oddFile { fifo, zeroLink, urandomLink, folder, deviceNode, deviceLink };

inline const char* nameOf(oddFile kind) {
    switch (kind) {
    case oddFile::fifo: return "fifo";
    case oddFile::zeroLink: return "zero";
    case oddFile::urandomLink: return "urandom";
    case oddFile::folder: return "folder";
    case oddFile::deviceNode: return "null";
    default: return "null-link";
    }
}

// Makes one at the path; false when it cannot be made here. The device node is a copy of
// /dev/null of its own, so that no test can touch the system's; making one needs root. Its
// link points at a node made beside it.
inline bool makeOddFile(const std::string& path, oddFile kind) {
    std::error_code error;
    switch (kind) {
    case oddFile::fifo: return mkfifo(path.c_str(), 0644) == 0;
    case oddFile::zeroLink: std::filesystem::create_symlink("/dev/zero", path, error); break;
    case oddFile::urandomLink: std::filesystem::create_symlink("/dev/urandom", path, error); break;
    case oddFile::folder: return std::filesystem::create_directory(path, error);
    case oddFile::deviceNode: return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case oddFile::deviceLink:
        if (!makeOddFile(path + ".node", oddFile::deviceNode)) return false;
        std::filesystem::create_symlink(std::filesystem::path(path + ".node").filename(), path,
                                        error);
        break;
    }
    return !error;
}

// One of each that can be made here, in the folder; gives their names, each with the ending.
inline std::vector<std::string> makeOddFiles(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names;
    for (oddFile kind : {oddFile::fifo, oddFile::zeroLink, oddFile::urandomLink, oddFile::folder,
                         oddFile::deviceNode, oddFile::deviceLink}) {
        const std::string name = std::string(nameOf(kind)) + ending;
        if (makeOddFile(folder + "/" + name, kind)) names.push_back(name);
    }
    return names;
}

// What the path is, without following a link: a later change of kind, target or device shows.
inline std::string kindOfPath(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return "nothing";
    if (S_ISLNK(status.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
    return std::to_string(status.st_mode) + " " + std::to_string(status.st_rdev);
}
