/*
 * Decodes Firmata input as a state machine: parse passes command bytes (high bit set) to
 * startMessage, and data bytes to the current message or the sysex buffer. A fixed-length message
 * completes in finishMessage once its data count is reached, storing port, analog or version
 * values. A sysex collects until its end byte, then finishSysex reads a firmware report. Unknown
 * commands switch to skipping until the next command byte.
 */
#include "ofFirmataDecoder.h"

namespace {
const unsigned char commandBit = 0x80;
const unsigned char digitalMessage = 0x90;
const unsigned char analogMessage = 0xE0;
const unsigned char reportAnalog = 0xC0;
const unsigned char reportDigital = 0xD0;
const unsigned char startSysex = 0xF0;
const unsigned char setPinMode = 0xF4;
const unsigned char endSysex = 0xF7;
const unsigned char protocolVersion = 0xF9;
const unsigned char systemReset = 0xFF;
const unsigned char reportFirmware = 0x79;

// Commands carrying a channel (port or pin) in their low nibble.
unsigned char commandKind(unsigned char command) {
    // Below the system range the low nibble is the channel and is masked off, so 0x93 gives 0x90;
    // system commands are kept whole.
    return command < 0xF0 ? static_cast<unsigned char>(command & 0xF0) : command;
}

// Data bytes that follow a command, or -1 for a command this decoder does not know.
int dataBytesOf(unsigned char command) {
    switch (commandKind(command)) {
    case digitalMessage:
    case analogMessage:
    case protocolVersion:
    case setPinMode: return 2;
    case reportAnalog:
    case reportDigital: return 1;
    case systemReset: return 0;
    default: return -1;
    }
}

// Joins two 7-bit data bytes, low first: 5 and 1 give 5 + 128 = 133.
int fourteenBits(unsigned char low, unsigned char high) { return low | (high << 7); }
}  // namespace

void ofFirmataDecoder::parse(unsigned char byte) {
    if (byte & commandBit) {
        startMessage(byte);
        return;
    }
    switch (state) {
    case State::message: addDataByte(byte); break;
    case State::sysex:
        // Bytes past sysexCapacity are dropped and mark the sysex, so finishSysex ignores it.
        if (sysexLength < sysex.size()) {
            sysex[sysexLength++] = byte;
        } else {
            sysexOverflowed = true;
        }
        break;
    case State::idle:
    case State::skipping: break;
    }
}

int ofFirmataDecoder::getDigitalPort(int port) const {
    return port >= 0 && port < channels ? digitalPorts[port] : 0;
}

int ofFirmataDecoder::getAnalog(int channel) const {
    return channel >= 0 && channel < channels ? analogValues[channel] : 0;
}

void ofFirmataDecoder::startMessage(unsigned char newCommand) {
    if (newCommand == endSysex) {
        // An end byte outside a sysex only returns the decoder to idle.
        if (state == State::sysex) finishSysex();
        state = State::idle;
        return;
    }
    command = newCommand;
    dataCount = 0;
    if (newCommand == startSysex) {
        state = State::sysex;
        sysexLength = 0;
        sysexOverflowed = false;
        return;
    }
    int count = dataBytesOf(newCommand);
    if (count < 0) {
        state = State::skipping;
        return;
    }
    expectedDataBytes = static_cast<size_t>(count);
    state = State::message;
    // A command without data (system reset) completes at once.
    if (expectedDataBytes == 0) finishMessage();
}

void ofFirmataDecoder::addDataByte(unsigned char byte) {
    data[dataCount++] = byte;
    if (dataCount == expectedDataBytes) finishMessage();
}

void ofFirmataDecoder::finishMessage() {
    // The channel is at most 15, within the 16-entry digitalPorts and analogValues.
    int channel = command & 0x0F;
    switch (commandKind(command)) {
    case digitalMessage: digitalPorts[channel] = fourteenBits(data[0], data[1]); break;
    case analogMessage: analogValues[channel] = fourteenBits(data[0], data[1]); break;
    case protocolVersion:
        majorProtocolVersion = data[0];
        minorProtocolVersion = data[1];
        break;
    default: break;
    }
    state = State::idle;
}

void ofFirmataDecoder::finishSysex() {
    if (sysexOverflowed || sysexLength == 0) return;
    if (sysex[0] == reportFirmware) readFirmwareReport();
}

// 0x79, major, minor, then the name as 7-bit pairs (low bits first).
void ofFirmataDecoder::readFirmwareReport() {
    if (sysexLength < 3) return;
    majorFirmwareVersion = sysex[1];
    minorFirmwareVersion = sysex[2];
    firmwareName.clear();
    // Each name character takes a pair of bytes and a trailing odd byte is ignored, so a length of
    // 8 gives two characters.
    for (size_t i = 3; i + 1 < sysexLength; i += 2) {
        firmwareName += static_cast<char>(fourteenBits(sysex[i], sysex[i + 1]) & 0xFF);
    }
}
