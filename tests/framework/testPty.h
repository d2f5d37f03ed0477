#pragma once

#include <string>
#include <termios.h>
#include <vector>

// A pseudo-terminal pair standing in for a board's serial line: the code under test opens
// the slave by its path, the test reads and writes the master side.
class testPty {
public:
    testPty();
    ~testPty();
    testPty(const testPty&) = delete;
    testPty& operator=(const testPty&) = delete;

    const std::string& slavePath() const { return path; }
    // Reads until `count` bytes arrived or a second has passed.
    std::vector<unsigned char> read(size_t count);
    void write(const std::vector<unsigned char>& bytes);
    // Waits (at most a second) until the slave side has `count` bytes to read.
    void waitUntilPending(size_t count);
    // The line's settings as they are now, whoever set them.
    termios lineSettings() const;
    // Hangs the line up: the slave side then fails to read and write.
    void closeMaster();

private:
    int master = -1;
    int slave = -1;
    std::string path;
};
