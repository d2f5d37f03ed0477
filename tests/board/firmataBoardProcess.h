#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

// One line the emulated board prints: "boot T" or "pin P L T".
struct boardLine {
    std::string kind;
    int pin = -1;
    int level = -1;
    double seconds = 0;
};

// The emulated board (tools/firmataBoard) as a child process, linked at a fresh path.
class firmataBoardProcess {
public:
    // Starts the board and waits for its ready line; throws std::runtime_error on failure.
    firmataBoardProcess();
    ~firmataBoardProcess();
    firmataBoardProcess(const firmataBoardProcess&) = delete;
    firmataBoardProcess& operator=(const firmataBoardProcess&) = delete;

    const std::string& portLink() const { return link; }
    // The next boot or pin line, or nothing when none came within the timeout.
    std::optional<boardLine> nextLine(std::chrono::milliseconds timeout);

private:
    std::optional<std::string> nextText(std::chrono::milliseconds timeout);

    pid_t child = -1;
    int output = -1;
    std::string buffered;
    std::string link;
};
