// firmataBoard: an emulated Arduino Uno running the StandardFirmata firmware, reached
// through a pseudo-terminal. Usage and output: see tools/README.md.
#include "boardPty.h"
#include "emulatedBoard.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

struct options {
    std::string firmware = FIRMATA_BOARD_DEFAULT_FIRMWARE;
    std::string link;
    std::string pinsFile;
};

bool parseOptions(int argc, char** argv, options& parsed) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--firmware") parsed.firmware = argv[i + 1];
        else if (name == "--link") parsed.link = argv[i + 1];
        else if (name == "--pins") parsed.pinsFile = argv[i + 1];
        else return false;
    }
    return argc % 2 == 1;
}

// Pin lines: silent from each reset until the firmware's first transmitted byte, since the
// firmware blinks D13 while it boots; then a "boot" line, every pin's level, every change.
class pinReport {
public:
    explicit pinReport(FILE* out) : out(out) {}

    void muteUntilBoot() { booted = false; }
    void transmitted(const emulatedBoard& board, double seconds) {
        if (booted) return;
        booted = true;
        std::fprintf(out, "boot %.6f\n", seconds);
        for (int pin = 0; pin < emulatedBoard::pins; ++pin) print(pin, board.pinLevel(pin), seconds);
    }
    void changed(int pin, int level, double seconds) {
        if (booted) print(pin, level, seconds);
    }

private:
    void print(int pin, int level, double seconds) {
        std::fprintf(out, "pin %d %d %.6f\n", pin, level, seconds);
    }

    FILE* out;
    bool booted = false;
};

// Keeps board time no faster than the host's clock from the moment the board got power,
// so that pin times are real durations.
class realTimePacer {
public:
    void start() { started = std::chrono::steady_clock::now(); }
    void wait(uint64_t boardCycles) {
        auto boardTime = std::chrono::microseconds(boardCycles / (emulatedBoard::frequency / 1000000));
        auto ahead = boardTime - (std::chrono::steady_clock::now() - started);
        if (ahead > std::chrono::microseconds(200)) std::this_thread::sleep_for(ahead);
    }

private:
    std::chrono::steady_clock::time_point started;
};

double secondsOf(uint64_t cycles) { return static_cast<double>(cycles) / emulatedBoard::frequency; }

int runBoard(const options& chosen) {
    FILE* pinsOut = stdout;
    if (!chosen.pinsFile.empty()) {
        pinsOut = std::fopen(chosen.pinsFile.c_str(), "w");
        if (!pinsOut) throw std::runtime_error("cannot write " + chosen.pinsFile);
    }
    setvbuf(pinsOut, nullptr, _IOLBF, 0);
    pinReport report(pinsOut);
    boardPty pty(chosen.link);
    emulatedBoard* boardPointer = nullptr;
    emulatedBoard board(
        chosen.firmware,
        [&](unsigned char byte) {
            report.transmitted(*boardPointer, secondsOf(boardPointer->elapsedCycles()));
            pty.write(byte);
        },
        [&](int pin, int level) { report.changed(pin, level, secondsOf(boardPointer->elapsedCycles())); });
    boardPointer = &board;
    std::printf("ready %s\n", pty.slavePath().c_str());
    std::fflush(stdout);

    const uint64_t sliceCycles = emulatedBoard::frequency / 2000;  // half a millisecond
    realTimePacer pacer;
    std::vector<unsigned char> received;
    // The board gets power with its first client (as when it is plugged in for it) and
    // resets whenever a client opens the port, like a Uno through its DTR line.
    bool powered = false;
    while (!stopRequested) {
        if (pty.poll() == boardPty::Event::opened) {
            if (!powered) pacer.start();
            powered = true;
            report.muteUntilBoot();
            board.reset();
        }
        if (!powered) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Leave what the board cannot take yet in the pty, so a flooding client is held back.
        received.clear();
        if (board.pendingInput() < 256) pty.read(received, 64);
        for (unsigned char byte : received) board.receive(byte);
        if (!board.run(sliceCycles)) {
            std::fprintf(stderr, "firmataBoard: the firmware stopped\n");
            return 1;
        }
        pacer.wait(board.elapsedCycles());
    }
    if (pinsOut != stdout) std::fclose(pinsOut);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    options chosen;
    if (!parseOptions(argc, argv, chosen)) {
        std::fprintf(stderr, "usage: %s [--firmware HEX] [--link PATH] [--pins FILE]\n", argv[0]);
        return 2;
    }
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return runBoard(chosen);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "firmataBoard: %s\n", error.what());
        return 1;
    }
}
