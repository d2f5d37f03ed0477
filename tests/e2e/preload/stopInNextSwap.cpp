// Preloaded into the program by tests that need two things to reach it for the same frame: after a
// SIGUSR1 the program stops itself in its next buffer swap, which comes after the frame has read its
// window's input and before it takes up the signals that came. A key sent while it is stopped, and a
// signal sent with the SIGCONT, then come between the two.
#include <GL/glx.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace {
volatile std::sig_atomic_t stopAsked = 0;

__attribute__((constructor)) void askForAStopOnSigusr1() {
    struct sigaction action = {};
    action.sa_handler = [](int) { stopAsked = 1; };
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}
}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using swapBuffers = void (*)(Display*, GLXDrawable);
    static const auto swap = reinterpret_cast<swapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    swap(display, drawable);
    if (!stopAsked) return;
    stopAsked = 0;
    kill(getpid(), SIGSTOP);
}
