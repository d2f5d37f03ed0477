#pragma once

// Paths that name no regular file, for the tests of everything that reads or writes files by
// name: none may block, spin, read without end, or be replaced.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// In the folder: a FIFO, links to /dev/zero and /dev/urandom, a folder, and as root a device
// node of its own (a copy of /dev/null, so that no test can touch the system's). Gives the
// names, each ending in the given ending.
inline std::vector<std::string> makeOddFiles(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names = {"fifo" + ending, "zero" + ending, "urandom" + ending,
                                      "folder" + ending};
    const std::string at = folder + "/";
    mkfifo((at + names[0]).c_str(), 0644);
    std::filesystem::create_symlink("/dev/zero", at + names[1]);
    std::filesystem::create_symlink("/dev/urandom", at + names[2]);
    std::filesystem::create_directory(at + names[3]);
    if (mknod((at + "null" + ending).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        names.push_back("null" + ending);
        std::filesystem::create_symlink("null" + ending, at + "null-link" + ending);
        names.push_back("null-link" + ending);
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
