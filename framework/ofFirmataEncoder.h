#pragma once

#include <cstddef>
#include <functional>

// Turns the Firmata messages the client sends into bytes for a sink (the serial port,
// or a buffer in tests). Arguments are masked to the protocol's 7-bit data bytes.
class ofFirmataEncoder {
public:
    using ByteSink = std::function<void(const unsigned char* bytes, size_t count)>;

    explicit ofFirmataEncoder(ByteSink sink);

    // 0xF4 pin mode
    void sendPinMode(int pin, int mode);
    // 0xD0+port on/off
    void sendReportDigital(int port, bool on);
    // 0x90+port, levels bits 0-6, levels bit 7
    void sendDigitalPort(int port, int levels);

private:
    void send(const unsigned char* bytes, size_t count);

    ByteSink sink;
};
