#pragma once

#include "ofBaseApp.h"

#include <functional>
#include <string>
#include <vector>

using calls = std::vector<std::string>;

// Writes every call it gets, with the clock in milliseconds where time matters, and with the mouse
// position it holds at each mouse call.
class recordingApp : public ofBaseApp {
public:
    explicit recordingApp(calls& log);
    ~recordingApp() override;

    void setup() override;
    void update() override;
    void draw() override;
    void exit() override;
    void keyPressed(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased() override;
    void mouseReleased(int x, int y, int button) override;

    int updateMillis = 0;
    // Runs at the end of each update.
    std::function<void()> duringUpdate;

private:
    void record(const std::string& what, int x, int y, int button);

    calls& log;
};
