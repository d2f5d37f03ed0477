#pragma once

#include <cstddef>

// The program's own process and its signals, in one place. The stop signals (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT) end the application at the next frame, as ESC does. SIGTSTP lets the
// application hold its machine for one update, then stops the process; SIGCONT goes on from
// there. SIGXFSZ is ignored, so a write past a file-size limit fails with EFBIG instead of
// killing the process. The handlers of these signals only set flags. A program blocked inside a
// call must still answer: when a signal is not taken up within fallbackSeconds, an alarm writes
// the machine's rest bytes to their port itself and ends the process (exit status 128 + the
// signal) or stops it. Every SIGTSTP gets its stop, however long the frame it lands in.
// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes the rest bytes too, then goes on to
// the signal's own action: the process still ends by that signal, or by a sanitizer's report.
class ofProcessSignals {
public:
    static constexpr unsigned fallbackSeconds = 1;

    static void install();

    // A stop signal came. Taking it up cancels the fallback.
    static bool takeStopRequest();
    // A SIGTSTP came. From then until suspend() the application is to hold its machine; the
    // fallback stays armed meanwhile, as the update that holds may itself run long.
    static bool takeSuspendRequest();
    static bool isSuspending();
    // Stops the process, unless the fallback already did or a stop signal came meanwhile;
    // returns once it is continued.
    static void suspend();

    // A wait the program means (for a booting board to speak) is no blocked call: a fallback due
    // during it waits for its end, and comes fallbackSeconds later if nobody has taken the signal
    // up by then.
    static void beginDeliberateWait();
    static void endDeliberateWait();

    // The bytes that put the machine at rest and the open port they go to, for the fallback to
    // write; fd -1 when there is none. A board that has not spoken yet would drop them while it
    // boots: the fallback then waits for its first byte, at most the seconds given. Safe to call
    // while signals arrive.
    static void setRestBytes(int fd, const unsigned char* bytes, size_t count,
                             double bootSecondsLeft = 0);
};
