#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "boardUnderTest.h"
#include "ofProcessSignals.h"
#include "boardWatch.h"
#include "programUnderTest.h"
#include "testFiles.h"

namespace {

using processSignal = programWithTheBoard;

using pinLine = boardUnderTest::pinLine;

size_t fromTheBoot(const std::vector<pinLine>&) { return 0; }

// A signal that reaches the program while the machine works: the moment is the first change of
// the pin to the level from a change on: for the pen any, as nothing else lowers it; for the
// column motor the first pin driving, which stopped both motors after the configuration.
struct signalCase {
    int signal;
    const char* moment;
    unsigned char firstCellGrey;
    int pin;
    int level;
    size_t (*from)(const std::vector<pinLine>&);
};

const signalCase penDown{0, "the pen is down", 0, 13, 1, fromTheBoot};
const signalCase columnMotorRuns{0, "the column motor runs", 255, 4, 0, firstDriving};

signalCase with(int signal, signalCase moment) {
    moment.signal = signal;
    return moment;
}

std::string nameOf(const signalCase& c) {
    return std::string(sigabbrev_np(c.signal)) + (c.pin == 13 ? "_penDown" : "_columnMotorRuns");
}

void PrintTo(const signalCase& c, std::ostream* out) { *out << sigabbrev_np(c.signal) << " while " << c.moment; }

std::string restStory(boardUnderTest& board) {
    return "pins 3 " + std::to_string(board.level(3)) + ", 4 " + std::to_string(board.level(4)) + ", 13 " +
           std::to_string(board.level(13));
}

// One row of two cells of 2 x 2 pixels, the second black, with 60-tick steps. A black first cell
// keeps the pen down for 200 ticks; a white one inks nothing, so the column motor runs next. The
// signal comes at the case's moment; then the test goes on with the board.
void printARowUntil(programUnderTest& program, bool& disturbed, const signalCase& c,
                    const std::function<void(boardUnderTest&)>& afterTheSignal) {
    std::string row = "P5\n4 2\n255\n";
    for (int y = 0; y < 2; ++y) row += {char(c.firstCellGrey), char(c.firstCellGrey), 0, 0};
    writeFile(program.dataFolder() + "images/row.pgm", row);
    writeSettings(program.dataFolder(), {{"PIXEL", 2}, {"SPACING", 60}, {"SERVO", 10}, {"LAUNCH", 1}, {"CONSOLE", 1}});
    boardUnderTest board(program.dataFolder());
    const boardWatch watch(program, board, disturbed);
    ASSERT_TRUE(watch.programStarted);
    if (!watch.bootedInTime) return;

    ASSERT_TRUE(board.waitFor(
        [&](const auto& l) { return find(l, c.pin, c.level, c.from(l)) < l.size(); }, boardUnderTest::bootWait))
        << "waiting until " << c.moment;
    ASSERT_EQ(board.level(c.pin), c.level) << c.moment << " when the signal comes";
    program.sendSignal(c.signal);
    afterTheSignal(board);
}

class stopSignal : public processSignal, public testing::WithParamInterface<signalCase> {};

TEST_P(stopSignal, stopsTheMachineAsEscapeDoes) {
    const signalCase c = GetParam();
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) {
        printARowUntil(p, disturbed, c, [&](boardUnderTest& board) {
            ASSERT_TRUE(p.waitForExit());
            EXPECT_EQ(p.exitStatus(), 0) << "ended by the signal itself";
            EXPECT_TRUE(board.waitForRest())
                << "both motors stop and the pen lifts before the port closes: " << restStory(board);
            EXPECT_NE(p.output().find("*** Timer Destroyed ***\n"), std::string::npos);
            EXPECT_EQ(p.output().find("Can't write"), std::string::npos);
        });
    });
}

INSTANTIATE_TEST_SUITE_P(whileTheMachineWorks, stopSignal,
                         testing::Values(with(SIGINT, penDown), with(SIGTERM, columnMotorRuns), with(SIGHUP, penDown),
                                         with(SIGQUIT, penDown), with(SIGQUIT, columnMotorRuns)),
                         [](const testing::TestParamInfo<signalCase>& info) { return nameOf(info.param); });

