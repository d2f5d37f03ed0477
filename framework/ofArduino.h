#pragma once

#include "ofFirmataDecoder.h"
#include "ofFirmataEncoder.h"
#include "ofSerial.h"

#include <array>
#include <string>
#include <vector>

enum ofArduinoPinMode {
    ARD_INPUT = 0,
    ARD_OUTPUT = 1,
    ARD_ANALOG = 2,
    ARD_PWM = 3,
    ARD_SERVO = 4,
};

const int ARD_LOW = 0;
const int ARD_HIGH = 1;

// Firmata client of a board on a serial port. It keeps, per pin, the mode and the value
// last written, and per port the levels of its pins as one byte; pins 2-7 are port 0 and
// pins 8-13 port 1 (bit = pin % 8), pins 0 and 1 (the board's serial line) belong to no port.
// Digital writes reach the wire only when they change a pin.
class ofArduino {
public:
    static constexpr int pins = 14;
    static constexpr int noValue = -1;
    static constexpr int noMode = -1;
    // Readiness comes strictly later than this after connect: the board resets when the
    // port opens and needs this long to boot.
    static constexpr float bootSeconds = 4.0f;
    static constexpr int readLimit = 512;
    // How often a wait for a booting board reads its port.
    static constexpr int bootPollMillis = 5;

    struct pinLevel {
        int pin;
        int level;
    };

    ofArduino();
    ~ofArduino();
    ofArduino(const ofArduino&) = delete;
    ofArduino& operator=(const ofArduino&) = delete;

    // Remembers the time of the call, lists the serial devices and opens the port. The board
    // resets when its port opens, so what was recorded of its pins is forgotten.
    bool connect(const std::string& device, int baud = 57600);
    // After a lost link: opens the same port again, quietly when it is still gone.
    bool reconnect();
    // Leaves the board at rest (awaitBoot), then closes the port.
    void disconnect();
    // Before the process stops or ends: a board that has not spoken since its port opened would
    // drive every pin low once it has booted, with nobody left to answer. Reads its port until
    // its first bytes come, which get the rest levels, or until its boot time is up, when it gets
    // them anyway (a board that does not reset when its port opens never speaks). Returns at
    // once for a board that has spoken, and for a closed port.
    void awaitBoot();
    bool isArduinoReady() const;
    // The port is open but the board has not had its boot time yet.
    bool isBooting() const;
    // A read or a write failed: the port has been closed, and stays so until reconnect.
    bool hasLostLink() const { return linkLost; }
    // Reads and decodes at most readLimit pending bytes. The first bytes a newly opened board
    // sends (its boot report) get the rest levels written back at once.
    void update();

    // The levels that leave the machine at rest. A booting board may drive its pins anyhow: they
    // reach it as soon as it is heard, before anything configures it, and again before the port
    // closes (awaitBoot); the process's signal fallback writes them when the program cannot, to
    // a board heard or past its boot time. Written as whole-port messages over the recorded
    // levels, and not recorded themselves, so what the client sends afterwards is what it would
    // have sent without them.
    void setRestLevels(const std::vector<pinLevel>& levels);

    // Sends the mode; for an output also turns digital reporting of the pin's port off
    // when no pin of that port is an input (an input turns it on).
    void sendDigitalPinMode(int pin, int mode);
    // For an input or output pin: sends the port's levels when value differs from the
    // last one written to the pin, or when forced. Value 1 sets the pin's bit, 0 clears it.
    void sendDigital(int pin, int value, bool force = false);

    int getDigitalPinMode(int pin) const;
    // The value last written to the pin, noValue before the first write.
    int getDigital(int pin) const;
    int getDigitalPortLevels(int port) const;

    // What the board reported about itself (version report and firmware sysex).
    int getMajorProtocolVersion() const { return decoder.getMajorProtocolVersion(); }
    int getMinorProtocolVersion() const { return decoder.getMinorProtocolVersion(); }
    int getMajorFirmwareVersion() const { return decoder.getMajorFirmwareVersion(); }
    int getMinorFirmwareVersion() const { return decoder.getMinorFirmwareVersion(); }
    const std::string& getFirmwareName() const { return decoder.getFirmwareName(); }

private:
    static constexpr int ports = 2;

    static bool isPin(int pin);
    static int portOf(int pin);
    bool portHasReportingPin(int port) const;
    void writeToPort(const unsigned char* bytes, size_t count);
    void startSession(bool opened);
    void loseLink();
    bool canTakeRestLevels() const;
    void readUntilHeardOrReady();
    bool portIsAtRest(int port) const;
    std::vector<unsigned char> restMessages(bool evenAtRest) const;
    void sendRestLevels();
    void publishRestBytes();

    ofSerial serial;
    ofFirmataEncoder encoder;
    ofFirmataDecoder decoder;
    bool connected = false;
    bool linkLost = false;
    bool heard = false;
    std::vector<pinLevel> restLevels;
    std::string portName;
    int portBaud = 57600;
    float connectTime = 0;
    std::array<int, pins> pinModes;
    std::array<int, pins> pinValues;
    std::array<bool, pins> pinReports{};
    std::array<int, ports> portLevels{};
};
