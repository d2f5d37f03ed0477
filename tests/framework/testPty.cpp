/*
 * Opens a pseudo-terminal pair and keeps the master non-blocking, so read polls in 20 ms steps
 * against a one-second deadline and returns whatever arrived, possibly fewer bytes than asked.
 * write sends everything in one call and throws on a short write; waitUntilPending and
 * lineSettings look at the slave, which stays open until destruction.
 */
#include "testPty.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

testPty::testPty() {
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    path = name;
    // Non-blocking, so a read after poll reports data cannot hang the test.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
}

testPty::~testPty() {
    closeMaster();
    close(slave);
}

std::vector<unsigned char> testPty::read(size_t count) {
    std::vector<unsigned char> bytes;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{master, POLLIN, 0};
        // A timeout or an interrupted poll simply loops; the deadline is checked each round.
        if (poll(&waiting, 1, 20) <= 0) continue;
        unsigned char buffer[256];
        ssize_t got = ::read(master, buffer, sizeof(buffer));
        if (got > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void testPty::write(const std::vector<unsigned char>& bytes) {
    if (::write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("write to pty failed");
    }
}

void testPty::waitUntilPending(size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int pending = 0;
    // FIONREAD on the slave counts bytes written to the master and not yet read by the code under
    // test; a failing ioctl ends the wait at once.
    while (ioctl(slave, FIONREAD, &pending) == 0 && static_cast<size_t>(pending) < count &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
}

termios testPty::lineSettings() const {
    termios settings{};
    if (tcgetattr(slave, &settings) != 0) throw std::runtime_error("tcgetattr failed");
    return settings;
}

void testPty::closeMaster() {
    // Setting master to -1 makes a later call, including the destructor's, close nothing.
    if (master >= 0) close(master);
    master = -1;
}
