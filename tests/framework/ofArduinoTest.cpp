/*
 * Tests the pin-control client against a pseudo-terminal. A fixture connects the client to the
 * pty's slave end under a manual clock, captures its log and device listing, and reads back from
 * the master end every byte the client writes. The expected bytes follow the Firmata layout: 0xF4
 * sets a pin mode, 0xD0 or 0xD1 turns a port's report on or off, and 0x90 or 0x91 carries a port's
 * levels in two seven-bit bytes. Other tests feed replies into the master and call update, or
 * close the master to make the line fail, then check readiness, reconnecting and the rest levels.
 * Time moves only when a test sets or advances a clock, or when the client sleeps on the
 * booting-board clock.
 */
#include "ofArduino.h"
#include "ofLog.h"
#include "ofManualClock.h"
#include "testPty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {
using Bytes = std::vector<unsigned char>;

// A client connected to a pty at a given time of a manual clock.
struct ConnectedBoard {
    // The log stream is redirected before connecting so that any error line from connect lands in
    // log, and stdout is captured because connecting prints the device listing.
    explicit ConnectedBoard(uint64_t connectMillis = 0) {
        clock.setMillis(connectMillis);
        ofSetLogStream(&log);
        testing::internal::CaptureStdout();
        connected = board.connect(pty.slavePath(), 57600);
        listing = testing::internal::GetCapturedStdout();
    }
    // Detaches log before the fixture's ostringstream is destroyed.
    ~ConnectedBoard() { ofSetLogStream(nullptr); }

    // What the client sent, ended by a mode message for pin 0 (it sends no report and
    // nothing else here sends it), so that bytes sent where none should be show up.
    Bytes sentBytes(size_t expected) {
        // Input mode for pin 0 encodes as F4 00 00 with no report byte, because pin 0 has no port.
        // Reading the expected count plus these three bytes and comparing all of them means any
        // extra byte shifts the marker and fails the check.
        board.sendDigitalPinMode(0, ARD_INPUT);
        return pty.read(expected + endMarker.size());
    }

    static Bytes withEndMarker(Bytes bytes) {
        bytes.insert(bytes.end(), endMarker.begin(), endMarker.end());
        return bytes;
    }

    static inline const Bytes endMarker = {0xF4, 0x00, 0x00};
    ofManualClock clock;
    testPty pty;
    std::ostringstream log;
    ofArduino board;
    bool connected = false;
    std::string listing;
};

// The one-time pin configuration of the printer program.
void configurePrinterPins(ofArduino& board) {
    // Sends modes for pins 0 to 12, then again for 5, 9, 4 and 3; pin 13 needs no mode because it
    // starts as an output.
    for (int pin = 0; pin <= 12; ++pin) board.sendDigitalPinMode(pin, ARD_OUTPUT);
    for (int pin : {5, 9, 4, 3}) board.sendDigitalPinMode(pin, ARD_OUTPUT);
    // Every pin starts without a value, so each of these is a change and sends its port's levels.
    for (int pin : {3, 4, 12, 13}) board.sendDigital(pin, 0);
}

// After each output mode on pins 2 to 12, the port's report is turned off (D0 for pins 2 to 7, D1
// for pins 8 to 12), since no pin of that port is an input. The repeated modes send the same five
// bytes again. Two all-zero level writes for port 0 and two for port 1 follow.
const Bytes printerConfiguration = {
    0xF4, 0x00, 0x01,  // pins 0 and 1: no port, no report
    0xF4, 0x01, 0x01,
    0xF4, 0x02, 0x01, 0xD0, 0x00,
    0xF4, 0x03, 0x01, 0xD0, 0x00,
    0xF4, 0x04, 0x01, 0xD0, 0x00,
    0xF4, 0x05, 0x01, 0xD0, 0x00,
    0xF4, 0x06, 0x01, 0xD0, 0x00,
    0xF4, 0x07, 0x01, 0xD0, 0x00,
    0xF4, 0x08, 0x01, 0xD1, 0x00,
    0xF4, 0x09, 0x01, 0xD1, 0x00,
    0xF4, 0x0A, 0x01, 0xD1, 0x00,
    0xF4, 0x0B, 0x01, 0xD1, 0x00,
    0xF4, 0x0C, 0x01, 0xD1, 0x00,
    0xF4, 0x05, 0x01, 0xD0, 0x00,  // 5, 9, 4, 3 again
    0xF4, 0x09, 0x01, 0xD1, 0x00,
    0xF4, 0x04, 0x01, 0xD0, 0x00,
    0xF4, 0x03, 0x01, 0xD0, 0x00,
    0x90, 0x00, 0x00,  // pins 3, 4, 12, 13 low
    0x90, 0x00, 0x00,
    0x91, 0x00, 0x00,
    0x91, 0x00, 0x00,
};
}  // namespace

