#include "ofArduino.h"

#include "ofLog.h"
#include "ofProcessSignals.h"
#include "ofUtils.h"

ofArduino::ofArduino()
    : encoder([this](const unsigned char* bytes, size_t count) { writeToPort(bytes, count); }) {
    startSession(false);
}

ofArduino::~ofArduino() { disconnect(); }

bool ofArduino::connect(const std::string& device, int baud) {
    connectTime = ofGetElapsedTimef();
    portName = device;
    portBaud = baud;
    serial.listDevices();
    startSession(serial.setup(device, baud));
    return connected;
}

bool ofArduino::reconnect() {
    if (!serial.tryOpen(portName, portBaud)) return false;
    connectTime = ofGetElapsedTimef();
    startSession(true);
    return true;
}

// A board that has just been powered or reset: nothing written to it yet, nothing heard from it.
void ofArduino::startSession(bool opened) {
    connected = opened;
    linkLost = false;
    heard = false;
    pinModes.fill(noMode);
    pinValues.fill(noValue);
    // The board's LED pin: writable without a mode message.
    pinModes[13] = ARD_OUTPUT;
    pinReports.fill(false);
    portLevels.fill(0);
    decoder = ofFirmataDecoder();
    publishRestBytes();
}

void ofArduino::disconnect() {
    if (heard) {
        sendRestLevels();
    } else {
        awaitBoot();
    }
    serial.close();
    connected = false;
    linkLost = false;
    heard = false;
    publishRestBytes();
}

bool ofArduino::isArduinoReady() const {
    return ofGetElapsedTimef() - connectTime > bootSeconds && connected;
}

bool ofArduino::isBooting() const { return connected && !isArduinoReady(); }

void ofArduino::awaitBoot() {
    if (!connected || heard) return;
    ofProcessSignals::beginDeliberateWait();
    readUntilHeardOrReady();
    ofProcessSignals::endDeliberateWait();
    if (!heard) sendRestLevels();
}

// Reads at least once: a boot report that came since the last read still counts.
void ofArduino::readUntilHeardOrReady() {
    for (update(); !heard && isBooting(); update()) ofSleepMillis(bootPollMillis);
}

void ofArduino::update() {
    if (!connected) return;
    unsigned char buffer[readLimit];
    int count = serial.readBytes(buffer, readLimit);
    for (int i = 0; i < count; ++i) decoder.parse(buffer[i]);
    if (count < 0) loseLink();
    if (count <= 0 || heard) return;
    heard = true;
    sendRestLevels();
    publishRestBytes();
}

void ofArduino::setRestLevels(const std::vector<pinLevel>& levels) {
    restLevels = levels;
    publishRestBytes();
}

// A port is at rest when every rest pin of it was last written at its rest level.
bool ofArduino::portIsAtRest(int port) const {
    for (const pinLevel& rest : restLevels) {
        if (portOf(rest.pin) == port && pinValues[rest.pin] != rest.level) return false;
    }
    return true;
}

// One digital message per port holding a rest pin: its recorded levels, the rest levels over them.
std::vector<unsigned char> ofArduino::restMessages(bool evenAtRest) const {
    std::vector<unsigned char> bytes;
    ofFirmataEncoder collect([&](const unsigned char* message, size_t count) {
        bytes.insert(bytes.end(), message, message + count);
    });
    for (int port = 0; port < ports; ++port) {
        if (!evenAtRest && portIsAtRest(port)) continue;
        int levels = portLevels[port];
        bool restPinHere = false;
        for (const pinLevel& rest : restLevels) {
            if (portOf(rest.pin) != port) continue;
            restPinHere = true;
            const int bit = 1 << (rest.pin % 8);
            levels = rest.level == ARD_HIGH ? levels | bit : levels & ~bit;
        }
        if (restPinHere) collect.sendDigitalPort(port, levels);
    }
    return bytes;
}

// One still in its boot loader drops them; its boot time up, a board that never spoke takes them.
bool ofArduino::canTakeRestLevels() const { return heard || isArduinoReady(); }

void ofArduino::sendRestLevels() {
    if (!canTakeRestLevels()) return;
    const std::vector<unsigned char> bytes = restMessages(false);
    if (!bytes.empty()) writeToPort(bytes.data(), bytes.size());
}

// A board still booting takes them once it has spoken or its boot time is up: the fallback waits.
void ofArduino::publishRestBytes() {
    const std::vector<unsigned char> bytes = restMessages(true);
    const int port = connected && !bytes.empty() ? serial.descriptor() : -1;
    const double sinceOpen = ofGetElapsedTimef() - connectTime;
    const double bootLeft = canTakeRestLevels() ? 0 : bootSeconds - sinceOpen;
    ofProcessSignals::setRestBytes(port, bytes.data(), bytes.size(), bootLeft);
}

void ofArduino::sendDigitalPinMode(int pin, int mode) {
    if (!isPin(pin)) return;
    pinModes[pin] = mode;
    encoder.sendPinMode(pin, mode);
    int port = portOf(pin);
    if (port < 0) return;
    if (mode == ARD_INPUT) {
        pinReports[pin] = true;
        encoder.sendReportDigital(port, true);
    } else if (mode == ARD_OUTPUT) {
        pinReports[pin] = false;
        if (!portHasReportingPin(port)) encoder.sendReportDigital(port, false);
    }
}

void ofArduino::sendDigital(int pin, int value, bool force) {
    int port = portOf(pin);
    if (port < 0) return;
    if (pinModes[pin] != ARD_INPUT && pinModes[pin] != ARD_OUTPUT) return;
    if (value == pinValues[pin] && !force) return;
    pinValues[pin] = value;
    int bit = 1 << (pin % 8);
    if (value == ARD_HIGH) portLevels[port] |= bit;
    if (value == ARD_LOW) portLevels[port] &= ~bit;
    encoder.sendDigitalPort(port, portLevels[port]);
    publishRestBytes();
}

int ofArduino::getDigitalPinMode(int pin) const { return isPin(pin) ? pinModes[pin] : noMode; }

int ofArduino::getDigital(int pin) const { return isPin(pin) ? pinValues[pin] : noValue; }

int ofArduino::getDigitalPortLevels(int port) const {
    return port >= 0 && port < ports ? portLevels[port] : 0;
}

bool ofArduino::isPin(int pin) { return pin >= 0 && pin < pins; }

int ofArduino::portOf(int pin) { return pin >= 2 && pin < pins ? pin / 8 : -1; }

bool ofArduino::portHasReportingPin(int port) const {
    for (int pin = 0; pin < pins; ++pin) {
        if (pinReports[pin] && portOf(pin) == port) return true;
    }
    return false;
}

void ofArduino::writeToPort(const unsigned char* bytes, size_t count) {
    if (connected && serial.writeBytes(bytes, static_cast<int>(count)) < 0) loseLink();
}

// A board that fails once is gone (cable pulled): closing the port keeps the serial layer from
// repeating its error line every frame.
void ofArduino::loseLink() {
    ofLog(OF_LOG_ERROR, "ofArduino: board link lost on %s", portName.c_str());
    serial.close();
    connected = false;
    linkLost = true;
    publishRestBytes();
}
