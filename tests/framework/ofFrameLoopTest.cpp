#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofClock.h"
#include "ofCoreEvents.h"
#include "ofFrameLoop.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "ofManualClock.h"
#include "ofProcessSignals.h"
#include "recordingApp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

namespace {
// Listens to the core events for the life of the object.
struct coreEventRecorder {
    explicit coreEventRecorder(calls& log) : log(log) {
        ofAddListener(ofEvents.setup, this, &coreEventRecorder::onSetup);
        ofAddListener(ofEvents.update, this, &coreEventRecorder::onUpdate);
    }
    ~coreEventRecorder() {
        ofRemoveListener(ofEvents.setup, this, &coreEventRecorder::onSetup);
        ofRemoveListener(ofEvents.update, this, &coreEventRecorder::onUpdate);
    }
    void onSetup(ofEventArgs&) { log.push_back("core setup"); }
    void onUpdate(ofEventArgs&) { log.push_back("core update"); }
    calls& log;
};

class ofFrameLoopTest : public ::testing::Test {
protected:
    ofFrameLoopTest() : clock(1000 * 1000), gl(64, 48), events(log) { ofSetFrameRate(26); }
    ~ofFrameLoopTest() override { ofSetFrameRate(60); }

    // Runs a new app in the headless context and forgets what start-up wrote.
    void startAndForget() {
        ofRunApp(new recordingApp(log));
        log.clear();
    }

    calls log;
    ofManualClock clock;
    ofHeadlessContext gl;
    coreEventRecorder events;
};
}  // namespace

TEST_F(ofFrameLoopTest, startRunsSetupOneUpdateThenTheCoreEvents) {
    ofRunApp(new recordingApp(log));
    EXPECT_EQ(log, (calls{"setup 64", "update at 1000", "core setup", "core update"}));
}

TEST_F(ofFrameLoopTest, eachFrameUpdatesThenFiresTheCoreUpdateThenDrawsOnGrey) {
    startAndForget();
    gl.frame();
    EXPECT_EQ(log, (calls{"update at 1000", "core update", "draw"}));
    EXPECT_EQ(gl.pixel(5, 5), ofHeadlessContext::rgb(255, 0, 0));
    EXPECT_EQ(gl.pixel(40, 30), ofHeadlessContext::rgb(200, 200, 200));
}

TEST_F(ofFrameLoopTest, framesStartAFramePeriodApartWithNoWaitBeforeTheFirst) {
    struct Case {
        int fps;
        int updateMillis;
        calls updates;
    };
    const Case cases[] = {
        {26, 0, {"update at 1000", "update at 1038", "update at 1076"}},
        {26, 10, {"update at 1000", "update at 1038", "update at 1076"}},
        {26, 50, {"update at 1000", "update at 1050", "update at 1100"}},  // late frames: no wait
        {10, 0, {"update at 1000", "update at 1100", "update at 1200"}},
        {0, 5, {"update at 1000", "update at 1005", "update at 1010"}},  // no cap
    };
    for (const Case& c : cases) {
        clock.setMillis(1000);
        ofFrameLoop loop(new recordingApp(log));
        ofSetFrameRate(c.fps);
        static_cast<recordingApp*>(loop.getApp())->updateMillis = c.updateMillis;
        log.clear();
        calls updates;
        for (int frame = 0; frame < 3; ++frame) {
            loop.idle();
            updates.push_back(log.front());
            log.clear();
        }
        EXPECT_EQ(updates, c.updates) << c.fps << " fps, " << c.updateMillis << " ms updates";
    }
}

TEST_F(ofFrameLoopTest, escapeReachesTheAppThenExitsAndDeletesIt) {
    startAndForget();
    ofFrameLoop* loop = gl.loop();
    loop->keyPressed('p');
    EXPECT_FALSE(loop->hasExited());
    loop->keyPressed(27);
    EXPECT_TRUE(loop->hasExited());
    EXPECT_EQ(log, (calls{"key 112", "key 27", "exit", "deleted"}));
    EXPECT_EQ(gl.loop(), nullptr);
    log.clear();
    loop->exitApp();
    loop->idle();
    loop->display(64, 48);
    EXPECT_TRUE(log.empty());
}

TEST_F(ofFrameLoopTest, endingTheContextEndsTheApp) {
    startAndForget();
    gl.setupOpenGL(32, 32, OF_WINDOW);
    EXPECT_EQ(log, (calls{"exit", "deleted"}));
}

