#include "ofPlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

// O_NONBLOCK keeps the open from waiting should the path have turned into a FIFO since it was
// looked at; reads of a regular file ignore it.
FILE* openRegular(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat status;
    FILE* file = fstat(fd, &status) == 0 && isRegular(status) ? fdopen(fd, "rb") : nullptr;
    if (!file) close(fd);
    return file;
}
}  // namespace

ofPlainFile::kind ofPlainFile::kindOf(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return absent;
    return isRegular(status) ? plain : notPlain;
}

ofPlainFile::ofPlainFile(const std::string& path) : foundKind(kindOf(path)), file(nullptr) {
    if (foundKind == plain) file = openRegular(path);
}

ofPlainFile::~ofPlainFile() {
    if (file) fclose(file);
}

bool ofPlainFile::readAll(std::string& contents, size_t largest) {
    if (!file) return false;
    char block[65536];
    size_t n;
    while ((n = fread(block, 1, sizeof block, file)) > 0) {
        if (contents.size() + n > largest) return false;
        contents.append(block, n);
    }
    return !ferror(file);
}
