#include "ofLog.h"
#include "ofSerial.h"
#include "temporaryFolder.h"
#include "testPty.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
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
    const std::string folder = makeTemporaryFolder("ofSerialTest") + "/";
    const std::string link = folder + "COM10";
    ASSERT_EQ(symlink(pty.slavePath().c_str(), link.c_str()), 0);

    EXPECT_EQ(ofSerial::setDeviceFolder(folder), "/dev/");
    ofSerial byPath;
    const bool openedByPath = byPath.setup(pty.slavePath(), 57600);
    byPath.close();
    ofSerial serial;
    const bool opened = serial.setup("COM10", 57600);
    EXPECT_EQ(ofSerial::setDeviceFolder("/dev/"), folder);
    unlink(link.c_str());
    rmdir(folder.c_str());
    EXPECT_TRUE(openedByPath);
    ASSERT_TRUE(opened);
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
        const termios options = pty.lineSettings();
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

namespace {
// What a second program makes of the port: whether its open and its quiet reopen succeed, and
// its log lines. It asks for another speed, which would show if it changed the line's settings.
std::string openedBySecondProgram(const std::string& path) {
    std::ostringstream log;
    ofSetLogStream(&log);
    ofSerial second;
    const bool opened = second.setup(path, 9600);
    const bool reopened = second.tryOpen(path, 9600);
    ofSetLogStream(nullptr);
    return std::string(opened ? "opened\n" : "") + (reopened ? "reopened\n" : "") + log.str();
}

// Runs the work in a child process of the user nobody and returns what it said.
std::string asAnotherUser(const std::function<std::string()>& work) {
    int said[2];
    if (pipe(said) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(said[0]);
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        const std::string text = dropped ? work() : "cannot become nobody\n";
        _exit(write(said[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1);
    }
    close(said[1]);
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(said[0], chunk, sizeof(chunk))) > 0;) text.append(chunk, got);
    close(said[0]);
    waitpid(child, nullptr, 0);
    return text;
}
}  // namespace

// A second copy of the program on the same port must not configure the board under the first
// copy's print. The kernel's exclusive mode lets root through, the lock does not; a user other
// than root is refused at the open already, and must be let in again once the holder is gone.
TEST(ofSerialHeld, aSecondProgramIsRefusedAndLeavesTheHoldersLineAlone) {
    for (const bool otherUser : {false, true}) {
        if (otherUser && geteuid() != 0) continue;  // only root can run a process as another user
        const char* const who = otherUser ? "another user" : "the same user";
        testPty pty;
        ASSERT_EQ(chmod(pty.slavePath().c_str(), 0666), 0);
        ofSerial holder;
        ASSERT_TRUE(holder.setup(pty.slavePath(), 57600));
        const std::vector<unsigned char> pending = {0x01, 0x02, 0x03};
        pty.write(pending);
        pty.waitUntilPending(pending.size());
        const termios before = pty.lineSettings();

        auto second = [&] { return openedBySecondProgram(pty.slavePath()); };
        EXPECT_EQ(otherUser ? asAnotherUser(second) : second(),
                  "OF_ERROR: ofSerial: " + pty.slavePath() + " is held by another program\n")
            << who;

        const termios after = pty.lineSettings();
        EXPECT_EQ(cfgetospeed(&after), B57600) << who;
        EXPECT_EQ(after.c_cflag, before.c_cflag) << who;
        EXPECT_EQ(after.c_lflag, before.c_lflag) << who;
        unsigned char buffer[16];
        ASSERT_EQ(holder.readBytes(buffer, sizeof(buffer)), 3) << who << ": its input stays";
        EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 3), pending) << who;
        const std::vector<unsigned char> sent = {0x91, 0x20, 0x00};
        EXPECT_EQ(holder.writeBytes(sent.data(), 3), 3) << who;
        EXPECT_EQ(pty.read(sent.size()), sent) << who;

        holder.close();
        EXPECT_EQ(otherUser ? asAnotherUser(second) : second(), "opened\nreopened\n") << who;
    }
}
