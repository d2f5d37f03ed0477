#include "privateDevices.h"

#include "temporaryFolder.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {
const std::string devices = "/dev";
const std::string port = "/dev/COM10";

// A failed step throws as makeTemporaryFolder does: one catch takes both.
void check(bool done, const std::string& step) {
    if (!done) throw std::runtime_error(step + ": " + std::strerror(errno));
}

void bind(const std::string& from, const std::string& to) {
    check(mount(from.c_str(), to.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0,
          "bind " + from + " at " + to);
}

// The overlay hides what is mounted beneath /dev (pts, shm, mqueue ...): those are bound back.
std::vector<std::string> mountsBeneathDevices() {
    std::vector<std::string> points;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        fields >> id >> parent >> device >> root >> point;
        if (point.rfind(devices + "/", 0) != 0) continue;
        bool known = false;
        for (const std::string& seen : points) known = known || seen == point;
        if (!known) points.push_back(point);
    }
    return points;
}

// The overlay's layers live on a tmpfs of this namespace only, detached once the overlay holds
// them (or the set-up failed), so nothing of them is left in the temporary folder.
struct scratchFolder {
    scratchFolder() : path(makeTemporaryFolder("penDotPrinter-dev")) {
        if (mount("tmpfs", path.c_str(), "tmpfs", 0, "mode=700") == 0) return;
        const int error = errno;
        rmdir(path.c_str());
        errno = error;
        check(false, "mount a tmpfs");
    }
    ~scratchFolder() {
        umount2(path.c_str(), MNT_DETACH);
        rmdir(path.c_str());
    }
    std::string folder(const std::string& name) const {
        const std::string made = path + "/" + name;
        check(mkdir(made.c_str(), 0700) == 0, "mkdir " + made);
        return made;
    }
    std::string path;
};

void overlayDevices() {
    const scratchFolder scratch;
    const std::string old = scratch.folder("old");
    const std::string layers =
        "lowerdir=" + old + ",upperdir=" + scratch.folder("upper") + ",workdir=" + scratch.folder("work");
    const std::vector<std::string> beneath = mountsBeneathDevices();
    bind(devices, old);
    check(mount("overlay", devices.c_str(), "overlay", 0, layers.c_str()) == 0, "mount an overlay over /dev");
    for (const std::string& point : beneath) bind(old + point.substr(devices.size()), point);
}

std::string enter() {
    if (geteuid() != 0) {
        return "only root can give the tests a /dev of their own, for the emulated board's /dev/COM10";
    }
    try {
        check(unshare(CLONE_NEWNS) == 0, "unshare a mount namespace");
        check(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "make / private");
        overlayDevices();
        // Gone from this /dev only: the system's link stays as it is.
        check(unlink(port.c_str()) == 0 || errno == ENOENT, "hide " + port);
    } catch (const std::runtime_error& failure) {
        return "no /dev of their own for the tests: " + std::string(failure.what());
    }
    return "";
}
}  // namespace

const std::string& privateDevices::whyUnavailable() {
    static const std::string why = enter();
    return why;
}
