#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A folder of its own for one fuzzer run, made the framework's data folder; it is removed when
// the run ends. Make it a local static: the data folder's own name is not set up before main.
class fuzzFolder {
public:
    fuzzFolder();
    ~fuzzFolder();
    fuzzFolder(const fuzzFolder&) = delete;
    fuzzFolder& operator=(const fuzzFolder&) = delete;

    // Writes the bytes to the file at the path relative to the folder; returns the full path.
    std::string write(const std::string& relativePath, const uint8_t* data, size_t size) const;
    const std::string& path() const { return root; }

private:
    std::string root;
};
