#pragma once

#include <cstdint>
#include <functional>

class ofBaseApp;

// The frame sequence of a running application, apart from any window so that tests can step
// it: start once, then per frame idle and display; input is passed on as it arrives.
// Times come from ofClock, so an ofManualClock makes waiting instant.
class ofFrameLoop {
public:
    static const int escapeKey = 27;
    static const int backgroundGrey = 200;

    // Takes ownership of the application.
    explicit ofFrameLoop(ofBaseApp* app);
    // Ends the application if that has not happened yet.
    ~ofFrameLoop();
    ofFrameLoop(const ofFrameLoop&) = delete;
    ofFrameLoop& operator=(const ofFrameLoop&) = delete;

    // The application's setup and one update, then the core setup and update events.
    void start();
    // Waits until the frame period has passed since the previous frame began (not before the
    // first frame), then the application's update and the core update event. After a stop
    // signal it ends the application instead, as ESC does; after SIGTSTP the process stops
    // once that update has held the machine (ofProcessSignals), and the input pending when the
    // signal is taken up reaches the application before that update.
    void idle();
    // Pixel projection of the window, clear to grey 200, the application's draw.
    void display(int width, int height);

    // ESC reaches the application, then ends it.
    void keyPressed(int key);
    void keyReleased(int key);
    void mouseMoved(int x, int y);
    void mousePressed(int x, int y, int button);
    void mouseDragged(int x, int y, int button);
    void mouseReleased(int x, int y, int button);
    // The pointer has left the window, or the window is hidden or lost the keyboard focus: the
    // application's mouse position is (-1, -1), outside the window, until the next mouse call.
    void pointerGone();
    void windowResized(int width, int height);

    // Passes on, through the input calls, the input that has come to the window but has not been
    // read yet. Input may end the application.
    void setPendingInputReader(std::function<void()> reader);

    // The exit handler: the application's exit, then its deletion. Later calls do nothing.
    void exitApp();
    bool hasExited() const;
    ofBaseApp* getApp();

private:
    void trackMouse(int x, int y);

    ofBaseApp* app;
    std::function<void()> readPendingInput;
    bool framesBegun;
    uint64_t frameStartMicros;
};
