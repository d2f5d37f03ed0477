/*
 * TMPDIR chooses the root, and mkdtemp makes each folder there under a unique name.
 */
#include "temporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

std::string temporaryRoot() {
    const char* chosen = std::getenv("TMPDIR");
    return chosen && *chosen ? chosen : "/tmp";
}

std::string makeTemporaryFolder(const std::string& name) {
    std::string pattern = temporaryRoot() + "/" + name + ".XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so pattern becomes the path made.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("no folder " + pattern + ": " + std::strerror(errno));
    }
    return pattern;
}
