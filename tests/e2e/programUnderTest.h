#pragma once

#include "ofHeadlessContext.h"
#include "ofImage.h"

#include <sys/types.h>

#include <string>

// The real program, run end to end: on a virtual X display of its own (Xvfb, 1024 x 768 unless
// given a larger screen, the window at its top left, so screen and window coordinates agree), in
// a temporary working directory whose data/ folder the test fills before start(), with the test
// process's own /dev (privateDevices): its /dev/COM10 is the emulated board's or nothing. Input
// goes through xdotool, screenshots through ImageMagick's import. Everything it started ends with
// it.
//
//     programUnderTest program;
//     program.copySampleImages();
//     program.start();
//     ASSERT_TRUE(program.waitForPixel(1000, 740, {200, 200, 200}));
//     program.click(100, 50);
//     program.key("Escape");
//     ASSERT_TRUE(program.waitForExit());
//
// Buttons are numbered as the program sees them: 0 left, 1 middle, 2 right. Waits poll for the
// condition until the timeout (milliseconds) and report whether it came.
class programUnderTest {
public:
    static const int defaultTimeout = 20000;

    struct screenSize {
        int width;
        int height;
    };
    // The window's own size; a larger screen leaves room for the pointer beside the window.
    static constexpr screenSize windowSized = {1024, 768};

    explicit programUnderTest(screenSize screen = windowSized);
    ~programUnderTest();
    programUnderTest(const programUnderTest&) = delete;
    programUnderTest& operator=(const programUnderTest&) = delete;

    screenSize screen() const;
    // <working directory>/data/, the program's data folder.
    std::string dataFolder() const;
    // The project's data/images/ copied to the data folder.
    void copySampleImages();

    // Starts the program and waits until its window is visible and has the keyboard focus; false
    // too, without starting it, where the test process has no /dev of its own.
    bool start(int timeout = defaultTimeout);
    // A shared library the program is to load before its own (LD_PRELOAD) when it starts.
    void preload(const std::string& library);
    bool isRunning();
    bool waitForExit(int timeout = defaultTimeout);
    // The exit status once it has ended; -1 while running or when ended by a signal.
    int exitStatus() const;
    // The signal that ended it; 0 while running or when it exited.
    int endingSignal() const;
    // Stopped by a signal (SIGTSTP, SIGSTOP) and not yet continued.
    bool isStopped() const;

    // The screen as an RGB image.
    ofImage screenshot();
    ofHeadlessContext::rgb pixel(int x, int y);
    bool waitForPixel(int x, int y, ofHeadlessContext::rgb expected, int timeout = defaultTimeout);

    void moveMouse(int x, int y);
    void click(int x, int y, int button = 0);
    void doubleClick(int x, int y, int button = 0);
    // Press at the start, move to the end, release there.
    void drag(int fromX, int fromY, int toX, int toY, int button = 0);
    // An X key name: "p", "Escape", "space"; it goes to the window that has the keyboard focus.
    void key(const std::string& keyName);
    // The keyboard focus to the screen's root window, which takes it from the program's window,
    // or back to the program's window.
    void focusTheScreen();
    void focusTheProgram();
    // A signal to the running program, as kill(1) sends it.
    void sendSignal(int signal);
    // From now on the running program may write no file beyond the size, as `prlimit --fsize`
    // sets it (standard output and error are files here too).
    void limitFileSize(long bytes);

    // What the program wrote to standard output (and error) so far.
    std::string output() const;
    std::string errorOutput() const;
    bool waitForOutput(const std::string& text, int timeout = defaultTimeout);

private:
    void startDisplay();
    void xdotool(const std::string& arguments);
    std::string display() const;

    const screenSize screenPixels;
    std::string workDirectory;
    std::string preloads;
    int displayNumber;
    pid_t displayServer;
    pid_t program;
    int status;
    int endSignal = 0;
    std::string window;
};
