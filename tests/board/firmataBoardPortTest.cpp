#include "firmataBoardProcess.h"
#include "ofSerial.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

// The emulated board resets as a Uno does through DTR: when its port goes from closed (no client
// has it open) to open. An open beside a client that has it, and that client's close, do nothing.
namespace {
using namespace std::chrono_literals;
using bytes = std::vector<unsigned char>;

// Boot takes about 2 s of the board's time, longer on a busy host.
const auto bootWait = 20s;

void expectBoot(firmataBoardProcess& board) {
    std::optional<boardLine> boot = board.nextLine(bootWait);
    ASSERT_TRUE(boot);
    ASSERT_EQ(boot->kind, "boot");
    for (int pin = 0; pin < 20; ++pin) ASSERT_TRUE(board.nextLine(1s));
}

// A reset in between would mute the pin lines until a boot line.
void expectPinLine(firmataBoardProcess& board, int pin, int level) {
    std::optional<boardLine> line = board.nextLine(5s);
    ASSERT_TRUE(line) << "pin " << pin << " never went to " << level;
    EXPECT_EQ(line->kind, "pin") << "the board reset";
    EXPECT_EQ(line->pin, pin);
    EXPECT_EQ(line->level, level);
}

// Reads until the bytes read end with the expected ones, or the time is up.
bool hears(ofSerial& client, const bytes& expected, std::chrono::milliseconds timeout) {
    bytes heard;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        unsigned char buffer[64];
        const int got = client.readBytes(buffer, sizeof(buffer));
        if (got > 0) heard.insert(heard.end(), buffer, buffer + got);
        if (heard.size() >= expected.size() &&
            std::equal(expected.begin(), expected.end(), heard.end() - expected.size())) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

void send(int fd, const bytes& message) {
    ASSERT_EQ(write(fd, message.data(), message.size()), ssize_t(message.size()));
}

const bytes pen13High = {0x91, 0x20, 0x00};
const bytes pen13Low = {0x91, 0x00, 0x00};
const bytes versionQuery = {0xF9};
const bytes versionReport = {0xF9, 0x02, 0x04};
const bytes endOfFirmwareReport = {0xF7};
}  // namespace

TEST(firmataBoardPort, onlyThePortGoingFromClosedToOpenResetsTheBoard) {
    firmataBoardProcess board;
    ofSerial first;
    ASSERT_TRUE(first.setup(board.portLink(), 57600));
    expectBoot(board);
    ASSERT_TRUE(hears(first, endOfFirmwareReport, bootWait));

    // Another program opens and closes the port beside the first client: no reset, and what the
    // board sends still reaches the first client.
    int other = open(board.portLink().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    close(other);
    send(first.descriptor(), pen13High);
    expectPinLine(board, 13, 1);
    send(first.descriptor(), versionQuery);
    EXPECT_TRUE(hears(first, versionReport, 5s)) << "the board's answer is lost";

    // The other keeps it open while the first closes: the port stays open, no reset.
    other = open(board.portLink().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    first.close();
    send(other, pen13Low);
    expectPinLine(board, 13, 0);

    // Closed by everyone, then opened: a reset.
    close(other);
    ASSERT_TRUE(first.setup(board.portLink(), 57600));
    expectBoot(board);
}