TEST(ofArduinoWire, printerConfigurationIsByteExactAndRepeatingItSendsOnlyModes) {
    ConnectedBoard fixture;
    ASSERT_TRUE(fixture.connected);
    configurePrinterPins(fixture.board);
    EXPECT_EQ(fixture.pty.read(printerConfiguration.size()), printerConfiguration);

    // These values match the record, so the writes send nothing and only the end marker arrives.
    for (int pin : {3, 4, 12, 13}) fixture.board.sendDigital(pin, 0);
    EXPECT_EQ(fixture.sentBytes(0), ConnectedBoard::endMarker);
}

TEST(ofArduinoWire, digitalWritesSendThePortLevelsOnlyForChangedInputOrOutputPins) {
    using Steps = std::function<void(ofArduino&)>;
    struct Case {
        const char* name;
        Steps steps;
        Bytes expected;
    };
    // Pin p is in port p/8 at bit p%8, and bit 7 travels in the second data byte. Pin 13 high is
    // port 1, bit 5, which gives 0x91 0x20 0x00.
    const Case cases[] = {
        {"pin 13 is an output from the start", [](ofArduino& b) { b.sendDigital(13, 1); },
         {0x91, 0x20, 0x00}},
        {"a pin without a mode sends nothing", [](ofArduino& b) { b.sendDigital(5, 1); }, {}},
        {"pwm and servo pins send nothing",
         [](ofArduino& b) {
             // PWM (mode 3) and servo (mode 4) send only their mode bytes and no report change,
             // and writes to these pins are dropped.
             b.sendDigitalPinMode(6, ARD_PWM);
             b.sendDigitalPinMode(10, ARD_SERVO);
             b.sendDigital(6, 1);
             b.sendDigital(10, 1);
         },
         {0xF4, 0x06, 0x03, 0xF4, 0x0A, 0x04}},
        {"an input pin is written",
         [](ofArduino& b) {
             // An input mode turns its port's report on (D0 01), and a write to an input pin still
             // sends the levels: pin 2 is bit 2, so 0x04.
             b.sendDigitalPinMode(2, ARD_INPUT);
             b.sendDigital(2, 1);
         },
         {0xF4, 0x02, 0x00, 0xD0, 0x01, 0x90, 0x04, 0x00}},
        {"pin 7 is bit 7: the second data byte",
         [](ofArduino& b) {
             b.sendDigitalPinMode(7, ARD_OUTPUT);
             b.sendDigital(7, 1);
         },
         {0xF4, 0x07, 0x01, 0xD0, 0x00, 0x90, 0x00, 0x01}},
        {"the whole port byte is sent, both ports kept apart",
         [](ofArduino& b) {
             // Levels build up per port. Pin 3 gives 0x08, pin 5 adds 0x20 to make 0x28, pin 12
             // joins pin 13 in port 1 as 0x30, and pin 3 going low leaves 0x20.
             b.sendDigital(13, 1);
             for (int pin : {3, 5, 12}) b.sendDigitalPinMode(pin, ARD_OUTPUT);
             b.sendDigital(3, 1);
             b.sendDigital(5, 1);
             b.sendDigital(12, 1);
             b.sendDigital(3, 0);
         },
         {0x91, 0x20, 0x00, 0xF4, 0x03, 0x01, 0xD0, 0x00, 0xF4, 0x05, 0x01, 0xD0, 0x00, 0xF4, 0x0C,
          0x01, 0xD1, 0x00, 0x90, 0x08, 0x00, 0x90, 0x28, 0x00, 0x91, 0x30, 0x00, 0x90, 0x20, 0x00}},
        {"an unchanged value is sent once, a forced one again",
         [](ofArduino& b) {
             // The second 0 matches the record and is dropped; the third argument forces a send
             // anyway.
             b.sendDigital(13, 0);
             b.sendDigital(13, 0);
             b.sendDigital(13, 0, true);
         },
         {0x91, 0x00, 0x00, 0x91, 0x00, 0x00}},
        {"pins 0, 1 and pins past 13 have no port",
         [](ofArduino& b) {
             // Pins 0 and 1 and the out-of-range pins -1 and 14 send no levels, and a mode for 14
             // sends nothing at all.
             b.sendDigital(0, 1);
             b.sendDigital(1, 1);
             b.sendDigital(14, 1);
             b.sendDigital(-1, 1);
             b.sendDigitalPinMode(14, ARD_OUTPUT);
         },
         {}},
    };
    // Each case gets a fresh fixture, so no record left by an earlier case changes what a write
    // sends.
    for (const Case& c : cases) {
        ConnectedBoard fixture;
        c.steps(fixture.board);
        EXPECT_EQ(fixture.sentBytes(c.expected.size()), ConnectedBoard::withEndMarker(c.expected))
            << c.name;
    }
}

