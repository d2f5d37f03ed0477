#include "boardPty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Raw from the start: a client that opens the port late must not find echoed bytes.
void makeSlaveRawAndHangUp(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    termios options{};
    tcgetattr(fd, &options);
    cfmakeraw(&options);
    cfsetispeed(&options, B57600);
    cfsetospeed(&options, B57600);
    tcsetattr(fd, TCSANOW, &options);
    // Closing the only slave descriptor leaves the master hung up until a client opens it.
    close(fd);
}
}  // namespace

boardPty::boardPty(const std::string& linkPath) : link(linkPath) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        throw std::runtime_error("cannot create a pseudo-terminal");
    }
    slave = ptsname(master);
    makeSlaveRawAndHangUp(slave);
    // A client closing and reopening the port at once leaves no hang-up to see; the open
    // itself is what resets the board.
    opens = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (opens < 0 || inotify_add_watch(opens, slave.c_str(), IN_OPEN) < 0) {
        throw std::runtime_error("cannot watch " + slave);
    }
    if (link.empty()) return;
    unlink(link.c_str());
    if (symlink(slave.c_str(), link.c_str()) != 0) {
        throw std::runtime_error("cannot create the link " + link);
    }
}

boardPty::~boardPty() {
    if (!link.empty()) unlink(link.c_str());
    if (opens >= 0) close(opens);
    if (master >= 0) close(master);
}

bool boardPty::clientOpened() {
    if (drainOpenEvents()) {
        connected = true;
        return true;
    }
    pollfd port{master, POLLIN, 0};
    ::poll(&port, 1, 0);
    if (port.revents & POLLHUP) connected = false;
    return false;
}

bool boardPty::drainOpenEvents() {
    alignas(inotify_event) char events[1024];
    bool opened = false;
    while (::read(opens, events, sizeof(events)) > 0) opened = true;
    return opened;
}

// Not only while connected: what a client sent right before it closed still counts.
void boardPty::read(std::vector<unsigned char>& bytes, size_t limit) {
    unsigned char buffer[256];
    while (bytes.size() < limit) {
        size_t wanted = std::min(sizeof(buffer), limit - bytes.size());
        ssize_t got = ::read(master, buffer, wanted);
        if (got <= 0) return;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

void boardPty::write(unsigned char byte) {
    if (connected) (void)!::write(master, &byte, 1);
}
