/*
 * Runs the real program end to end, each piece in its own child process: the constructor makes the
 * working folder and starts Xvfb, start() forks the program with that display and waits for its
 * window, and the destructor kills what is still running and removes the folder. Input and
 * screenshots go through shell commands (xdotool, import) aimed at the same display number. The
 * program's exit is reaped by isRunning() alone, which records the status that exitStatus(),
 * endingSignal(), sendSignal() and the destructor rely on, so waitForExit() or isRunning() must
 * run before those answers mean anything.
 */
#include "programUnderTest.h"

#include "privateDevices.h"
#include "temporaryFolder.h"
#include "testFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {
const std::string programPath = std::string(PROJECT_BINARY_DIR) + "/app/penDotPrinter";

// Reads the command's whole standard output through a shell pipe; a pipe that cannot be opened
// gives an empty string, which callers read as nothing found.
std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char chunk[256];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
    pclose(pipe);
    return out;
}

void redirect(int fd, const std::string& path) {
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, fd);
    close(file);
}

// Waits after the signal so the child is reaped; a pid of zero or below, as left by a failed or
// unstarted fork, is skipped.
void endProcess(pid_t pid, int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
}
}  // namespace

programUnderTest::programUnderTest(screenSize screen)
    : screenPixels(screen), displayNumber(-1), displayServer(-1), program(-1), status(-1) {
    // Everything this run starts (display, board, program) shares the process's own /dev.
    privateDevices::whyUnavailable();
    workDirectory = makeTemporaryFolder("penDotPrinter-e2e");
    std::filesystem::create_directory(workDirectory + "/data");
    // A constructor that throws runs no destructor, so the temporary folder is removed here before
    // the error goes on.
    try {
        startDisplay();
    } catch (...) {
        std::filesystem::remove_all(workDirectory);
        throw;
    }
#ifdef PROGRAM_PRELOAD
    preload(PROGRAM_PRELOAD);
#endif
}

programUnderTest::~programUnderTest() {
    // Only a program not yet reaped by isRunning() (status still -1) is killed; a reaped pid could
    // by now belong to another process.
    if (program > 0 && status == -1) endProcess(program, SIGKILL);
    endProcess(displayServer, SIGTERM);
    std::filesystem::remove_all(workDirectory);
}

programUnderTest::screenSize programUnderTest::screen() const { return screenPixels; }

std::string programUnderTest::dataFolder() const { return workDirectory + "/data/"; }

void programUnderTest::copySampleImages() {
    std::filesystem::copy(std::string(PROJECT_SOURCE_DIR) + "/data/images", dataFolder() + "images",
                          std::filesystem::copy_options::recursive);
}

// Xvfb picks a free display itself and writes its number to the pipe once it accepts clients:
// two at once cannot both bind the same one. One that does not start says why in its own lines.
void programUnderTest::startDisplay() {
    const std::string log = workDirectory + "/xvfb.txt";
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    displayServer = fork();
    // The child keeps the pipe's write end open across exec, and Xvfb's -displayfd writes the
    // display number to that descriptor number.
    if (displayServer == 0) {
        close(ready[0]);
        redirect(STDOUT_FILENO, log);
        redirect(STDERR_FILENO, log);
        const std::string fd = std::to_string(ready[1]);
        const std::string screen = std::to_string(screenPixels.width) + "x" +
                                   std::to_string(screenPixels.height) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        std::perror("exec Xvfb");
        _exit(127);
    }
    // The parent closes its own write end so that, once Xvfb ends, the read below sees end of file
    // instead of waiting out the timeout.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // Answered with a byte or, as it ended, with the pipe's close.
    bool answered = false;
    char c;
    // A poll that times out leaves answered false; an Xvfb that ended makes poll report the closed
    // pipe, answered stays true and read returns 0, so an empty number tells the two cases apart.
    // With defaultTimeout 20000 the message says "no display in 20 s".
    while ((answered = poll(&wait, 1, defaultTimeout) > 0) && read(ready[0], &c, 1) == 1 &&
           c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        endProcess(displayServer, SIGTERM);
        displayServer = -1;
        const std::string waited = std::to_string(defaultTimeout / 1000) + " s";
        throw std::runtime_error("Xvfb did not start: " +
                                 (answered ? std::string("it ended") : "no display in " + waited) +
                                 "; it said:\n" + readFile(log));
    }
    displayNumber = std::stoi(number);
}

std::string programUnderTest::display() const { return ":" + std::to_string(displayNumber); }

