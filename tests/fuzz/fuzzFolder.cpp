/*
 * Makes a unique folder under /tmp with mkdtemp and points the data root at it with a trailing
 * slash; write truncates and stores raw bytes, returning the full path, and destruction removes
 * the folder with rm -rf.
 */
#include "fuzzFolder.h"

#include "ofUtils.h"

#include <cstdlib>
#include <fstream>
#include <string>

fuzzFolder::fuzzFolder() {
    char pattern[] = "/tmp/penDotPrinterFuzz.XXXXXX";
    root = mkdtemp(pattern);
    ofSetDataPathRoot(root + "/");
}

fuzzFolder::~fuzzFolder() { std::system(("rm -rf '" + root + "'").c_str()); }

std::string fuzzFolder::write(const std::string& relativePath, const uint8_t* data,
                              size_t size) const {
    const std::string full = root + "/" + relativePath;
    std::ofstream(full, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return full;
}
