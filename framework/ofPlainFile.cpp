/*
 * Opens a path only after stat shows a regular file, then checks the opened descriptor again with
 * fstat, so a path replaced between the look and the open is still refused. The constructor
 * records the kind found, the errno of a failed look or open, and whether a missing target is a
 * dangling link. whyNotOpen words these as a reason, and readAll reads the open stream up to a
 * byte limit.
 */
#include "ofPlainFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

// O_NONBLOCK keeps the open from waiting should the path have turned into a FIFO since it was
// looked at; reads of a regular file ignore it.
FILE* openRegular(const std::string& path, ofPlainFile::kind& found, int& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat status;
    FILE* file = nullptr;
    if (fstat(fd, &status) != 0) {
        error = errno;
    } else if (!isRegular(status)) {
        found = ofPlainFile::notPlain;
    } else if (!(file = fdopen(fd, "rb"))) {
        error = errno;
    }
    // Every failure closes the descriptor here. Once fdopen succeeds, the FILE owns it and the
    // destructor's fclose closes it.
    if (!file) close(fd);
    return file;
}
}  // namespace

ofPlainFile::kind ofPlainFile::kindOf(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return absent;
    return isRegular(status) ? plain : notPlain;
}

bool ofPlainFile::isLink(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The error is that of kindOf's failed look, the last call before it.
ofPlainFile::ofPlainFile(const std::string& path)
    : foundKind(kindOf(path)), file(nullptr), error(foundKind == absent ? errno : 0),
      danglingLink(foundKind == absent && isLink(path)) {
    if (foundKind == plain) file = openRegular(path, foundKind, error);
}

ofPlainFile::~ofPlainFile() {
    if (file) fclose(file);
}

std::string ofPlainFile::whyNotOpen() const {
    if (file) return "";
    if (foundKind == notPlain) return "it is not a regular file";
    if (danglingLink) return "it is a link to a missing file";
    if (error == ENOENT) return "it does not exist";
    return std::string("it cannot be opened: ") + std::strerror(error);
}

bool ofPlainFile::readAll(std::string& contents, size_t largest) {
    if (!file) return false;
    char block[65536];
    size_t n;
    while ((n = fread(block, 1, sizeof block, file)) > 0) {
        // The limit is checked before appending, so contents never grows past largest. A file of
        // exactly largest bytes read into an empty string is accepted.
        if (contents.size() + n > largest) return false;
        contents.append(block, n);
    }
    return !ferror(file);
}
