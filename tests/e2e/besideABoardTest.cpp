/*
 * Runs scripts/besideABoard.py as a child around a shell command that records its own pid and then
 * sleeps, interrupts the script with SIGINT, SIGTERM and SIGHUP in turn, and checks each ending:
 * the exit status, the one line of output, the link gone and the command ended. startScript and
 * processEnded are the only helpers, and each loop pass cleans up after itself so the next signal
 * starts with no link and no stray command.
 */
#include "privateDevices.h"
#include "temporaryFolder.h"
#include "testFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// scripts/besideABoard.py links a pseudo-terminal at /dev/COM10 (here the test process's own /dev)
// while its command runs. Interrupted, it must not leave the link behind: the next pseudo-terminal
// with the same number would pass for the board, and its next run would refuse to start.
namespace {
const std::string script = std::string(PROJECT_SOURCE_DIR) + "/scripts/besideABoard.py";
const std::string boardLink = "/dev/COM10";

bool isLink(const std::string& path) { return std::filesystem::is_symlink(path); }

// Gone, or a zombie that nobody waits for.
bool processEnded(pid_t pid) {
    // The process name in the stat line is in parentheses and may hold its own ')' or spaces, so
    // the state letter is found after the last ')'; a read that comes back empty counts as gone.
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t nameEnd = stat.rfind(')');
    return stat.empty() || (nameEnd != std::string::npos && stat.compare(nameEnd, 3, ") Z") == 0);
}

pid_t startScript(const std::string& commandPidFile, const std::string& outputFile) {
    // exec keeps the shell's pid, so the pid written by $$ is the pid of the sleeping command
    // itself.
    const std::string command = "echo $$ > " + commandPidFile + "; exec sleep 600";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execlp("python3", "python3", script.c_str(), "--", "sh", "-c", command.c_str(),
               static_cast<char*>(nullptr));
        // Reached only when exec failed; _exit keeps the forked test process from running the
        // parent's exit handlers.
        _exit(127);
    }
    return child;
}
}  // namespace

TEST(besideABoard, anInterruptedRunEndsItsCommandRemovesItsLinkAndSaysSo) {
    if (!privateDevices::whyUnavailable().empty()) GTEST_SKIP() << privateDevices::whyUnavailable();
    const std::string folder = makeTemporaryFolder("besideABoardTest");
    // sigabbrev_np gives the name without "SIG" (for example "INT"), which is why the expected
    // message adds the prefix.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string name = sigabbrev_np(signal);
        const std::string pidFile = folder + "/command" + name;
        const std::string outputFile = folder + "/output" + name;
        const pid_t run = startScript(pidFile, outputFile);
        ASSERT_TRUE(waitUntil(10000, [&] { return !readFile(pidFile).empty(); })) << name;
        const pid_t command = std::stoi(readFile(pidFile));
        EXPECT_TRUE(isLink(boardLink)) << name;

        kill(run, signal);
        int status = 0;
        // WNOHANG polling lets the wait give up after 15 s; a script still running then is killed
        // so it cannot outlive the test.
        const bool ended = waitUntil(15000, [&] { return waitpid(run, &status, WNOHANG) == run; });
        if (!ended) kill(run, SIGKILL);
        ASSERT_TRUE(ended) << name;
        EXPECT_TRUE(WIFEXITED(status)) << name << ": ended by the signal itself";
        // The script must catch the signal and exit by itself with the shell's convention, 128
        // plus the signal number: for SIGTERM, 128 + 15 = 143.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << name;
        EXPECT_EQ(readFile(outputFile), "besideABoard: the run was interrupted (SIG" + name +
                                            "): the command is ended, /dev/COM10 removed\n");
        EXPECT_FALSE(isLink(boardLink)) << name;
        const bool commandEnded = processEnded(command);
        EXPECT_TRUE(commandEnded) << name << ": the command still runs";
        if (!commandEnded) kill(command, SIGKILL);
        // Clears a leftover link so the next signal's EXPECT_TRUE on the link judges only its own
        // run.
        unlink(boardLink.c_str());
    }
    std::filesystem::remove_all(folder);
}