// The last "servo DOWN" or "step X -UP" tick the program printed; -1 when none.
int lastPhaseTick(const std::string& output) {
    int last = -1;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("diffTimer ");
        if (at != std::string::npos) last = std::stoi(line.substr(at + 10));
    }
    return last;
}

class suspendSignal : public processSignal, public testing::WithParamInterface<signalCase> {};

// Ctrl-Z: the machine is held as 'p' holds it, then the process stops; continued, the print waits
// for 'p' and goes on from the tick it had reached.
TEST_P(suspendSignal, holdsTheMachineThenStopsAndAfterContinueWaitsForP) {
    const signalCase c = GetParam();
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) {
        printARowUntil(p, disturbed, c, [&](boardUnderTest& board) {
            ASSERT_TRUE(waitUntil(5000, [&] { return p.isStopped(); })) << "the process stops";
            // A stopped program writes nothing more: what the board still takes in (it falls behind
            // on a busy host) was written before the stop.
            EXPECT_TRUE(board.waitForRest())
                << "held before it stopped: " << restStory(board);
            EXPECT_TRUE(p.isStopped());
            const int tickReached = lastPhaseTick(p.output());

            p.sendSignal(SIGCONT);
            ASSERT_TRUE(waitUntil(5000, [&] { return !p.isStopped(); }));
            const size_t changesContinued = board.changes().size();
            const size_t outputContinued = p.output().size();
            std::this_thread::sleep_for(std::chrono::seconds(1));
            EXPECT_EQ(board.changes().size(), changesContinued) << "still held after SIGCONT";
            EXPECT_EQ(p.output().size(), outputContinued) << "no printing step before 'p'";

            p.key("p");
            ASSERT_TRUE(board.waitFor([&](const auto& l) { return find(l, c.pin, c.level, changesContinued) < l.size(); },
                                      boardUnderTest::bootWait))
                << c.moment << " again after 'p'";
            const std::string resumed = p.output().substr(outputContinued);
            const size_t tickAt = resumed.find("diffTimer ");
            ASSERT_NE(tickAt, std::string::npos);
            const int firstTick = std::stoi(resumed.substr(tickAt + 10));
            EXPECT_GE(firstTick, tickReached) << "the phase count was held";
            EXPECT_LE(firstTick, tickReached + 2) << "the phase count was held";

            p.key("Escape");
            ASSERT_TRUE(p.waitForExit());
            EXPECT_EQ(p.exitStatus(), 0);
            EXPECT_TRUE(board.waitForRest()) << restStory(board);
        });
    });
}

INSTANTIATE_TEST_SUITE_P(whileTheMachineWorks, suspendSignal,
                         testing::Values(with(SIGTSTP, penDown), with(SIGTSTP, columnMotorRuns)),
                         [](const testing::TestParamInfo<signalCase>& info) { return nameOf(info.param); });

// One frame can run long: the collection of a large picture at cell size 1 prints a console line a
// cell. A Ctrl-Z in it, and another after fg in the same frame, each stop the process within the
// fallback time, the machine at rest.
TEST_F(processSignal, everyCtrlZInALongFrameStopsTheProcessWithinTheFallbackTime) {
    const int side = 1400;  // about 5 s of collection on an idle host
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) {
        const std::string size = std::to_string(side);
        const std::string header = "P5\n" + size + " " + size + "\n255\n";
        writeFile(p.dataFolder() + "images/large.pgm", header + std::string(side * side, '\x80'));
        writeSettings(p.dataFolder(), {{"PIXEL", 1}, {"LAUNCH", 1}});
        boardUnderTest board(p.dataFolder());
        const boardWatch watch(p, board, disturbed);
        ASSERT_TRUE(watch.programStarted);
        if (!watch.bootedInTime) return;

        ASSERT_TRUE(p.waitForOutput("adding data 0  pixelNb")) << "the collection begins at 4 s";
        for (int suspend = 1; suspend <= 2; ++suspend) {
            const auto sent = std::chrono::steady_clock::now();
            p.sendSignal(SIGTSTP);
            ASSERT_TRUE(waitUntil(20000, [&] { return p.isStopped(); })) << "Ctrl-Z " << suspend;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - sent;
            std::cerr << "Ctrl-Z " << suspend << " stopped the process after " << took.count()
                      << " s\n";
            EXPECT_LT(took.count(), ofProcessSignals::fallbackSeconds + 0.5)
                << "Ctrl-Z " << suspend;
            EXPECT_TRUE(board.waitForRest()) << restStory(board);
            ASSERT_EQ(p.output().find("saved value"), std::string::npos)
                << "the collection is still under way";
            p.sendSignal(SIGCONT);
            ASSERT_TRUE(waitUntil(5000, [&] { return !p.isStopped(); }));
        }
        p.key("Escape");
        ASSERT_TRUE(p.waitForExit(60000));
        EXPECT_EQ(p.exitStatus(), 0);
        EXPECT_TRUE(board.waitForRest()) << restStory(board);
    });
}

