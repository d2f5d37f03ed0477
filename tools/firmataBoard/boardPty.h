#pragma once

#include "portClients.h"

#include <cstdint>
#include <string>
#include <vector>

// The board's end of a pseudo-terminal, published under a link path. It tells when the other end
// goes from closed (no client has it open) to open: a real Uno resets then, as DTR rises.
class boardPty {
public:
    // Creates the pty and, when linkPath is not empty, the link to its slave (replacing
    // an older link). Throws std::runtime_error on failure.
    explicit boardPty(const std::string& linkPath);
    ~boardPty();
    boardPty(const boardPty&) = delete;
    boardPty& operator=(const boardPty&) = delete;

    const std::string& slavePath() const { return slave; }

    // Whether the port went from closed to open since the last call: a client opened it while no
    // other had it, or all closed it and one opened it again. An open beside a client that keeps
    // it does nothing. Also notices the last client going away, after which bytes for it are
    // dropped as a closed port drops them.
    bool portOpened();
    // Appends what the client sent to `bytes`, at most `limit` bytes.
    void read(std::vector<unsigned char>& bytes, size_t limit);
    // Sends a byte to the client; dropped while no client is there or it reads nothing.
    void write(unsigned char byte);

private:
    std::vector<uint32_t> pendingEvents();
    bool isHungUp() const;

    int master = -1;
    int events = -1;
    std::string slave;
    std::string link;
    portClients clients;
};
