#pragma once

#include <string>
#include <vector>

// The board's end of a pseudo-terminal, published under a link path. It tells when a
// client opens the other end (a real Uno resets then).
class boardPty {
public:
    // Creates the pty and, when linkPath is not empty, the link to its slave (replacing
    // an older link). Throws std::runtime_error on failure.
    explicit boardPty(const std::string& linkPath);
    ~boardPty();
    boardPty(const boardPty&) = delete;
    boardPty& operator=(const boardPty&) = delete;

    const std::string& slavePath() const { return slave; }

    // Whether a client opened the slave side since the last call. Also notices the client
    // going away, after which bytes for it are dropped as a closed port drops them.
    bool clientOpened();
    // Appends what the client sent to `bytes`, at most `limit` bytes.
    void read(std::vector<unsigned char>& bytes, size_t limit);
    // Sends a byte to the client; dropped while no client is there or it reads nothing.
    void write(unsigned char byte);

private:
    bool drainOpenEvents();

    int master = -1;
    int opens = -1;
    std::string slave;
    std::string link;
    bool connected = false;
};
