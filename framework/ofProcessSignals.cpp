#include "ofProcessSignals.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace {
// Written by the handlers, which may do nothing else safely.
volatile std::sig_atomic_t stopSignal = 0;
// A hold the application owes, and a stop the process owes: the fallback may stop the process
// before the frame loop gets to the hold.
volatile std::sig_atomic_t suspendPending = 0;
volatile std::sig_atomic_t stopPending = 0;
volatile std::sig_atomic_t fallbackArmed = 0;
volatile std::sig_atomic_t waitingDeliberately = 0;
volatile std::sig_atomic_t fallbackDeferred = 0;
bool suspending = false;

// Two copies, so that a handler interrupting an update always reads a whole one.
struct restWrite {
    int fd = -1;
    unsigned char bytes[16] = {};
    size_t count = 0;
    bool awaitsBoard = false;
    timespec bootedBy = {};  // CLOCK_MONOTONIC
};
restWrite restWrites[2];
volatile std::sig_atomic_t currentRestWrite = 0;

void armFallback() {
    if (fallbackArmed) return;
    fallbackArmed = 1;
    alarm(ofProcessSignals::fallbackSeconds);
}

void cancelFallback() {
    alarm(0);
    fallbackArmed = 0;
    fallbackDeferred = 0;
}

long long millisUntil(const timespec& time) {
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (time.tv_sec - now.tv_sec) * 1000LL + (time.tv_nsec - now.tv_nsec) / 1000000;
}

// Returns once the port has something to read (the board's first byte) or fails, or the time is up.
void awaitFirstByte(int fd, const timespec& bootedBy) {
    for (long long left; (left = millisUntil(bootedBy)) > 0;) {
        pollfd port = {fd, POLLIN, 0};
        if (poll(&port, 1, int(left)) >= 0 || errno != EINTR) return;
    }
}

void writeRestBytes() {
    const restWrite& rest = restWrites[currentRestWrite];
    if (rest.fd < 0 || rest.count == 0) return;
    const int interruptedErrno = errno;
    if (rest.awaitsBoard) awaitFirstByte(rest.fd, rest.bootedBy);
    const ssize_t ignored = write(rest.fd, rest.bytes, rest.count);
    (void)ignored;
    errno = interruptedErrno;
}

void onStopSignal(int signal) {
    if (!stopSignal) stopSignal = signal;
    armFallback();
}

void onSuspendSignal(int) {
    suspendPending = 1;
    stopPending = 1;
    armFallback();
}

// The frame loop did not take the signal up in time: something blocks it.
void onFallback(int) {
    if (waitingDeliberately) {
        fallbackDeferred = 1;
        return;
    }
    fallbackArmed = 0;
    if (stopSignal) {
        writeRestBytes();
        _exit(128 + stopSignal);
    }
    if (stopPending) {
        writeRestBytes();
        stopPending = 0;
        kill(getpid(), SIGSTOP);
    }
}

// A crash would leave the machine as it was, a motor running on or the pen pressing: the handler
// puts it at rest, then hands the signal to the action it found (the default, or a sanitizer's),
// so that the exit status, any core dump and any report stay the signal's own.
const int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction actionsBeforeCrashHandler[std::size(crashSignals)];

void onCrash(int signal, siginfo_t* info, void*) {
    writeRestBytes();
    for (size_t i = 0; i < std::size(crashSignals); ++i) {
        if (crashSignals[i] == signal) sigaction(signal, &actionsBeforeCrashHandler[i], nullptr);
    }
    // A fault comes again by itself: its instruction runs again on return. A signal that was sent
    // is sent again; blocked while this runs, it arrives on return.
    if (info->si_code <= 0) raise(signal);
}

// A stack overflow leaves no stack to run the handler on. A sanitizer has a stack of its own
// there already, which its handler needs as well.
void giveCrashHandlerAStack() {
    static char crashStack[64 * 1024];
    stack_t current = {};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
    stack_t own = {};
    own.ss_sp = crashStack;
    own.ss_size = sizeof crashStack;
    sigaltstack(&own, nullptr);
}

void installCrashHandler() {
    // The actions found at the first call are the ones to go on to.
    static bool installed = false;
    if (installed) return;
    installed = true;
    giveCrashHandlerAStack();
    struct sigaction action = {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Nothing else (the fallback's alarm) may end the process with a status of its own meanwhile.
    sigfillset(&action.sa_mask);
    for (size_t i = 0; i < std::size(crashSignals); ++i) {
        sigaction(crashSignals[i], &action, &actionsBeforeCrashHandler[i]);
    }
}

void handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}
}  // namespace

void ofProcessSignals::install() {
    // Restarted calls: a signal must not make a serial write or an X read fail on the way. The
    // handler stays: a signal often comes twice (to the process and to its group).
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) handle(signal, onStopSignal, SA_RESTART);
    handle(SIGTSTP, onSuspendSignal, SA_RESTART);
    handle(SIGALRM, onFallback, SA_RESTART);
    handle(SIGXFSZ, SIG_IGN, 0);
    installCrashHandler();
}

bool ofProcessSignals::takeStopRequest() {
    if (!stopSignal) return false;
    cancelFallback();
    return true;
}

bool ofProcessSignals::takeSuspendRequest() {
    if (!suspendPending) return false;
    suspendPending = 0;
    suspending = true;
    return true;
}

bool ofProcessSignals::isSuspending() { return suspending; }

// The hold has reached the port: only now may the fallback go.
void ofProcessSignals::suspend() {
    suspending = false;
    // A second SIGTSTP during the hold (one to the process, one to its group) is this one.
    suspendPending = 0;
    cancelFallback();
    if (!stopPending || stopSignal) return;
    stopPending = 0;
    kill(getpid(), SIGSTOP);
}

void ofProcessSignals::beginDeliberateWait() { waitingDeliberately = 1; }

void ofProcessSignals::endDeliberateWait() {
    waitingDeliberately = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (!fallbackDeferred) return;
    fallbackDeferred = 0;
    alarm(fallbackSeconds);
}

void ofProcessSignals::setRestBytes(int fd, const unsigned char* bytes, size_t count,
                                    double bootSecondsLeft) {
    const int next = 1 - currentRestWrite;
    restWrite& rest = restWrites[next];
    rest.count = std::min(count, sizeof rest.bytes);
    std::copy(bytes, bytes + rest.count, rest.bytes);
    rest.fd = fd;
    rest.awaitsBoard = bootSecondsLeft > 0;
    clock_gettime(CLOCK_MONOTONIC, &rest.bootedBy);
    const long long nanos = rest.bootedBy.tv_nsec + static_cast<long long>(bootSecondsLeft * 1e9);
    rest.bootedBy.tv_sec += nanos / 1000000000;
    rest.bootedBy.tv_nsec = nanos % 1000000000;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    currentRestWrite = next;
}