TEST_F(ofFrameLoopTest, mouseCallsKeepTheMousePosition) {
    startAndForget();
    ofFrameLoop* loop = gl.loop();
    loop->mouseMoved(3, 4);
    loop->mousePressed(5, 6, 0);
    loop->mouseDragged(7, 8, 2);
    loop->mouseReleased(9, 10, 2);
    EXPECT_EQ(log, (calls{"moved 3,4 -1 mouse 3,4", "pressed 5,6 0 mouse 5,6",
                          "dragged 7,8 2 mouse 7,8", "released 9,10 2 mouse 9,10", "released"}));
}

// Left over a jog square, the position would keep the square answering.
TEST_F(ofFrameLoopTest, aGonePointerLeavesNoPositionInTheWindowUntilTheMouseIsBack) {
    startAndForget();
    ofFrameLoop* loop = gl.loop();
    ofBaseApp* app = loop->getApp();
    loop->mouseMoved(50, 30);
    loop->pointerGone();
    EXPECT_EQ(app->mouseX, -1);
    EXPECT_EQ(app->mouseY, -1);
    log.clear();
    loop->mouseMoved(51, 30);
    loop->pointerGone();
    loop->mousePressed(60, 120, 0);
    EXPECT_EQ(log, (calls{"moved 51,30 -1 mouse 51,30", "pressed 60,120 0 mouse 60,120"}));
}

namespace {
// Signal handling is process-wide, so each case runs in a child process of its own.
using ofFrameLoopDeathTest = ofFrameLoopTest;

std::string joined(const calls& log) {
    std::string text;
    for (const std::string& call : log) text += (text.empty() ? "" : ", ") + call;
    return text;
}

// Continues the process that started it each time it stops, until told to finish; then tells
// how often it did.
class stopWatcher {
public:
    stopWatcher() {
        const pid_t watched = getpid();
        if (pipe(finished) != 0) std::abort();
        child = fork();
        if (child != 0) {
            close(finished[0]);
            return;
        }
        close(finished[1]);
        fcntl(finished[0], F_SETFL, O_NONBLOCK);
        int stops = 0;
        char byte;
        while (read(finished[0], &byte, 1) != 0) {
            usleep(1000);
            if (!isStopped(watched)) continue;
            ++stops;
            kill(watched, SIGCONT);
            while (isStopped(watched)) usleep(1000);
        }
        _exit(stops);
    }

    int finish() {
        close(finished[1]);
        int status = 0;
        waitpid(child, &status, 0);
        return WEXITSTATUS(status);
    }

private:
    static bool isStopped(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t end = text.rfind(')');
        return end != std::string::npos && text.compare(end, 3, ") T") == 0;
    }

    int finished[2];
    pid_t child;
};

const std::vector<unsigned char> restBytes = {0x90, 0x18, 0x00, 0x91, 0x00, 0x00};

// One per test process: tests of this suite and of other build trees run at the same time.
std::string restFile() { return testing::TempDir() + "restBytes." + std::to_string(getpid()); }

// The port stands for a file here: what the fallback wrote stays to be read.
void writeRestBytesTo(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ofProcessSignals::setRestBytes(fd, restBytes.data(), restBytes.size());
}

std::vector<unsigned char> bytesIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST_F(ofFrameLoopDeathTest, aStopSignalEndsTheAppAtTheNextFrameAsEscapeDoes) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                ofProcessSignals::install();
                startAndForget();
                gl.frame();
                // As a kill of the process group delivers it: twice, to the process and its group.
                std::raise(signal);
                std::raise(signal);
                log.push_back("signal");
                gl.frame();
                std::fprintf(stderr, "[%s]", joined(log).c_str());
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "\\[update at 1000, core update, draw, signal, exit, deleted\\]");
    }
}

