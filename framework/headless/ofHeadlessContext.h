#pragma once

#include "ofAppBaseWindow.h"
#include "ofFrameLoop.h"

#include <iosfwd>
#include <memory>
#include <vector>

struct osmesa_context;

// An OpenGL context that renders into memory (OSMesa): no window, no X server. For tests and
// benchmarks; link the `headlessgl` target, which brings the GL entry points with it (never
// link libGL into the same program: its calls would bypass this context).
//
// While it lives it is the current window: ofGetWidth() and ofGetHeight() answer its size,
// its context is current and the drawing style is at its start. Pixels read back with (0, 0)
// at the top left, as drawing coordinates are.
//
// Drawing without an application:
//     ofHeadlessContext gl(200, 100);
//     gl.clear();
//     ofSetColor(255, 0, 0);
//     ofRect(10, 10, 20, 20);
//     EXPECT_EQ(gl.pixel(20, 20), ofHeadlessContext::rgb(255, 0, 0));
//
// Running an application frame by frame (install an ofManualClock, or each frame waits for the
// frame cap in real time):
//     ofManualClock clock;
//     ofHeadlessContext gl(1024, 768);
//     ofRunApp(new testApp);          // setup, update, core events; the context owns the app
//     gl.frame();                     // idle (update, core update event) and display (draw)
//     gl.loop()->mousePressed(20, 30, 0);
class ofHeadlessContext : public ofAppBaseWindow {
public:
    struct rgb {
        rgb(int r = 0, int g = 0, int b = 0) : r(r), g(g), b(b) {}
        bool operator==(const rgb& other) const;
        bool operator!=(const rgb& other) const { return !(*this == other); }
        int r;
        int g;
        int b;
    };

    explicit ofHeadlessContext(int width = 1024, int height = 768);
    ~ofHeadlessContext() override;
    ofHeadlessContext(const ofHeadlessContext&) = delete;
    ofHeadlessContext& operator=(const ofHeadlessContext&) = delete;

    // Called by the constructor; again, it starts over at the new size (the running app ends).
    void setupOpenGL(int width, int height, int screenMode) override;
    // Starts the application's frame loop (setup, one update, core events) and returns.
    void runApp(ofBaseApp* app) override;
    int getWidth() override;
    int getHeight() override;

    // One frame of the running application: the loop's idle, then its display.
    void frame();
    // The running application's loop, for input; null before runApp and after the app ended.
    ofFrameLoop* loop();

    // Pixel projection and a clear to the frame loop's grey 200, for drawing without an app.
    void clear();
    // Finishes drawing and reads the pixel at (x, y), origin top left; (-1, -1, -1) outside.
    rgb pixel(int x, int y);
    // Finishes drawing; RGBA, 4 bytes a pixel, rows from the top down.
    const std::vector<unsigned char>& pixels();

private:
    void destroy();

    int width;
    int height;
    std::vector<unsigned char> buffer;
    osmesa_context* context;
    std::unique_ptr<ofFrameLoop> frameLoop;
};

std::ostream& operator<<(std::ostream& out, const ofHeadlessContext::rgb& color);