bool programUnderTest::start(int timeout) {
    // Outside a /dev of its own the program would open the operator's board.
    if (!privateDevices::whyUnavailable().empty()) return false;
    program = fork();
    if (program == 0) {
        if (chdir(workDirectory.c_str()) != 0) _exit(127);
        setenv("DISPLAY", display().c_str(), 1);
        if (!preloads.empty()) setenv("LD_PRELOAD", preloads.c_str(), 1);
        redirect(STDOUT_FILENO, workDirectory + "/stdout.txt");
        redirect(STDERR_FILENO, workDirectory + "/stderr.txt");
        execl(programPath.c_str(), programPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The shell timeout is rounded up a second past the wait: 20000 ms gives "timeout 21". --sync
    // makes xdotool wait until a visible window whose name is exactly penDotPrinter exists, and
    // the first id it prints is kept.
    std::string search = "DISPLAY=" + display() + " timeout " + std::to_string(timeout / 1000 + 1) +
                         " xdotool search --sync --onlyvisible --name '^penDotPrinter$'";
    std::istringstream found(commandOutput(search));
    found >> window;
    if (window.empty()) return false;
    focusTheProgram();
    return true;
}

void programUnderTest::preload(const std::string& library) {
    // Colon-separated, as LD_PRELOAD takes several libraries; the list reaches only a program
    // started afterwards.
    preloads += (preloads.empty() ? "" : ":") + library;
}

bool programUnderTest::isRunning() {
    if (program <= 0 || status != -1) return false;
    int raw;
    if (waitpid(program, &raw, WNOHANG) != program) return true;
    // A process ended by a signal is stored as -2, so status stays apart from -1 (not yet reaped),
    // and exitStatus() maps it back to -1.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
    endSignal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    return false;
}

bool programUnderTest::waitForExit(int timeout) {
    return waitUntil(timeout, [this] { return !isRunning(); });
}

int programUnderTest::exitStatus() const { return status >= 0 ? status : -1; }

int programUnderTest::endingSignal() const { return endSignal; }

bool programUnderTest::isStopped() const {
    const std::string stat = readFile("/proc/" + std::to_string(program) + "/stat");
    // The command name in /proc/<pid>/stat is in parentheses and may itself contain ')', so the
    // last one is searched; the state letter follows it, and T means stopped.
    const size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && stat.compare(nameEnd, 3, ") T") == 0;
}

ofImage programUnderTest::screenshot() {
    std::string path = workDirectory + "/screenshot.png";
    std::system(("DISPLAY=" + display() + " import -window root png24:" + path).c_str());
    ofImage shot;
    shot.loadImage(path);
    return shot;
}

ofHeadlessContext::rgb programUnderTest::pixel(int x, int y) {
    ofImage shot = screenshot();
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return {-1, -1, -1};
    // Row-major offset: at (1000, 740) on a 1024-wide RGB shot it is (740 * 1024 + 1000) * 3 =
    // 2276280. A one-byte grey image repeats its byte for all three channels.
    const unsigned char* p = shot.getPixels() + (y * shot.width + x) * shot.getBytesPerPixel();
    return shot.getBytesPerPixel() == 1 ? ofHeadlessContext::rgb(p[0], p[0], p[0])
                                        : ofHeadlessContext::rgb(p[0], p[1], p[2]);
}

bool programUnderTest::waitForPixel(int x, int y, ofHeadlessContext::rgb expected, int timeout) {
    return waitUntil(timeout, [&] { return pixel(x, y) == expected; });
}

void programUnderTest::moveMouse(int x, int y) {
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

void programUnderTest::click(int x, int y, int button) {
    moveMouse(x, y);
    // X numbers buttons from 1, so the program's 0 (left) becomes X button 1 and 2 (right) becomes
    // 3.
    xdotool("click " + std::to_string(button + 1));
}

void programUnderTest::doubleClick(int x, int y, int button) {
    moveMouse(x, y);
    xdotool("click --repeat 2 --delay 100 " + std::to_string(button + 1));
}

void programUnderTest::drag(int fromX, int fromY, int toX, int toY, int button) {
    std::string xButton = std::to_string(button + 1);
    moveMouse(fromX, fromY);
    xdotool("mousedown " + xButton);
    moveMouse(toX, toY);
    xdotool("mouseup " + xButton);
}

void programUnderTest::key(const std::string& keyName) { xdotool("key " + keyName); }

void programUnderTest::focusTheScreen() {
    // With --maxdepth 0 the search looks at the root windows alone, and the empty name matches
    // any, so the root window's id comes back.
    const std::string search = " xdotool search --maxdepth 0 --name ''";
    std::istringstream root(commandOutput("DISPLAY=" + display() + search));
    std::string id;
    root >> id;
    xdotool("windowfocus --sync " + id);
}

void programUnderTest::focusTheProgram() { xdotool("windowfocus --sync " + window); }

void programUnderTest::sendSignal(int signal) {
    if (program > 0 && status == -1) kill(program, signal);
}

void programUnderTest::limitFileSize(long bytes) {
    const std::string limit = std::to_string(bytes);
    // Soft and hard limits are both set to the size, so the program cannot raise its own limit
    // back.
    std::system(("prlimit --pid " + std::to_string(program) + " --fsize=" + limit + ":" + limit).c_str());
}

std::string programUnderTest::output() const { return readFile(workDirectory + "/stdout.txt"); }

std::string programUnderTest::errorOutput() const {
    return readFile(workDirectory + "/stderr.txt");
}

bool programUnderTest::waitForOutput(const std::string& text, int timeout) {
    // Each poll rereads the whole of standard output from its file.
    return waitUntil(timeout, [&] { return output().find(text) != std::string::npos; });
}

void programUnderTest::xdotool(const std::string& arguments) {
    std::system(("DISPLAY=" + display() + " xdotool " + arguments + " >/dev/null 2>&1").c_str());
}