TEST_F(ofFrameLoopDeathTest, aSuspendHoldsForOneUpdateThenStopsTheProcessOnceUntilContinued) {
    EXPECT_EXIT(
        {
            ofProcessSignals::install();
            startAndForget();
            gl.frame();
            stopWatcher watcher;
            std::raise(SIGTSTP);
            std::raise(SIGTSTP);
            log.push_back("signal");
            gl.frame();
            gl.frame();
            log.push_back("stopped " + std::to_string(watcher.finish()));
            std::fprintf(stderr, "[%s]", joined(log).c_str());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "\\[update at 1000, core update, draw, signal, update at 1038 holding, core update, draw, "
        "update at 1076, core update, draw, stopped 1\\]");
}

// A key that came to the window before the Ctrl-Z but was not read yet counts before the hold: 'p'
// read after fg would undo the hold's pause. ESC ends the app there, with no update after it.
TEST_F(ofFrameLoopDeathTest, inputPendingWhenASuspendIsTakenUpReachesTheAppBeforeTheHold) {
    struct Case {
        int key;
        const char* frames;
    };
    const Case cases[] = {
        {'p', "key 112, update at 1038 holding, core update, draw, stopped 1"},
        {ofFrameLoop::escapeKey, "key 27, exit, deleted, stopped 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EXIT(
            {
                ofProcessSignals::install();
                startAndForget();
                ofFrameLoop* loop = gl.loop();
                std::vector<int> pending;
                loop->setPendingInputReader([&] {
                    for (int key : pending) loop->keyPressed(key);
                    pending.clear();
                });
                gl.frame();
                log.clear();
                stopWatcher watcher;
                pending.push_back(c.key);
                std::raise(SIGTSTP);
                gl.frame();
                log.push_back("stopped " + std::to_string(watcher.finish()));
                std::fprintf(stderr, "[%s]", joined(log).c_str());
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), std::string("\\[") + c.frames + "\\]");
    }
}

// Nothing takes the signal up (the program is blocked inside a call): the alarm writes the rest
// bytes to the port itself, then ends the process or stops it.
TEST_F(ofFrameLoopDeathTest, aStopSignalNobodyTakesUpEndsTheProcessAfterWritingTheRestBytes) {
    const std::string file = restFile();
    for (int signal : {SIGTERM, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                ofProcessSignals::install();
                writeRestBytesTo(file);
                std::raise(signal);
                for (;;) pause();
            },
            testing::ExitedWithCode(128 + signal), "");
        EXPECT_EQ(bytesIn(file), restBytes);
    }
    std::remove(file.c_str());
}

