/*
 * Builds each Firmata message in a small local array and hands it whole to the sink in one call;
 * with an empty sink nothing is written. Channels are masked to their low four bits and data to
 * seven.
 */
#include "ofFirmataEncoder.h"

#include <utility>

namespace {
const unsigned char setPinMode = 0xF4;
const unsigned char reportDigital = 0xD0;
const unsigned char digitalMessage = 0x90;

unsigned char dataByte(int value) { return static_cast<unsigned char>(value & 0x7F); }

unsigned char commandOnChannel(unsigned char command, int channel) {
    return static_cast<unsigned char>(command | (channel & 0x0F));
}
}  // namespace

ofFirmataEncoder::ofFirmataEncoder(ByteSink byteSink) : sink(std::move(byteSink)) {}

void ofFirmataEncoder::sendPinMode(int pin, int mode) {
    const unsigned char message[] = {setPinMode, dataByte(pin), dataByte(mode)};
    send(message, sizeof(message));
}

void ofFirmataEncoder::sendReportDigital(int port, bool on) {
    const unsigned char message[] = {commandOnChannel(reportDigital, port), dataByte(on ? 1 : 0)};
    send(message, sizeof(message));
}

void ofFirmataEncoder::sendDigitalPort(int port, int levels) {
    // Levels travel as two 7-bit bytes: 165 gives 0x25, then 1.
    const unsigned char message[] = {commandOnChannel(digitalMessage, port), dataByte(levels),
                                     dataByte(levels >> 7)};
    send(message, sizeof(message));
}

void ofFirmataEncoder::send(const unsigned char* bytes, size_t count) {
    // An empty function is skipped rather than called.
    if (sink) sink(bytes, count);
}