TEST(ofArduinoWire, outputModeTurnsReportingOffOnlyWhenNoPinOfItsPortIsAnInput) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> modes;  // pin, mode
        Bytes expected;
    };
    // After an output mode, the report-off byte is left out while another pin of the same port is
    // an input. When the input pin itself becomes an output, no input is left on the port, so D0
    // 00 follows.
    const Case cases[] = {
        {"input pin 2 keeps port 0 reporting", {{2, ARD_INPUT}, {3, ARD_OUTPUT}},
         {0xF4, 0x02, 0x00, 0xD0, 0x01, 0xF4, 0x03, 0x01}},
        {"the input pin itself becoming an output", {{2, ARD_INPUT}, {2, ARD_OUTPUT}},
         {0xF4, 0x02, 0x00, 0xD0, 0x01, 0xF4, 0x02, 0x01, 0xD0, 0x00}},
        {"an input on the other port does not count", {{9, ARD_INPUT}, {3, ARD_OUTPUT}},
         {0xF4, 0x09, 0x00, 0xD1, 0x01, 0xF4, 0x03, 0x01, 0xD0, 0x00}},
        {"a pwm pin sends no report", {{3, ARD_PWM}}, {0xF4, 0x03, 0x03}},
    };
    for (const Case& c : cases) {
        ConnectedBoard fixture;
        for (auto [pin, mode] : c.modes) fixture.board.sendDigitalPinMode(pin, mode);
        EXPECT_EQ(fixture.sentBytes(c.expected.size()), ConnectedBoard::withEndMarker(c.expected))
            << c.name;
    }
}

TEST(ofArduinoState, startsWithNoValuesAndPin13AnOutputAndRecordsWrites) {
    ofArduino board;
    for (int pin = 0; pin < ofArduino::pins; ++pin) {
        EXPECT_EQ(board.getDigital(pin), ofArduino::noValue) << pin;
        EXPECT_EQ(board.getDigitalPinMode(pin), pin == 13 ? ARD_OUTPUT : ofArduino::noMode) << pin;
    }
    board.sendDigitalPinMode(9, ARD_OUTPUT);
    board.sendDigital(9, 1);
    board.sendDigital(13, 1);
    EXPECT_EQ(board.getDigital(9), 1);
    EXPECT_EQ(board.getDigitalPinMode(9), ARD_OUTPUT);
    // Port levels are a bitmask of the recorded highs. Pin 9 is port 1, bit 1 (0x02), and pin 13
    // is bit 5 (0x20), which gives 0x22; port 0 has none.
    EXPECT_EQ(board.getDigitalPortLevels(0), 0);
    EXPECT_EQ(board.getDigitalPortLevels(1), 0x22);
}

