#pragma once

#include <string>

// A serial port over termios: raw 8N1, non-blocking reads. The open port is held exclusively, so a
// second program (another copy of this one) cannot configure the board under a print.
// Problems are reported as error lines through ofLog and the caller goes on.
class ofSerial {
public:
    ofSerial();
    ~ofSerial();
    ofSerial(const ofSerial&) = delete;
    ofSerial& operator=(const ofSerial&) = delete;

    // Prints "ofSerial: listing devices (N total)" and one "device i -- name" line per
    // serial device in /dev.
    void listDevices();

    // Opens the port; a name without "/" is taken in the device folder ("COM10" is /dev/COM10).
    // A port another program holds is left as it is (nothing written, no setting changed) and
    // logs "ofSerial: PATH is held by another program"; any other failure logs "ofSerial: unable
    // to open port". Both return false.
    bool setup(const std::string& portName, int baud);
    // The same without the error lines: for a caller that keeps trying a port that is gone.
    bool tryOpen(const std::string& portName, int baud);
    void close();
    bool isInitialized() const;
    // The open port's file descriptor, -1 when closed: for a last write from a signal handler.
    int descriptor() const { return fd; }

    // The folder, ending in "/", in which a port name without "/" is looked up: /dev/ unless a
    // test gives its own, so that no test reaches a board linked at /dev/COM10. Returns the
    // folder it replaces.
    static std::string setDeviceFolder(const std::string& folder);

    // Returns the bytes written, or -1 after logging "ofSerial: Can't write to com port".
    int writeBytes(const unsigned char* buffer, int length);
    // Returns the bytes read (0 when nothing is pending), or -1 after logging
    // "ofSerial: trouble reading from port".
    int readBytes(unsigned char* buffer, int length);

private:
    enum class openResult { opened, held, failed };

    openResult openPort(const std::string& path, int baud);
    bool isHungUp() const;

    int fd = -1;
    // This port set the line's exclusive mode, which outlives the descriptor on a pty.
    bool exclusive = false;
};
