#include "boardPty.h"

#include <algorithm>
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
    // A client closing and reopening the port at once leaves no hang-up to see: the opens and
    // closes themselves are counted.
    events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (events < 0 || inotify_add_watch(events, slave.c_str(), IN_OPEN | IN_CLOSE) < 0) {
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
    if (events >= 0) close(events);
    if (master >= 0) close(master);
}

bool boardPty::portOpened() {
    // Looked at before the events are read, so that an open between the two counts by its event.
    const bool noClient = isHungUp();
    return clients.opened(noClient, pendingEvents());
}

std::vector<uint32_t> boardPty::pendingEvents() {
    alignas(inotify_event) char buffer[4096];
    std::vector<uint32_t> masks;
    for (ssize_t got; (got = ::read(events, buffer, sizeof(buffer))) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            masks.push_back(event->mask);
            at += sizeof(inotify_event) + event->len;
        }
    }
    return masks;
}

// The master reads a hang-up while no slave descriptor is open.
bool boardPty::isHungUp() const {
    pollfd port{master, POLLIN, 0};
    ::poll(&port, 1, 0);
    return port.revents & POLLHUP;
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
    if (clients.any()) (void)!::write(master, &byte, 1);
}
