#include "firmataBoardProcess.h"
#include "ofArduino.h"
#include "ofLog.h"
#include "ofManualClock.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

// The client against the StandardFirmata firmware on the emulated board. The board boots
// in real time (about 2 s); the client's 4 s of readiness pass on a manual clock.
namespace {
using namespace std::chrono_literals;

class ofArduinoAgainstBoard : public testing::Test {
protected:
    void SetUp() override {
        ofSetLogStream(&log);
        testing::internal::CaptureStdout();
        bool opened = client.connect(board.portLink(), 57600);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(opened);
    }
    void TearDown() override { ofSetLogStream(nullptr); }

    // The board's boot line and the levels of all its pins right after it.
    void expectBootWithAllPinsLow() {
        std::optional<boardLine> boot = board.nextLine(5s);
        ASSERT_TRUE(boot);
        ASSERT_EQ(boot->kind, "boot");
        for (int pin = 0; pin < 20; ++pin) {
            std::optional<boardLine> line = board.nextLine(1s);
            ASSERT_TRUE(line);
            EXPECT_EQ(line->pin, pin);
            EXPECT_EQ(line->level, 0) << "pin " << pin;
        }
    }

    // Updates the client until the firmware report of the boot came in.
    void consumeBootMessages() {
        auto deadline = std::chrono::steady_clock::now() + 3s;
        while (client.getFirmwareName().empty() && std::chrono::steady_clock::now() < deadline) {
            client.update();
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_EQ(client.getFirmwareName(), "StandardFirmata.ino");
    }

    void becomeReady() {
        expectBootWithAllPinsLow();
        consumeBootMessages();
        clock.advanceMillis(4001);
        ASSERT_TRUE(client.isArduinoReady());
    }

    void expectPinLine(int pin, int level) {
        std::optional<boardLine> line = board.nextLine(2s);
        ASSERT_TRUE(line) << "pin " << pin << " never went to " << level;
        EXPECT_EQ(line->kind, "pin");
        EXPECT_EQ(line->pin, pin);
        EXPECT_EQ(line->level, level);
        EXPECT_GE(line->seconds, lastSeconds);
        lastSeconds = line->seconds;
    }

    ofManualClock clock;
    std::ostringstream log;
    firmataBoardProcess board;
    ofArduino client;
    double lastSeconds = 0;
};
}  // namespace

TEST_F(ofArduinoAgainstBoard, bootMessagesAreConsumedByUpdateWithoutEffect) {
    expectBootWithAllPinsLow();
    consumeBootMessages();
    EXPECT_EQ(client.getMajorProtocolVersion(), 2);
    EXPECT_EQ(client.getMinorProtocolVersion(), 4);
    EXPECT_EQ(client.getMajorFirmwareVersion(), 2);
    EXPECT_EQ(client.getMinorFirmwareVersion(), 4);
    for (int pin = 0; pin < ofArduino::pins; ++pin) {
        EXPECT_EQ(client.getDigital(pin), ofArduino::noValue) << pin;
        EXPECT_EQ(client.getDigitalPinMode(pin), pin == 13 ? ARD_OUTPUT : ofArduino::noMode) << pin;
    }
    EXPECT_EQ(client.getDigitalPortLevels(0), 0);
    EXPECT_EQ(client.getDigitalPortLevels(1), 0);
    EXPECT_FALSE(board.nextLine(200ms)) << "a pin moved although nothing was written";
    EXPECT_EQ(log.str(), "");
}

TEST_F(ofArduinoAgainstBoard, writtenPinsMoveTheBoardsPins) {
    becomeReady();
    client.sendDigital(13, 1);  // an output without a mode message
    expectPinLine(13, 1);
    client.sendDigital(13, 0);
    expectPinLine(13, 0);

    for (int pin : {3, 4, 5, 9}) {
        client.sendDigitalPinMode(pin, ARD_OUTPUT);
        client.sendDigital(pin, 1);
        expectPinLine(pin, 1);
        client.sendDigital(pin, 0);
        expectPinLine(pin, 0);
    }

    // What is written right before the port is closed still reaches the board.
    client.sendDigital(13, 1);
    client.disconnect();
    expectPinLine(13, 1);
    EXPECT_EQ(log.str(), "");
}

TEST_F(ofArduinoAgainstBoard, reopeningThePortResetsTheBoard) {
    becomeReady();
    client.sendDigital(13, 1);
    expectPinLine(13, 1);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(client.connect(board.portLink(), 57600));
    testing::internal::GetCapturedStdout();
    expectBootWithAllPinsLow();
}