TEST(ofArduinoReadiness, comesStrictlyAfterFourSecondsFromConnectAndOnlyForAnOpenPort) {
    struct Case {
        uint64_t millisSinceConnect;
        bool ready;
    };
    // The board connects at 10000 ms and is ready only once more than 4000 ms have passed: at
    // 14000 ms it is not ready, at 14001 ms it is.
    const Case cases[] = {{0, false}, {3999, false}, {4000, false}, {4001, true}, {60000, true}};
    for (const Case& c : cases) {
        ConnectedBoard fixture(10000);
        fixture.clock.advanceMillis(c.millisSinceConnect);
        EXPECT_EQ(fixture.board.isArduinoReady(), c.ready) << c.millisSinceConnect << " ms";
    }

    ofManualClock clock;
    ofArduino unconnected;
    clock.advanceMillis(60000);
    EXPECT_FALSE(unconnected.isArduinoReady());
}

TEST(ofArduinoConnect, listsDevicesAndForAMissingPortLogsTheErrorAndNeverGetsReady) {
    ofManualClock clock;
    std::ostringstream log;
    ofSetLogStream(&log);
    ofArduino board;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(board.connect("/nonexistent/COM10", 57600));
    std::string listing = testing::internal::GetCapturedStdout();
    // rfind at position 0 checks that the listing starts with this prefix.
    EXPECT_EQ(listing.rfind("ofSerial: listing devices (", 0), 0u) << listing;
    EXPECT_EQ(log.str(), "OF_ERROR: ofSerial: unable to open port\n");

    clock.advanceMillis(60000);
    EXPECT_FALSE(board.isArduinoReady());
    // Writing to and updating a port that never opened must add no log line, as the second log
    // check shows.
    board.sendDigital(13, 1);
    board.update();
    EXPECT_EQ(log.str(), "OF_ERROR: ofSerial: unable to open port\n");
    ofSetLogStream(nullptr);
}

TEST(ofArduinoUpdate, decodesAtMost512BytesACall) {
    ConnectedBoard fixture;
    // The readLimit stray bytes use up the first call's whole budget, so the version report is
    // decoded only on the next call.
    Bytes input(ofArduino::readLimit + 3, 0x55);  // stray data bytes, then a version report
    std::copy_n(Bytes{0xF9, 0x02, 0x05}.begin(), 3, input.end() - 3);
    fixture.pty.write(input);
    // Waits until every byte is readable, so the first update cannot see fewer bytes because of
    // timing.
    fixture.pty.waitUntilPending(input.size());

    fixture.board.update();
    // Major version 0 means no report has been decoded yet; the stray bytes are dropped without a
    // log line.
    EXPECT_EQ(fixture.board.getMajorProtocolVersion(), 0);
    fixture.board.update();
    EXPECT_EQ(fixture.board.getMajorProtocolVersion(), 2);
    EXPECT_EQ(fixture.board.getMinorProtocolVersion(), 5);
    EXPECT_EQ(fixture.log.str(), "");
}

