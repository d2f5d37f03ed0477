#include "ofSerial.h"

#include "ofLog.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
const char* const systemDeviceFolder = "/dev/";

std::string& portFolder() {
    static std::string folder = systemDeviceFolder;
    return folder;
}

bool isSerialDeviceName(const std::string& name) {
    return name.rfind("tty", 0) == 0 || name.rfind("cu.", 0) == 0 || name.rfind("rfcomm", 0) == 0;
}

std::vector<std::string> serialDeviceNames() {
    std::vector<std::string> names;
    DIR* folder = opendir(systemDeviceFolder);
    if (!folder) return names;
    while (dirent* entry = readdir(folder)) {
        if (isSerialDeviceName(entry->d_name)) names.push_back(entry->d_name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::string devicePath(const std::string& portName) {
    if (portName.find('/') != std::string::npos) return portName;
    return portFolder() + portName;
}

speed_t termiosSpeed(int baud) {
    switch (baud) {
    case 300: return B300;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B57600;
    }
}

bool makeRaw(int fd, int baud) {
    termios options{};
    if (tcgetattr(fd, &options) != 0) return false;
    cfmakeraw(&options);
    cfsetispeed(&options, termiosSpeed(baud));
    cfsetospeed(&options, termiosSpeed(baud));
    options.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    options.c_cflag |= CS8 | CLOCAL | CREAD;
    options.c_cc[VMIN] = 0;
    options.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &options) == 0;
}
}  // namespace

ofSerial::ofSerial() = default;

ofSerial::~ofSerial() { close(); }

void ofSerial::listDevices() {
    std::vector<std::string> names = serialDeviceNames();
    std::cout << "ofSerial: listing devices (" << names.size() << " total)\n";
    for (size_t i = 0; i < names.size(); ++i) {
        std::cout << "device " << i << " -- " << names[i] << "\n";
    }
    std::cout.flush();
}

bool ofSerial::setup(const std::string& portName, int baud) {
    const std::string path = devicePath(portName);
    switch (openPort(path, baud)) {
    case openResult::opened: return true;
    case openResult::held:
        ofLog(OF_LOG_ERROR, "ofSerial: %s is held by another program", path.c_str());
        break;
    case openResult::failed:
        ofLog(OF_LOG_ERROR, "ofSerial: unable to open port");
        break;
    }
    return false;
}

bool ofSerial::tryOpen(const std::string& portName, int baud) {
    return openPort(devicePath(portName), baud) == openResult::opened;
}

// The port is taken before anything is written to it or its settings change: a program that finds
// it held must leave the holder's settings and pending input alone. The lock holds against every
// program that asks for it, root included; the exclusive mode refuses even a plain open (EBUSY),
// except to root.
ofSerial::openResult ofSerial::openPort(const std::string& path, int baud) {
    close();
    const int port = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (port < 0) return errno == EBUSY ? openResult::held : openResult::failed;
    if (flock(port, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(port);
        return openResult::held;
    }
    fd = port;
    exclusive = ioctl(fd, TIOCEXCL) == 0;
    if (!makeRaw(fd, baud)) {
        close();
        return openResult::failed;
    }
    // Bytes that waited in the driver before the port was opened belong to nobody.
    tcflush(fd, TCIOFLUSH);
    return openResult::opened;
}

// A pty keeps its exclusive mode after the last close, which would refuse the next program that
// is not root; closing the descriptor releases the lock.
void ofSerial::close() {
    if (fd >= 0) {
        if (exclusive) ioctl(fd, TIOCNXCL);
        ::close(fd);
    }
    fd = -1;
    exclusive = false;
}

std::string ofSerial::setDeviceFolder(const std::string& folder) {
    return std::exchange(portFolder(), folder);
}

bool ofSerial::isInitialized() const { return fd >= 0; }

int ofSerial::writeBytes(const unsigned char* buffer, int length) {
    int written = 0;
    while (fd >= 0 && written < length) {
        ssize_t result = ::write(fd, buffer + written, length - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) break;
        written += static_cast<int>(result);
    }
    if (written < length) {
        ofLog(OF_LOG_ERROR, "ofSerial: Can't write to com port");
        return -1;
    }
    return written;
}

int ofSerial::readBytes(unsigned char* buffer, int length) {
    if (fd >= 0) {
        ssize_t result;
        do {
            result = ::read(fd, buffer, length);
        } while (result < 0 && errno == EINTR);
        if (result > 0) return static_cast<int>(result);
        bool nothingPending = result == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
        if (nothingPending && !isHungUp()) return 0;
    }
    ofLog(OF_LOG_ERROR, "ofSerial: trouble reading from port");
    return -1;
}

// A raw tty reads "nothing" both when idle and when the line is gone (board unplugged,
// pty master closed); only poll tells them apart.
bool ofSerial::isHungUp() const {
    pollfd port{fd, POLLIN, 0};
    return poll(&port, 1, 0) > 0 && (port.revents & (POLLHUP | POLLERR | POLLNVAL));
}
