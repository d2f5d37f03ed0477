#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// The emulated StandardFirmata board (tools/firmataBoard) on the port the program opens,
// /dev/COM10, watched through its pin lines. The board powers up when the program opens the
// port; times are the board's seconds since then.
class boardUnderTest {
public:
    static constexpr const char* port = "/dev/COM10";
    // Milliseconds a test waits for what follows the board's boot: its own boot takes about 2 s of
    // its time, far longer on a busy host.
    static constexpr int bootWait = 20000;

    struct pinLine {
        int pin;
        int level;
        double seconds;
    };

    // Starts the board and waits until the port exists; throws when it does not come, or when this
    // process has no /dev of its own to link it in. A board started again in the same folder (on
    // the same link) begins with empty lines.
    explicit boardUnderTest(const std::string& workFolder);
    // Stops the board, which removes the port.
    ~boardUnderTest();
    boardUnderTest(const boardUnderTest&) = delete;
    boardUnderTest& operator=(const boardUnderTest&) = delete;

    bool booted();
    // Every pin change after the board's boot report, in order.
    std::vector<pinLine> changes();
    // Waits until the changes satisfy the condition; false at the timeout (milliseconds).
    bool waitFor(const std::function<bool(const std::vector<pinLine>&)>& condition, int timeout);
    // The pin's level after all changes so far, or its level at boot.
    int level(int pin);
    // Both motors stopped (run lines 3 and 4 high) and the pen up (13 low), by now or within 5 s:
    // the board takes in what was written before with a lag, longer on a busy host.
    bool waitForRest();
    // The board's time of its boot report; -1 before it.
    double bootSeconds();
    // The most the board's time fell behind real time (the host kept it from running) between
    // the two board times, in seconds, since its boot; 0 when it kept up.
    double mostBehind(double fromSeconds, double toSeconds);

private:
    void readLines();

    std::string pinsFile;
    pid_t child = -1;
    bool bootSeen = false;
    std::vector<pinLine> bootLevels;
    std::vector<pinLine> pinChanges;
    struct lag {
        double seconds;
        double behindSeconds;
    };
    std::vector<lag> lags;
};

// Index of the first change of the pin to the level at or after from; lines.size() when none.
size_t find(const std::vector<boardUnderTest::pinLine>& lines, int pin, int level, size_t from = 0);
// The pin's level before the change at the index; every pin is low at boot.
int levelBefore(const std::vector<boardUnderTest::pinLine>& lines, size_t index, int pin);
// Index of the change that ends the program's first pin driving, which stops both motors: pin 4
// high after the configuration's mode messages took the run lines low (3L 4L), which the rest
// levels written at the board's boot report (3H 4H) had held high. lines.size() when none yet.
size_t firstDriving(const std::vector<boardUnderTest::pinLine>& lines);
// The changes from the index on, as "3H 4H 13L": pin and level, in order.
std::string story(const std::vector<boardUnderTest::pinLine>& lines, size_t from = 0);
