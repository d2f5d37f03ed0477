/*
 * Checks that ofFirmataDecoder, fed one byte at a time, reads the version report, firmware report,
 * capability, analog mapping, pin state and string sysexes, digital port and analog messages that
 * a standard Firmata board sends. The getters return 0 for ports and analog pins that never
 * received a message or lie out of range. A table of malformed streams shows that bad input is
 * skipped without being taken: each stream is followed by a version report that must still be
 * read. A later firmware report replaces an earlier one.
 */
#include "ofFirmataDecoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
using Bytes = std::vector<unsigned char>;

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void feed(ofFirmataDecoder& decoder, const Bytes& bytes) {
    // The decoder only ever sees single bytes, so a message split anywhere must still be
    // assembled.
    for (unsigned char byte : bytes) decoder.parse(byte);
}

// Sysex firmware report: 0x79, major, minor, name as 7-bit pairs.
Bytes firmwareReport(int major, int minor, const std::string& name) {
    Bytes bytes = {0xF0, 0x79, static_cast<unsigned char>(major), static_cast<unsigned char>(minor)};
    for (char c : name) {
        // Each character goes as two 7-bit bytes, low bits first, since sysex data bytes must keep
        // the top bit clear.
        bytes.push_back(c & 0x7F);
        bytes.push_back((c >> 7) & 0x7F);
    }
    bytes.push_back(0xF7);
    return bytes;
}

// The version report that follows every malformed stream; the test expects protocol 2.5 from it.
const Bytes versionProbe = {0xF9, 0x02, 0x05};

// Capability reply of an Uno-like board: per pin (mode, resolution) pairs ended by 0x7F.
Bytes capabilityReply() {
    Bytes bytes = {0xF0, 0x6C};
    // The same per-pin block is repeated for 20 pins, and each block ends with 0x7F.
    for (int pin = 0; pin < 20; ++pin) {
        bytes.insert(bytes.end(), {0x00, 0x01, 0x01, 0x01, 0x03, 0x08, 0x04, 0x0E, 0x7F});
    }
    bytes.push_back(0xF7);
    return bytes;
}
}  // namespace

TEST(ofFirmataDecoder, readsWhatAStandardFirmataBoardSends) {
    ofFirmataDecoder decoder;
    feed(decoder, concat({{0xF9, 0x02, 0x04},
                          firmwareReport(2, 4, "StandardFirmata.ino"),
                          capabilityReply(),
                          {0xF0, 0x6A, 0x7F, 0x7F, 0x00, 0x01, 0x02, 0xF7},  // analog mapping
                          {0xF0, 0x6E, 0x0D, 0x01, 0x01, 0xF7},              // pin state
                          {0xF0, 0x71, 0x48, 0x00, 0x69, 0x00, 0xF7},        // string
                          {0x91, 0x20, 0x01},                                 // port 1: pins 13, 15
                          {0x9F, 0x7F, 0x01},
                          {0xE5, 0x7F, 0x07},                                 // A5 = 1023
                          {0xEF, 0x01, 0x00}}));
    EXPECT_EQ(decoder.getMajorProtocolVersion(), 2);
    EXPECT_EQ(decoder.getMinorProtocolVersion(), 4);
    EXPECT_EQ(decoder.getMajorFirmwareVersion(), 2);
    EXPECT_EQ(decoder.getMinorFirmwareVersion(), 4);
    EXPECT_EQ(decoder.getFirmwareName(), "StandardFirmata.ino");
    // The two data bytes are seven low bits and then the eighth: 0x20 | (0x01 << 7) = 0xA0, so
    // bits 5 and 7 of port 1 are set, which are pins 13 and 15.
    EXPECT_EQ(decoder.getDigitalPort(1), 0xA0);
    EXPECT_EQ(decoder.getDigitalPort(15), 0xFF);
    // 0x7F | (0x07 << 7) = 127 + 896 = 1023.
    EXPECT_EQ(decoder.getAnalog(5), 1023);
    EXPECT_EQ(decoder.getAnalog(15), 1);
    // Ports and analog pins that got no message read 0, and so does the out-of-range index -1.
    EXPECT_EQ(decoder.getDigitalPort(0), 0);
    EXPECT_EQ(decoder.getDigitalPort(16), 0);
    EXPECT_EQ(decoder.getAnalog(-1), 0);
}

