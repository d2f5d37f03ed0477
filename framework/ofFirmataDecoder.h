#pragma once

#include <array>
#include <cstddef>
#include <string>

// Reads what a Firmata board sends, one byte at a time, and keeps the last value of each
// kind of report. Whatever arrives, it stays within its buffers: a command byte always
// starts a new message (ending any unfinished one), data bytes outside a message and
// unknown commands are skipped, and a sysex longer than its buffer is dropped.
class ofFirmataDecoder {
public:
    static constexpr int channels = 16;
    static constexpr size_t sysexCapacity = 512;

    void parse(unsigned char byte);

    int getMajorProtocolVersion() const { return majorProtocolVersion; }
    int getMinorProtocolVersion() const { return minorProtocolVersion; }
    int getMajorFirmwareVersion() const { return majorFirmwareVersion; }
    int getMinorFirmwareVersion() const { return minorFirmwareVersion; }
    const std::string& getFirmwareName() const { return firmwareName; }
    // Levels of a port's input pins, 0 until the board reports them; 0 out of range.
    int getDigitalPort(int port) const;
    // Last analog reading of a channel, 0 until reported; 0 out of range.
    int getAnalog(int channel) const;

private:
    enum class State { idle, message, sysex, skipping };

    void startMessage(unsigned char command);
    void addDataByte(unsigned char byte);
    void finishMessage();
    void finishSysex();
    void readFirmwareReport();

    State state = State::idle;
    unsigned char command = 0;
    size_t expectedDataBytes = 0;
    std::array<unsigned char, 2> data{};
    size_t dataCount = 0;
    std::array<unsigned char, sysexCapacity> sysex{};
    size_t sysexLength = 0;
    bool sysexOverflowed = false;

    int majorProtocolVersion = 0;
    int minorProtocolVersion = 0;
    int majorFirmwareVersion = 0;
    int minorFirmwareVersion = 0;
    std::string firmwareName;
    std::array<int, channels> digitalPorts{};
    std::array<int, channels> analogValues{};
};