// A crash as a fault or an uncaught exception ends the program (here the signal comes from
// outside): the machine stops all the same, and the program still ends by the signal. In the
// sanitized tree the sanitizer's own handler takes SIGSEGV and reports it.
class crashSignal : public processSignal, public testing::WithParamInterface<signalCase> {
protected:
    void SetUp() override {
        processSignal::SetUp();
        // The crashed program leaves no core dump behind.
        getrlimit(RLIMIT_CORE, &coreLimit);
        const rlimit none = {0, coreLimit.rlim_max};
        setrlimit(RLIMIT_CORE, &none);
    }
    void TearDown() override { setrlimit(RLIMIT_CORE, &coreLimit); }

private:
    rlimit coreLimit = {};
};

TEST_P(crashSignal, stopsTheMachineAndTheProgramEndsByTheSignal) {
    const signalCase c = GetParam();
    repeatWhileDisturbed(program, [&](programUnderTest& p, bool& disturbed) {
        printARowUntil(p, disturbed, c, [&](boardUnderTest& board) {
            ASSERT_TRUE(p.waitForExit());
            if (PEN_SANITIZE && c.signal == SIGSEGV) {
                EXPECT_EQ(p.exitStatus(), 1);
                EXPECT_NE(p.errorOutput().find("ERROR: AddressSanitizer: SEGV"), std::string::npos);
            } else {
                EXPECT_EQ(p.endingSignal(), c.signal);
            }
            EXPECT_TRUE(board.waitForRest()) << "both motors stop and the pen lifts: " << restStory(board);
        });
    });
}

INSTANTIATE_TEST_SUITE_P(whileTheMachineWorks, crashSignal,
                         testing::Values(with(SIGSEGV, penDown), with(SIGSEGV, columnMotorRuns),
                                         with(SIGABRT, penDown), with(SIGABRT, columnMotorRuns)),
                         [](const testing::TestParamInfo<signalCase>& info) { return nameOf(info.param); });

// Under a file-size limit the save's write fails (EFBIG) instead of the signal killing the program.
TEST_F(processSignal, aSaveBeyondTheFileSizeLimitFailsAndTheProgramGoesOn) {
    const long limit = 8192;
    program.copySampleImages();
    // A note of the operator's, kept by every save, makes the file larger than the limit.
    const std::string settings = settingsWith({{"PIXEL", 7}}) + "<NOTE>" + std::string(2 * limit, 'n') + "</NOTE>\n";
    const std::string settingsFile = program.dataFolder() + "controlPanelSettings.xml";
    writeFile(settingsFile, settings);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForPixel(1000, 740, ofHeadlessContext::rgb(200, 200, 200)));
    ASSERT_LT(program.output().size(), size_t(limit)) << "the console lines fit under the limit";
    program.limitFileSize(limit);

    program.click(165, 20);  // "save" in the panel's title bar
    EXPECT_TRUE(program.waitForOutput("OF_ERROR: Could not save controlPanelSettings.xml.\n", 10000));
    EXPECT_TRUE(program.isRunning());
    EXPECT_EQ(readFile(settingsFile), settings);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(program.dataFolder())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"controlPanelSettings.xml", "images"})) << "no temporary file left";

    program.key("Escape");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
