#include "ofArduino.h"

#include "ofUtils.h"

ofArduino::ofArduino()
    : encoder([this](const unsigned char* bytes, size_t count) { writeToPort(bytes, count); }) {
    pinModes.fill(noMode);
    pinValues.fill(noValue);
    // The board's LED pin: writable without a mode message.
    pinModes[13] = ARD_OUTPUT;
}

ofArduino::~ofArduino() { disconnect(); }

bool ofArduino::connect(const std::string& device, int baud) {
    connectTime = ofGetElapsedTimef();
    serial.listDevices();
    connected = serial.setup(device, baud);
    return connected;
}

void ofArduino::disconnect() {
    serial.close();
    connected = false;
}

bool ofArduino::isArduinoReady() const {
    return ofGetElapsedTimef() - connectTime > bootSeconds && connected;
}

void ofArduino::update() {
    if (!connected) return;
    unsigned char buffer[readLimit];
    int count = serial.readBytes(buffer, readLimit);
    for (int i = 0; i < count; ++i) decoder.parse(buffer[i]);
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
    if (connected) serial.writeBytes(bytes, static_cast<int>(count));
}
