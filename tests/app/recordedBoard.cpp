/*
 * Simulates a board on a serial port for tests: a pseudo-terminal is opened and a COM10 symlink in
 * a temporary folder points at its slave side, so the program under test can open it like a real
 * port. Each poll() drains the master side, and decode() keeps every byte and turns digital
 * messages into pin changes tagged with the frame and elapsed milliseconds. levelAt() later
 * replays those changes.
 */
#include "recordedBoard.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

#include "ofUtils.h"
#include "temporaryFolder.h"

recordedBoard::recordedBoard() {
    linkFolder = makeTemporaryFolder("recordedBoard");
    link = linkFolder + "/COM10";
    // Starting at -1 makes the first digital message record every pin in 2-13 as a change.
    levels.fill(-1);
    plugIn();
}

recordedBoard::~recordedBoard() {
    unplug();
    rmdir(linkFolder.c_str());
}

void recordedBoard::unplug() {
    closeTerminal();
    unlink(link.c_str());
}

void recordedBoard::plugIn() {
    closeTerminal();
    openTerminal();
    // A link left from an earlier plugIn() would make symlink() fail, so it is removed first.
    unlink(link.c_str());
    if (symlink(slavePath.c_str(), link.c_str()) != 0) throw std::runtime_error("no link to the port");
}

void recordedBoard::openTerminal() {
    char name[256] = {};
    if (openpty(&masterFd, &slaveFd, name, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    slavePath = name;
    termios settings{};
    tcgetattr(masterFd, &settings);
    cfmakeraw(&settings);
    tcsetattr(masterFd, TCSANOW, &settings);
    // Non-blocking reads let poll() stop when no bytes are waiting instead of hanging.
    fcntl(masterFd, F_SETFL, fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    message.clear();
}

void recordedBoard::closeTerminal() {
    if (masterFd >= 0) close(masterFd);
    if (slaveFd >= 0) close(slaveFd);
    masterFd = slaveFd = -1;
}

void recordedBoard::poll(int frame) {
    currentFrame = frame;
    unsigned char buffer[1024];
    ssize_t count;
    // Stops when read() returns 0, or -1 once the port is empty.
    while (masterFd >= 0 && (count = read(masterFd, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < count; ++i) decode(buffer[i]);
    }
}

void recordedBoard::sendBootReport() {
    const unsigned char versionReport[] = {0xF9, 0x02, 0x04};
    if (write(masterFd, versionReport, sizeof versionReport) != ssize_t(sizeof versionReport)) {
        throw std::runtime_error("the boot report did not reach the port");
    }
}

int recordedBoard::levelAt(int pin, int frame) const {
    int result = -1;
    for (const pinChange& change : pinChanges) {
        // Changes are stored in arrival order, so the last match is the level in force at that
        // frame, or -1 before any change.
        if (change.frame <= frame && change.pin == pin) result = change.level;
    }
    return result;
}

void recordedBoard::forgetBytes() {
    received.clear();
}

// Only digital I/O messages (0x90 + port, bits 0-6, bit 7) change levels; every other message
// this program sends is three or two bytes long and is only kept in bytes().
void recordedBoard::decode(unsigned char byte) {
    received.push_back(byte);
    // A byte with bit 7 set starts a new message and drops any incomplete one.
    if (byte & 0x80) message.clear();
    message.push_back(byte);
    if (message.size() != 3 || (message[0] & 0xF0) != 0x90) return;
    const int port = message[0] & 0x0F;
    // For example, port 1 with bytes 0x05, 0x01 gives 0x85, setting bits 0, 2 and 7, which are
    // pins 8, 10 and 15; pin 15 is then skipped.
    const int portLevels = message[1] | (message[2] << 7);
    for (int bit = 0; bit < 8; ++bit) {
        const int pin = port * 8 + bit;
        if (pin < 2 || pin > 13) continue;
        const int level = (portLevels >> bit) & 1;
        if (levels[pin] == level) continue;
        levels[pin] = level;
        pinChanges.push_back({currentFrame, pin, level, ofGetElapsedTimeMillis()});
    }
    message.clear();
}
