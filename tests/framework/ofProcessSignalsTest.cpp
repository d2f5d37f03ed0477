#include "ofProcessSignals.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::vector<unsigned char> restBytes = {0x90, 0x18, 0x00, 0x91, 0x00, 0x00};

// Stands for the board's port: what the crashed child wrote stays in the pipe for the test.
class restPort {
public:
    restPort() {
        if (pipe(ends) != 0) ends[0] = ends[1] = -1;
    }
    ~restPort() {
        for (int end : ends) {
            if (end >= 0) close(end);
        }
    }
    restPort(const restPort&) = delete;
    restPort& operator=(const restPort&) = delete;

    // In the child: the rest bytes for this port.
    void publish() const {
        ofProcessSignals::setRestBytes(ends[1], restBytes.data(), restBytes.size());
    }

    // Once the child has ended: everything it wrote.
    std::vector<unsigned char> written() {
        close(ends[1]);
        ends[1] = -1;
        std::vector<unsigned char> bytes;
        unsigned char chunk[64];
        ssize_t got;
        while ((got = read(ends[0], chunk, sizeof chunk)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return bytes;
    }

private:
    int ends[2];
};

// The crashed child leaves no core dump in the test folder.
void withoutCoreDump() {
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

// A page the process may not touch, made before the child forks so that the test knows where.
void* forbiddenPage() {
    return mmap(nullptr, getpagesize(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

void* const untouchable = forbiddenPage();

void writeToForbiddenPage() { *static_cast<volatile int*>(untouchable) = 1; }

// The hardware's fault: the sanitizer's check would end the process before the division.
__attribute__((no_sanitize("undefined"))) void divideByZero() {
    volatile int one = 1;
    volatile int zero = 0;
    volatile int quotient = one / zero;
    (void)quotient;
}

int deeper(int depth) {
    volatile char frame[1024];
    frame[0] = char(depth);
    return depth == -1 ? 0 : deeper(depth + 1) + frame[0];
}

void overflowTheStack() { deeper(0); }

void throwAnError() { throw std::runtime_error("nobody catches this"); }

// Uncaught: an exception may not leave this function, so it ends the process where it is thrown.
void leaveAnErrorUncaught() noexcept { throwAnError(); }

template <int signal>
void raiseIt() {
    std::raise(signal);
}

struct crash {
    const char* name;
    int signal;
    void (*happen)();
    // What the sanitized tree's handler reports for it.
    const char* sanitizerReport;
};

const crash crashes[] = {
    {"raised SIGSEGV", SIGSEGV, raiseIt<SIGSEGV>, "SEGV on unknown address"},
    {"raised SIGBUS", SIGBUS, raiseIt<SIGBUS>, "BUS on unknown address"},
    {"raised SIGFPE", SIGFPE, raiseIt<SIGFPE>, "FPE on unknown address"},
    {"raised SIGILL", SIGILL, raiseIt<SIGILL>, "ILL on unknown address"},
    {"raised SIGABRT", SIGABRT, raiseIt<SIGABRT>, "ABRT on unknown address"},
    {"a write to a forbidden page", SIGSEGV, writeToForbiddenPage, "SEGV on unknown address"},
    {"a division by zero", SIGFPE, divideByZero, "FPE on unknown address"},
    {"a stack overflow", SIGSEGV, overflowTheStack, "stack-overflow on address"},
    {"an uncaught exception", SIGABRT, leaveAnErrorUncaught, "ABRT on unknown address"},
};

// A sanitizer takes some of these signals with a handler of its own, which reports and exits.
bool someoneHandles(int signal) {
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler != SIG_DFL;
}

bool endedAsAFailure(int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }

void crashWithTheRestBytes(const restPort& port, void (*happen)()) {
    withoutCoreDump();
    ofProcessSignals::install();
    port.publish();
    happen();
    std::_Exit(0);
}

}  // namespace

// The machine is put at rest once, and the process still ends as the signal's own action ends it.
TEST(ofProcessSignalsDeathTest, aCrashWritesTheRestBytesOnceThenEndsAsTheSignalWould) {
    ASSERT_NE(untouchable, MAP_FAILED);
    for (const crash& c : crashes) {
        SCOPED_TRACE(c.name);
        restPort port;
        if (someoneHandles(c.signal)) {
            EXPECT_EXIT(crashWithTheRestBytes(port, c.happen), endedAsAFailure,
                        std::string("ERROR: AddressSanitizer: ") + c.sanitizerReport);
        } else {
            EXPECT_EXIT(crashWithTheRestBytes(port, c.happen), testing::KilledBySignal(c.signal),
                        "");
        }
        EXPECT_EQ(port.written(), restBytes);
    }
}

// The sanitizer's report of an invalid access still names the address that was touched.
TEST(ofProcessSignalsDeathTest, anInvalidAccessIsStillReportedByTheSanitizer) {
    if (!PEN_SANITIZE) GTEST_SKIP() << "not the sanitized tree";
    ASSERT_NE(untouchable, MAP_FAILED);
    ASSERT_TRUE(someoneHandles(SIGSEGV)) << "the sanitizer's handler of SIGSEGV";
    char address[32];
    std::snprintf(address, sizeof address, "%" PRIxPTR, reinterpret_cast<uintptr_t>(untouchable));
    restPort port;
    EXPECT_EXIT(crashWithTheRestBytes(port, writeToForbiddenPage), endedAsAFailure,
                std::string("ERROR: AddressSanitizer: SEGV on unknown address 0x0*") + address +
                    ".*WRITE memory access");
    EXPECT_EQ(port.written(), restBytes);
}