TEST_F(ofFrameLoopDeathTest, aSuspendNobodyTakesUpStopsTheProcessAfterWritingTheRestBytes) {
    const std::string file = restFile();
    EXPECT_EXIT(
        {
            ofProcessSignals::install();
            writeRestBytesTo(file);
            stopWatcher watcher;
            std::raise(SIGTSTP);
            pause();
            // Continued: the frame loop takes it up late, and holds without stopping again.
            const bool taken = ofProcessSignals::takeSuspendRequest();
            ofProcessSignals::suspend();
            std::fprintf(stderr, "[taken %d, stopped %d, %zu bytes]", int(taken), watcher.finish(),
                         bytesIn(file).size());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "\\[taken 1, stopped 1, 6 bytes\\]");
    std::remove(file.c_str());
}

namespace {
// Times a stopped and continued process counts as real time: the stops come from the alarm.
volatile std::sig_atomic_t continuedCount = 0;

void countContinues() {
    struct sigaction action = {};
    action.sa_handler = [](int) { continuedCount = continuedCount + 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGCONT, &action, nullptr);
}

// Busy in the program's own work, as a long frame is, for real time.
void workFor(int millis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Works until the process has been continued that often, at most the given time.
void workUntilContinued(int times, int millis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (continuedCount < times && std::chrono::steady_clock::now() < end) workFor(5);
}

const int fallbackMillis = ofProcessSignals::fallbackSeconds * 1000;
}  // namespace

// The frame loop took the signal up, then the update runs long: the alarm still stops the process
// within its time, and the end of that update holds without stopping it again.
TEST_F(ofFrameLoopDeathTest, aSuspendTakenUpBeforeALongUpdateStopsTheProcessDuringIt) {
    const std::string file = restFile();
    EXPECT_EXIT(
        {
            ofProcessSignals::install();
            writeRestBytesTo(file);
            countContinues();
            startAndForget();
            gl.frame();
            static_cast<recordingApp*>(gl.loop()->getApp())->duringUpdate = [&] {
                workUntilContinued(1, 3 * fallbackMillis);
                log.push_back("continued " + std::to_string(continuedCount));
            };
            stopWatcher watcher;
            std::raise(SIGTSTP);
            gl.frame();
            log.push_back("stopped " + std::to_string(watcher.finish()));
            std::fprintf(stderr, "[%s, %zu bytes]", joined(log).c_str(), bytesIn(file).size());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "\\[update at 1000, core update, draw, update at 1038 holding, continued 1, core update, "
        "draw, stopped 1, 6 bytes\\]");
    std::remove(file.c_str());
}

// After fg, a frame still under way is no reason to let the next Ctrl-Z wait for its end.
TEST_F(ofFrameLoopDeathTest, everySuspendInALongFrameStopsTheProcessWithinTheFallbackTime) {
    EXPECT_EXIT(
        {
            ofProcessSignals::install();
            countContinues();
            stopWatcher watcher;
            for (int suspend = 1; suspend <= 2; ++suspend) {
                std::raise(SIGTSTP);
                workUntilContinued(suspend, 3 * fallbackMillis);
            }
            // The frame ends: the loop holds, and the process has had both its stops.
            const bool taken = ofProcessSignals::takeSuspendRequest();
            ofProcessSignals::suspend();
            std::fprintf(stderr, "[taken %d, stopped %d]", int(taken), watcher.finish());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "\\[taken 1, stopped 2\\]");
}

// A wait for a booting board is no blocked call: a fallback due meanwhile neither ends nor stops
// the process in it, with nothing written yet; it comes once the wait is over, if still due.
TEST_F(ofFrameLoopDeathTest, aFallbackDueDuringADeliberateWaitComesAfterIt) {
    const std::string file = restFile();
    const auto waitWithTwoSignals = [&](int signal) {
        ofProcessSignals::install();
        countContinues();
        ofProcessSignals::beginDeliberateWait();
        std::raise(signal);
        workFor(fallbackMillis / 2);
        std::raise(signal);
        workFor(2 * fallbackMillis);
        // The board has spoken meanwhile: its port can take the rest bytes now.
        writeRestBytesTo(file);
        ofProcessSignals::endDeliberateWait();
        std::fprintf(stderr, "[waited, continued %d]", int(continuedCount));
    };
    EXPECT_EXIT(
        {
            waitWithTwoSignals(SIGTERM);
            for (;;) pause();
        },
        testing::ExitedWithCode(128 + SIGTERM), "\\[waited, continued 0\\]");
    EXPECT_EQ(bytesIn(file), restBytes);

    std::remove(file.c_str());
    EXPECT_EXIT(
        {
            stopWatcher watcher;
            waitWithTwoSignals(SIGTSTP);
            workUntilContinued(1, 3 * fallbackMillis);
            std::fprintf(stderr, "[stopped %d]", watcher.finish());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "\\[waited, continued 0\\]\\[stopped 1\\]");
    EXPECT_EQ(bytesIn(file), restBytes);
    std::remove(file.c_str());
}

namespace {
// A board on the far end of the port that boots for a while, then maybe speaks; it keeps what
// reached it before and after its boot time in the rest file: "early" when anything came before.
pid_t startBootingBoard(int port, int bootMillis, bool speaks, const std::string& file) {
    const pid_t board = fork();
    if (board != 0) return board;
    const timeval patience = {5, 0};
    setsockopt(port, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    usleep(bootMillis * 1000);
    unsigned char early[16];
    const bool reachedEarly = recv(port, early, sizeof early, MSG_DONTWAIT) > 0;
    const unsigned char versionReport = 0xF9;
    if (speaks && write(port, &versionReport, 1) != 1) _exit(1);
    std::vector<unsigned char> received(restBytes.size());
    size_t count = 0;
    while (!reachedEarly && count < received.size()) {
        const ssize_t got = read(port, received.data() + count, received.size() - count);
        if (got <= 0) break;
        count += size_t(got);
    }
    {
        std::ofstream out(file, std::ios::binary);
        if (reachedEarly) {
            out << "early";
        } else {
            out.write(reinterpret_cast<const char*>(received.data()), std::streamsize(count));
        }
    }
    _exit(0);
}
}  // namespace

// Blocked while its board boots, the program still leaves it at rest: the fallback writes nothing
// the booting board would drop, but waits for its first byte, or its boot time for a board that
// never speaks.
TEST_F(ofFrameLoopDeathTest, theFallbackWaitsForABootingBoardBeforeTheRestBytes) {
    struct Case {
        const char* board;
        bool speaks;
        double bootSecondsLeft;
    };
    const int bootMillis = 3 * fallbackMillis / 2;
    const double silentBootSeconds = bootMillis / 1000.0 + 0.2;
    for (const Case& c : {Case{"speaks", true, 3.0}, Case{"silent", false, silentBootSeconds}}) {
        SCOPED_TRACE(c.board);
        const std::string file = restFile();
        std::remove(file.c_str());
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        const pid_t board = startBootingBoard(ends[1], bootMillis, c.speaks, file);
        EXPECT_EXIT(
            {
                ofProcessSignals::install();
                ofProcessSignals::setRestBytes(ends[0], restBytes.data(), restBytes.size(),
                                               c.bootSecondsLeft);
                std::raise(SIGTERM);
                for (;;) pause();
            },
            testing::ExitedWithCode(128 + SIGTERM), "");
        waitpid(board, nullptr, 0);
        close(ends[0]);
        close(ends[1]);
        EXPECT_EQ(bytesIn(file), restBytes);
        std::remove(file.c_str());
    }
}
