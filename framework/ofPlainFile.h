#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A file opened for reading only when, after links, it is a regular file. A FIFO blocks an open
// for ever and a device such as /dev/zero never ends; neither is a picture or a settings file, so
// the kind is checked before the open, the open never waits, and the kind is checked again on
// what was opened.
class ofPlainFile {
public:
    enum kind { absent, plain, notPlain };

    // What the path names after links; a dangling link names nothing.
    static kind kindOf(const std::string& path);
    // Whether the path itself is a link, whatever it names.
    static bool isLink(const std::string& path);

    explicit ofPlainFile(const std::string& path);
    ~ofPlainFile();
    ofPlainFile(const ofPlainFile&) = delete;
    ofPlainFile& operator=(const ofPlainFile&) = delete;

    // What the path named when it was opened: open only when plain (and readable).
    kind found() const { return foundKind; }
    // Why it is not open, worded for a warning line ("it does not exist"); "" when it is open.
    std::string whyNotOpen() const;
    bool isOpen() const { return file != nullptr; }
    // The open file, read from its start; null when it is not open.
    FILE* stream() const { return file; }
    // Reads the rest of the file into contents. False when it is not open, on a read error, or
    // when it holds more than `largest` bytes.
    bool readAll(std::string& contents, size_t largest);

private:
    kind foundKind;
    FILE* file;
    int error;  // of the failed look or open
    bool danglingLink;
};