// A line that fails once is lost: one line from the serial layer, one saying so, then quiet
// whatever is read or written, until the client connects again.
TEST(ofArduinoSerialErrors, aHungUpLineIsLostAtItsFirstFailureAndThenStaysQuiet) {
    struct Case {
        const char* firstUse;
        std::function<void(ofArduino&)> use;
        const char* serialLine;
    };
    const Case cases[] = {
        {"read", [](ofArduino& board) { board.update(); }, "OF_ERROR: ofSerial: trouble reading from port\n"},
        {"write", [](ofArduino& board) { board.sendDigital(13, 1); }, "OF_ERROR: ofSerial: Can't write to com port\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstUse);
        ConnectedBoard fixture;
        // Moves time past the 4000 ms boot period, so that not being ready afterward comes from
        // the lost link and not from booting.
        fixture.clock.advanceMillis(5000);
        // Closing the master makes the next read or write on the slave fail.
        fixture.pty.closeMaster();
        c.use(fixture.board);
        // More reads and writes after the first failure must add no line, so the log holds exactly
        // two.
        fixture.board.update();
        fixture.board.sendDigital(13, 1);
        fixture.board.sendDigital(13, 0);
        fixture.board.update();
        EXPECT_EQ(fixture.log.str(), std::string(c.serialLine) + "OF_ERROR: ofArduino: board link lost on " +
                                         fixture.pty.slavePath() + "\n");
        // The write of 0 is still recorded, although nothing can be sent.
        EXPECT_EQ(fixture.board.getDigital(13), 0);
        EXPECT_TRUE(fixture.board.hasLostLink());
        EXPECT_FALSE(fixture.board.isArduinoReady());
        EXPECT_FALSE(fixture.board.isBooting());
    }
}

TEST(ofArduinoConnect, reconnectingMeetsANewBoardAndAPortThatIsGoneStaysLostQuietly) {
    ConnectedBoard fixture;
    configurePrinterPins(fixture.board);
    ASSERT_EQ(fixture.sentBytes(printerConfiguration.size()), ConnectedBoard::withEndMarker(printerConfiguration));

    fixture.clock.advanceMillis(5000);
    ASSERT_TRUE(fixture.board.reconnect());
    // Reconnecting starts a new boot period, so the board is ready only after more than 4000 ms
    // more.
    EXPECT_TRUE(fixture.board.isBooting()) << "the board resets when its port opens";
    fixture.clock.advanceMillis(4001);
    EXPECT_TRUE(fixture.board.isArduinoReady());
    // The full configuration, level writes included, shows that the pin record was cleared on
    // reconnect.
    configurePrinterPins(fixture.board);
    EXPECT_EQ(fixture.sentBytes(printerConfiguration.size()), ConnectedBoard::withEndMarker(printerConfiguration))
        << "nothing of the earlier board's pins is taken for known";

    fixture.pty.closeMaster();
    fixture.board.update();
    const std::string lossLines = fixture.log.str();
    // With the master closed the port is gone, so reconnect fails without adding to the log.
    EXPECT_FALSE(fixture.board.reconnect());
    EXPECT_TRUE(fixture.board.hasLostLink());
    EXPECT_EQ(fixture.log.str(), lossLines) << "trying a port that is gone adds no line";
}

// The rest levels go over what was written (the column's direction, pin 9, stays backward) and
// leave the record alone: pin 13, recorded down, is sent again when it is lifted.
TEST(ofArduinoRest, aBoardsFirstBytesGetTheRestLevelsOnceAndTheClosingPortThoseNotAtRest) {
    ConnectedBoard fixture;
    fixture.board.setRestLevels({{3, ARD_HIGH}, {4, ARD_HIGH}, {13, ARD_LOW}});
    configurePrinterPins(fixture.board);
    fixture.board.sendDigital(9, ARD_HIGH);
    fixture.board.sendDigital(13, ARD_HIGH);
    // Discards the configuration plus six bytes: pin 9 high (91 02 00) and pin 13 high (91 22 00).
    fixture.pty.read(printerConfiguration.size() + 6);

    // Two boot reports arrive, but the rest levels must follow only the first.
    for (int report = 0; report < 2; ++report) {
        fixture.pty.write({0xF9, 0x02, 0x05});
        fixture.pty.waitUntilPending(3);
        fixture.board.update();
    }
    // The record keeps pin 13 high, even though the rest levels sent it low.
    EXPECT_EQ(fixture.board.getDigital(13), ARD_HIGH);
    fixture.board.sendDigital(13, ARD_LOW);
    // First come the rest levels for port 0, with pins 3 and 4 high (0x18), then port 1 with pin 9
    // high as written and pin 13 low (0x02). Last comes the write of pin 13 low, sent because the
    // record still said high.
    EXPECT_EQ(fixture.sentBytes(9), ConnectedBoard::withEndMarker({0x90, 0x18, 0x00, 0x91, 0x02, 0x00, 0x91, 0x02, 0x00}));

    fixture.board.disconnect();
    // Only port 0 differs from its rest levels; port 1 already matches, with pin 13 recorded low.
    EXPECT_EQ(fixture.pty.read(3), (Bytes{0x90, 0x18, 0x00})) << "pins 3 and 4 were last written low";
}

namespace {
// Time that passes only while the client sleeps, as it does waiting for a board; the board, reset
// by the opening of its port, sends its boot report once the time has come.
class bootingBoardClock : public ofManualClock {
public:
    // Marks a board that never reports; the constructor keeps it unscaled so that multiplying by
    // 1000 cannot overflow.
    static constexpr uint64_t never = UINT64_MAX;

    bootingBoardClock(testPty& pty, uint64_t reportMillis)
        : pty(pty), reportMicros(reportMillis == never ? never : reportMillis * 1000) {}

    void sleepMicros(uint64_t micros) override {
        ofManualClock::sleepMicros(micros);
        // Before the report is due, sleeping only advances time.
        if (nowMicros() < reportMicros) return;
        // Set to never first, so the report is written only once.
        reportMicros = never;
        pty.write({0xF9, 0x02, 0x05});
        // Blocks until the bytes are readable, so the client's next read finds them.
        pty.waitUntilPending(3);
    }

private:
    testPty& pty;
    uint64_t reportMicros;
};
}  // namespace

// A booting board drives every pin low after its boot report, and one closed before would run
// both motors with nobody to stop them: the port stays open until the board speaks, or until its
// boot time is up for one that does not reset when its port opens. The same after a reopen.
TEST(ofArduinoRest, aPortClosingBeforeTheBoardHasSpokenWaitsForItsFirstBytesOrItsBootTime) {
    // closedFromMillis is the earliest time the port may close: the report time, or 4001 ms after
    // the open when no report comes.
    struct Case {
        const char* name;
        uint64_t openedAtMillis;
        uint64_t reportMillis;
        uint64_t closedFromMillis;
    };
    const Case cases[] = {
        {"the boot report 1.9 s after the open", 0, 1900, 1900},
        {"a board that never speaks", 0, bootingBoardClock::never, 4001},
        {"the boot report 1.9 s after a reopen", 5000, 6900, 6900},
        {"a reopened board that never speaks", 5000, bootingBoardClock::never, 9001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectedBoard fixture;
        fixture.board.setRestLevels({{3, ARD_HIGH}, {4, ARD_HIGH}, {13, ARD_LOW}});
        // The test relies on the client's sleeps during disconnect going through this clock, which
        // writes the boot report once they reach reportMillis.
        bootingBoardClock clock(fixture.pty, c.reportMillis);
        // The reopen cases set the time to 5000 ms and reconnect, so the boot period is counted
        // from there: 5000 + 1900 = 6900, or 5000 + 4001 = 9001.
        if (c.openedAtMillis > 0) {
            clock.setMillis(c.openedAtMillis);
            ASSERT_TRUE(fixture.board.reconnect());
        }

        fixture.board.disconnect();
        // disconnect returns only after its wait, so the clock then shows when the port closed.
        const uint64_t closedAt = clock.nowMicros() / 1000;
        EXPECT_GE(closedAt, c.closedFromMillis);
        // The wait goes forward in sleeps, so closing may come up to bootPollMillis after the due
        // time.
        EXPECT_LE(closedAt, c.closedFromMillis + ofArduino::bootPollMillis);
        // The first six bytes are the rest levels of both ports: 0x18 for pins 3 and 4 high on
        // port 0, and 0x00 for pin 13 low on port 1, which is sent because no value was ever
        // written to it.
        EXPECT_EQ(fixture.pty.read(6), (Bytes{0x90, 0x18, 0x00, 0x91, 0x00, 0x00}));
    }
}
