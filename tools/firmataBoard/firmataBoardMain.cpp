// firmataBoard: an emulated Arduino Uno running the StandardFirmata firmware, reached
// through a pseudo-terminal. Usage and output: see tools/README.md.
#include "boardPty.h"
#include "emulatedBoard.h"
#include "pinReport.h"
#include "realTimePacer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>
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

int runBoard(const options& chosen) {
    FILE* pinsOut = stdout;
    if (!chosen.pinsFile.empty()) {
        pinsOut = std::fopen(chosen.pinsFile.c_str(), "w");
        if (!pinsOut) throw std::runtime_error("cannot write " + chosen.pinsFile);
    }
    setvbuf(pinsOut, nullptr, _IOLBF, 0);
    pinReport report(pinsOut);
    boardPty pty(chosen.link);
    emulatedBoard board(
        chosen.firmware,
        [&](unsigned char byte, double seconds) {
            report.transmitted(seconds);
            pty.write(byte);
        },
        [&](int pin, int level, double seconds) { report.changed(pin, level, seconds); });
    std::printf("ready %s\n", pty.slavePath().c_str());
    std::fflush(stdout);

    const uint64_t sliceCycles = emulatedBoard::frequency / 2000;  // half a millisecond
    realTimePacer pacer(emulatedBoard::frequency);
    std::vector<unsigned char> received;
    // The board gets power with its first client (as when it is plugged in for it) and
    // resets whenever the port goes from closed to open, like a Uno through its DTR line.
    bool powered = false;
    while (!stopRequested) {
        if (pty.portOpened()) {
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
        const std::chrono::duration<double, std::milli> behind = pacer.wait(board.elapsedCycles());
        report.lagged(board.seconds(), behind.count());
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
    // A board left behind by a crashed test would spin on a core for ever.
    pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) return 0;
    try {
        return runBoard(chosen);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "firmataBoard: %s\n", error.what());
        return 1;
    }
}