// Every stream is followed by a version report, which must always be understood again.
TEST(ofFirmataDecoder, skipsMalformedInputAndRecoversAtTheNextCommand) {
    struct Case {
        const char* name;
        Bytes stream;
        std::function<void(const ofFirmataDecoder&)> check;
    };
    auto nothingTaken = [](const ofFirmataDecoder& d) {
        EXPECT_EQ(d.getFirmwareName(), "");
        EXPECT_EQ(d.getDigitalPort(0), 0);
        EXPECT_EQ(d.getAnalog(0), 0);
    };
    // Far longer than any sysex buffer, so the decoder must stop collecting rather than grow
    // without bound.
    const Bytes endless(100000, 0x41);
    const Case cases[] = {
        {"stray data bytes", Bytes(50, 0x33), nothingTaken},
        {"endless sysex", concat({{0xF0, 0x79, 0x02, 0x05}, endless}), nothingTaken},
        {"sysex longer than its buffer is dropped",
         concat({{0xF0, 0x79, 0x02, 0x05}, endless, {0xF7}}),
         [](const ofFirmataDecoder& d) { EXPECT_EQ(d.getMajorFirmwareVersion(), 0); }},
        {"a command byte inside a digital message drops it",
         {0x90, 0x05, 0xE0, 0x10, 0x00, 0x07},
         [](const ofFirmataDecoder& d) {
             // The 0xE0 command cuts the digital message short, and its own two data bytes give
             // analog 0 = 0x10 | (0x00 << 7) = 16. The trailing 0x07 is then a stray byte.
             EXPECT_EQ(d.getDigitalPort(0), 0);
             EXPECT_EQ(d.getAnalog(0), 16);
         }},
        {"a command byte inside a sysex drops the sysex",
         concat({{0xF0, 0x79, 0x02, 0x05, 0x41, 0x00}, {0x91, 0x01, 0x00}, {0x42, 0x00, 0xF7}}),
         [](const ofFirmataDecoder& d) {
             // The 0x91 inside the firmware report ends that sysex unfinished, so no name is kept,
             // while the digital message it starts is read in full.
             EXPECT_EQ(d.getFirmwareName(), "");
             EXPECT_EQ(d.getDigitalPort(1), 1);
         }},
        {"data after a complete message is no second message",
         {0x90, 0x01, 0x00, 0x05, 0x00},
         [](const ofFirmataDecoder& d) { EXPECT_EQ(d.getDigitalPort(0), 1); }},
        {"end of sysex without a start", {0xF7, 0xF7, 0x10}, nothingTaken},
        {"empty and too short firmware reports", {0xF0, 0xF7, 0xF0, 0x79, 0xF7, 0xF0, 0x79, 0x02, 0xF7},
         nothingTaken},
        {"a firmware name with an odd byte keeps the whole characters",
         {0xF0, 0x79, 0x02, 0x05, 0x41, 0x00, 0x42, 0xF7},
         [](const ofFirmataDecoder& d) { EXPECT_EQ(d.getFirmwareName(), "A"); }},
        {"unknown commands and their data", {0xA0, 0x10, 0x20, 0xF5, 0x01, 0x01, 0x80, 0x7F, 0xFE},
         nothingTaken},
        {"messages the board does not send are read past",
         {0xF4, 0x0D, 0x01, 0xD0, 0x01, 0xC3, 0x01, 0xFF, 0x90, 0x02, 0x00},
         [](const ofFirmataDecoder& d) { EXPECT_EQ(d.getDigitalPort(0), 2); }},
        {"stream ending inside a version report", {0xF9, 0x03}, nothingTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ofFirmataDecoder decoder;
        feed(decoder, c.stream);
        // The version report comes last, so it shows the decoder is back in step after each
        // stream.
        feed(decoder, versionProbe);
        EXPECT_EQ(decoder.getMajorProtocolVersion(), 2);
        EXPECT_EQ(decoder.getMinorProtocolVersion(), 5);
        // Each case checks its own state only after the version report has been read.
        c.check(decoder);
    }
}

// The second report must overwrite the name completely: "x" is shorter than the earlier name, so
// nothing of the first may remain.
TEST(ofFirmataDecoder, aLaterFirmwareReportReplacesTheEarlierOne) {
    ofFirmataDecoder decoder;
    feed(decoder, concat({firmwareReport(2, 4, "StandardFirmata.ino"), firmwareReport(3, 1, "x")}));
    EXPECT_EQ(decoder.getFirmwareName(), "x");
    EXPECT_EQ(decoder.getMajorFirmwareVersion(), 3);
    EXPECT_EQ(decoder.getMinorFirmwareVersion(), 1);
}
