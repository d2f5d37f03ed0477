/*
 * Starts tools/firmataBoard as a child process, its console going to board.txt and its pin log to
 * pins.txt, and waits for it to print "ready". Every query rereads the whole pin log from the
 * start through readLines, so each result reflects the file as it stands at that call. The log
 * becomes the boot levels (the first 20 pin lines), the later pin changes, and the lag records.
 * The free helpers search the change vector that changes() returns. The destructor sends SIGTERM
 * and reaps the child.
 */
#include "boardUnderTest.h"

#include "privateDevices.h"
#include "testFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

const std::string boardProgram = std::string(PROJECT_BINARY_DIR) + "/tools/firmataBoard";
// The first 20 pin lines after the last boot line are the levels reported at boot; every later pin
// line is a change.
const int pinsAtBoot = 20;

}  // namespace

boardUnderTest::boardUnderTest(const std::string& workFolder) : pinsFile(workFolder + "/pins.txt") {
    const std::string outputFile = workFolder + "/board.txt";
    // What an earlier board in the same folder wrote must not pass for this one's lines.
    std::filesystem::remove(outputFile);
    std::filesystem::remove(pinsFile);
    // Outside a /dev of its own the board's link would replace the operator's /dev/COM10.
    const std::string& noDevices = privateDevices::whyUnavailable();
    if (!noDevices.empty()) throw std::runtime_error(noDevices);
    child = fork();
    if (child == 0) {
        // The board must not outlive a test that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        // After the dup2 calls only stdout and stderr hold the file, so the board owns no extra
        // descriptor.
        close(out);
        execl(boardProgram.c_str(), boardProgram.c_str(), "--link", port, "--pins", pinsFile.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Ready means the first whitespace-separated word of board.txt is "ready"; without it the
    // constructor throws after 10 s.
    const bool ready = waitUntil(10000, [&] {
        std::ifstream out(outputFile);
        std::string word;
        return out >> word && word == "ready";
    });
    if (!ready) throw std::runtime_error("the emulated board did not start");
}

boardUnderTest::~boardUnderTest() {
    // child stays -1 when fork failed, and kill with 0 or -1 would signal a whole process group or
    // every process, so nothing is sent then.
    if (child <= 0) return;
    kill(child, SIGTERM);
    // Reaping waits until the board has really ended, so its port is gone when the destructor
    // returns.
    waitpid(child, nullptr, 0);
}

// Lines are "boot", "behind <board seconds> <milliseconds>" and "pin <pin> <level> <seconds>";
// unknown or malformed lines are skipped. All state is cleared first because the file is read
// again from its start.
void boardUnderTest::readLines() {
    bootSeen = false;
    bootLevels.clear();
    pinChanges.clear();
    lags.clear();
    std::ifstream in(pinsFile);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        std::string kind;
        fields >> kind;
        if (kind == "boot") {
            // A later boot (the port opened again) starts the story over.
            bootSeen = true;
            bootLevels.clear();
            pinChanges.clear();
            lags.clear();
            continue;
        }
        lag behind{};
        if (kind == "behind" && fields >> behind.seconds >> behind.behindSeconds) {
            // The log gives the lag in milliseconds: 1500 becomes 1.5 s.
            behind.behindSeconds /= 1000;
            lags.push_back(behind);
            continue;
        }
        pinLine line{};
        if (kind != "pin" || !(fields >> line.pin >> line.level >> line.seconds)) continue;
        // Pin lines before any boot line fill the boot levels in the same way.
        if (int(bootLevels.size()) < pinsAtBoot) {
            bootLevels.push_back(line);
        } else {
            pinChanges.push_back(line);
        }
    }
}

// Both ends are inclusive; with no lag line in that range the result is 0.
double boardUnderTest::mostBehind(double fromSeconds, double toSeconds) {
    readLines();
    double most = 0;
    for (const lag& behind : lags) {
        if (behind.seconds >= fromSeconds && behind.seconds <= toSeconds) {
            most = std::max(most, behind.behindSeconds);
        }
    }
    return most;
}

bool boardUnderTest::booted() {
    readLines();
    // A boot line alone is not enough: all 20 boot levels must have been written too.
    return bootSeen && int(bootLevels.size()) == pinsAtBoot;
}

std::vector<boardUnderTest::pinLine> boardUnderTest::changes() {
    readLines();
    return pinChanges;
}

bool boardUnderTest::waitFor(const std::function<bool(const std::vector<pinLine>&)>& condition,
                             int timeout) {
    // Each poll rereads the file through changes().
    return waitUntil(timeout, [&] { return condition(changes()); });
}

size_t find(const std::vector<boardUnderTest::pinLine>& lines, int pin, int level, size_t from) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].pin == pin && lines[i].level == level) return i;
    }
    return lines.size();
}

// Takes the level of the last change to the pin before the index. For [3L, 4L, 3H], pin 3 is 0
// before index 2 and 1 before index 3; a pin with no earlier change gives 0.
int levelBefore(const std::vector<boardUnderTest::pinLine>& lines, size_t index, int pin) {
    int level = 0;
    for (size_t i = 0; i < index; ++i) {
        if (lines[i].pin == pin) level = lines[i].level;
    }
    return level;
}

size_t firstDriving(const std::vector<boardUnderTest::pinLine>& lines) {
    // When pin 3 never goes low, the inner find returns lines.size(), so the outer search finds
    // nothing and returns lines.size() too.
    return find(lines, 4, 1, find(lines, 3, 0));
}

double boardUnderTest::bootSeconds() {
    readLines();
    return bootLevels.empty() ? -1 : bootLevels.front().seconds;
}

std::string story(const std::vector<boardUnderTest::pinLine>& lines, size_t from) {
    std::string text;
    for (size_t i = from; i < lines.size(); ++i) {
        // Any nonzero level prints as H: {3,1},{13,0} gives "3H 13L".
        text += (text.empty() ? "" : " ") + std::to_string(lines[i].pin) + (lines[i].level ? "H" : "L");
    }
    return text;
}

// Changes are scanned after the boot levels, so the last line for the pin wins; -1 when the pin
// never appears.
int boardUnderTest::level(int pin) {
    readLines();
    int result = -1;
    for (const pinLine& line : bootLevels) {
        if (line.pin == pin) result = line.level;
    }
    for (const pinLine& line : pinChanges) {
        if (line.pin == pin) result = line.level;
    }
    return result;
}

bool boardUnderTest::waitForRest() {
    // Each level() call rereads the file, so the three pins may be judged on slightly different
    // readings.
    return waitUntil(5000, [&] { return level(3) == 1 && level(4) == 1 && level(13) == 0; });
}
