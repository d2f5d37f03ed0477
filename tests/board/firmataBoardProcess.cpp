/*
 * Runs the emulated board program as a child process whose standard output comes back through a
 * pipe, and turns that output into lines. The constructor forks and execs the board with a fresh
 * link path, then blocks until the board prints a "ready " line. nextText buffers partial reads
 * and splits them on newlines; nextLine parses each line into a boardLine and skips "behind"
 * lines. The destructor terminates and reaps the child before closing the pipe.
 */
#include "firmataBoardProcess.h"

#include <csignal>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "temporaryFolder.h"

namespace {
const char* const boardProgram = PROJECT_BINARY_DIR "/tools/firmataBoard";
}

firmataBoardProcess::firmataBoardProcess() {
    // The pid together with a per-process counter keeps link paths distinct between boards in one
    // run and between runs side by side.
    static int started = 0;
    link = temporaryRoot() + "/firmataBoardTest." + std::to_string(getpid()) + "." +
           std::to_string(++started);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    child = fork();
    if (child == 0) {
        // In the child, stdout becomes the pipe's write end, and both original ends are closed so
        // that only the duplicate stays open.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(boardProgram, boardProgram, "--link", link.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit leaves the buffers and exit handlers copied from
        // the parent untouched.
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 once the child's output closes.
    close(pipeEnds[1]);
    output = pipeEnds[0];
    std::optional<std::string> ready = nextText(std::chrono::seconds(5));
    // rfind at position 0 checks for the "ready " prefix only.
    if (!ready || ready->rfind("ready ", 0) != 0) {
        throw std::runtime_error("the emulated board did not start: " + ready.value_or("no output"));
    }
}

firmataBoardProcess::~firmataBoardProcess() {
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    if (output >= 0) close(output);
}

std::optional<boardLine> firmataBoardProcess::nextLine(std::chrono::milliseconds timeout) {
    for (;;) {
        std::optional<std::string> text = nextText(timeout);
        if (!text) return std::nullopt;
        std::istringstream fields(*text);
        boardLine line;
        fields >> line.kind;
        // A busy host's lag says nothing of the board's own story.
        if (line.kind == "behind") continue;
        if (line.kind == "pin") fields >> line.pin >> line.level;
        // The time is the last field of both "boot T" and "pin P L T".
        fields >> line.seconds;
        return line;
    }
}

std::optional<std::string> firmataBoardProcess::nextText(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        size_t end = buffered.find('\n');
        if (end != std::string::npos) {
            std::string text = buffered.substr(0, end);
            buffered.erase(0, end + 1);
            return text;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{output, POLLIN, 0};
        // Each pass waits only for what is left of one deadline, so several partial reads together
        // never outlast the timeout.
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char chunk[512];
        ssize_t got = read(output, chunk, sizeof(chunk));
        // End of output or a read error ends the wait, and any partial line stays in buffered.
        if (got <= 0) return std::nullopt;
        buffered.append(chunk, static_cast<size_t>(got));
    }
}
