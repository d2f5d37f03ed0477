#include "ofLog.h"
#include "ofSerial.h"
#include "testPty.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <fcntl.h>
#include <sstream>
#include <termios.h>
#include <unistd.h>

TEST(ofSerialListing, countsTheDevicesItListsAndNumbersThemFromZero) {
    ofSerial serial;
    testing::internal::CaptureStdout();
    serial.listDevices();
    std::istringstream listing(testing::internal::GetCapturedStdout());

    std::string line;
    std::getline(listing, line);
    std::smatch header;
    ASSERT_TRUE(std::regex_match(line, header, std::regex(R"(ofSerial: listing devices \((\d+) total\))")))
        << line;
    int listed = 0;
    while (std::getline(listing, line)) {
        EXPECT_EQ(line.rfind("device " + std::to_string(listed) + " -- ", 0), 0u) << line;
        ++listed;
    }
    EXPECT_EQ(listed, std::stoi(header[1]));
}

// The program's "COM10" is /dev/COM10; a test looks it up in a folder of its own instead, so it
// never opens a board linked there. A name with "/" is a path, wherever that folder is.
TEST(ofSerialSetup, aNameWithoutSlashIsADeviceInTheDeviceFolder) {
    testPty pty;
    char pattern[] = "/tmp/ofSerialTest.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = std::string(pattern) + "/";
    const std::string link = folder + "COM10";
    ASSERT_EQ(symlink(pty.slavePath().c_str(), link.c_str()), 0);

    EXPECT_EQ(ofSerial::setDeviceFolder(folder), "/dev/");
    ofSerial serial;
    const bool opened = serial.setup("COM10", 57600);
    ofSerial byPath;
    const bool openedByPath = byPath.setup(pty.slavePath(), 57600);
    EXPECT_EQ(ofSerial::setDeviceFolder("/dev/"), folder);
    unlink(link.c_str());
    rmdir(pattern);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(openedByPath);
    const unsigned char bytes[] = {0x0A, 0x0D, 0x03, 0xFF, 0x00, 0x11, 0x13};
    EXPECT_EQ(serial.writeBytes(bytes, sizeof(bytes)), 7);
    // Raw: no newline translation, no flow-control or interrupt characters eaten.
    EXPECT_EQ(pty.read(sizeof(bytes)), std::vector<unsigned char>(bytes, bytes + sizeof(bytes)));
}

TEST(ofSerialSetup, readsWhatIsPendingWithoutBlockingAndRawly) {
    testPty pty;
    ofSerial serial;
    ASSERT_TRUE(serial.setup(pty.slavePath(), 57600));
    unsigned char buffer[16];
    EXPECT_EQ(serial.readBytes(buffer, sizeof(buffer)), 0);

    const std::vector<unsigned char> sent = {0x0D, 0x0A, 0x04, 0x7F, 0xF7};
    pty.write(sent);
    pty.waitUntilPending(sent.size());
    ASSERT_EQ(serial.readBytes(buffer, sizeof(buffer)), 5);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 5), sent);
}

TEST(ofSerialSetup, aPortThatDoesNotOpenLogsOneErrorLine) {
    std::ostringstream log;
    ofSetLogStream(&log);
    ofSerial serial;
    EXPECT_FALSE(serial.setup("/dev/null", 57600));  // not a tty
    EXPECT_FALSE(serial.setup("noSuchPortHere", 57600));
    EXPECT_FALSE(serial.isInitialized());
    ofSetLogStream(nullptr);
    EXPECT_EQ(log.str(),
              "OF_ERROR: ofSerial: unable to open port\n"
              "OF_ERROR: ofSerial: unable to open port\n");
}

TEST(ofSerialSetup, setsTheBaudRateEightDataBitsNoParityOneStopBitRaw) {
    struct Case {
        int baud;
        speed_t speed;
    };
    for (const Case& c : {Case{57600, B57600}, Case{115200, B115200}}) {
        testPty pty;
        ofSerial serial;
        ASSERT_TRUE(serial.setup(pty.slavePath(), c.baud));
        int line = open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY);
        termios options{};
        ASSERT_EQ(tcgetattr(line, &options), 0);
        close(line);
        EXPECT_EQ(cfgetospeed(&options), c.speed) << c.baud;
        EXPECT_EQ(cfgetispeed(&options), c.speed) << c.baud;
        EXPECT_EQ(options.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_FALSE(options.c_cflag & (PARENB | CSTOPB | CRTSCTS));
        EXPECT_FALSE(options.c_lflag & (ICANON | ECHO | ISIG));
        EXPECT_FALSE(options.c_iflag & (IXON | ICRNL));
        EXPECT_FALSE(options.c_oflag & OPOST);
        EXPECT_EQ(options.c_cc[VMIN], 0);
        EXPECT_EQ(options.c_cc[VTIME], 0);
    }
}
