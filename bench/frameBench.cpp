// Time of the print controller's frames (update and draw) in the headless GL context at cell size
// 1, for a window-sized picture and for an 8000 x 8000 one, side by side against the 38 ms budget.
// Run: build/bench/frameBench
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ofCoreEvents.h"
#include "ofGL.h"
#include "ofHeadlessContext.h"
#include "ofManualClock.h"
#include "ofSerial.h"
#include "ofUtils.h"
#include "temporaryFolder.h"
#include "testApp.h"

namespace {

const double budgetMs = 38.0;
const int windowWidth = 1024;
const int windowHeight = 768;
const int framesPerFigure = 15;

struct picture {
    int width;
    int height;
};

const picture windowSized{windowWidth, windowHeight};
const picture large{8000, 8000};

// A data folder with settings at cell size 1 and no images: the bench sets the pixels itself.
class benchFolder {
public:
    benchFolder() {
        root = makeTemporaryFolder("penDotPrinterBench");
        std::filesystem::create_directory(root + "/images");
        std::ofstream file(root + "/controlPanelSettings.xml");
        file << "<PIXEL>\n    <val_0>1.000000</val_0>\n</PIXEL>\n";
        ofSetDataPathRoot(root + "/");
        // The application's "COM10" is looked up here, where there is none: no board is reached.
        ofSerial::setDeviceFolder(root + "/");
    }
    ~benchFolder() { std::filesystem::remove_all(root); }

private:
    std::string root;
};

// The application's console (a line per cell in the collection) goes to /dev/null while timed.
class quietConsole {
public:
    quietConsole() : saved(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~quietConsole() {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }

private:
    int saved;
};

std::vector<unsigned char> colourPattern(const picture& size) {
    std::vector<unsigned char> bytes(size_t(size.width) * size.height * 3);
    size_t i = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            bytes[i++] = static_cast<unsigned char>(x * 7 + y * 3);
            bytes[i++] = static_cast<unsigned char>(x);
            bytes[i++] = static_cast<unsigned char>(y);
        }
    }
    return bytes;
}

using steady = std::chrono::steady_clock;

double millisSince(steady::time_point start) {
    return std::chrono::duration<double, std::milli>(steady::now() - start).count();
}

// One frame as the loop runs it: update, core update event, then a cleared screen and draw,
// finished so that software GL has really drawn it.
double timeFrame(ofHeadlessContext& gl, testApp& app, ofManualClock& clock) {
    clock.advanceMillis(38);
    const steady::time_point start = steady::now();
    app.update();
    ofEventArgs args;
    ofNotifyEvent(ofEvents.update, args);
    gl.clear();
    app.draw();
    glFinish();
    return millisSince(start);
}

double medianFrame(ofHeadlessContext& gl, testApp& app, ofManualClock& clock) {
    std::vector<double> frames;
    for (int i = 0; i < framesPerFigure; ++i) frames.push_back(timeFrame(gl, app, clock));
    std::sort(frames.begin(), frames.end());
    return frames[frames.size() / 2];
}

struct frameTimes {
    double afterNewPixels;
    double displayOnly;
    double collection;
    double printing;
};

frameTimes measure(const picture& size) {
    ofManualClock clock(1000000);
    ofHeadlessContext gl(windowWidth, windowHeight);
    quietConsole quiet;
    auto app = std::make_unique<testApp>();
    app->setup();
    app->update();
    const std::vector<unsigned char> pixels = colourPattern(size);
    app->sourceImage.setFromPixels(pixels.data(), size.width, size.height, OF_IMAGE_COLOR);
    timeFrame(gl, *app, clock);  // software GL compiles its shaders at their first use

    frameTimes times{};
    app->sourceImage.setFromPixels(pixels.data(), size.width, size.height, OF_IMAGE_COLOR);
    times.afterNewPixels = timeFrame(gl, *app, clock);
    times.displayOnly = medianFrame(gl, *app, clock);
    app->panel.setBoolValue("LAUNCH", true, 0);
    times.collection = timeFrame(gl, *app, clock);
    times.printing = medianFrame(gl, *app, clock);
    return times;
}

std::string sizeText(const picture& size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

void printRow(const char* what, double window, double big) {
    std::printf("%-40s %9.2f ms %5.0f %% %11.2f ms %6.0f %% %8.2f x\n", what, window,
                100.0 * window / budgetMs, big, 100.0 * big / budgetMs, big / window);
}

}  // namespace

int main() {
    benchFolder folder;
    const frameTimes window = measure(windowSized);
    const frameTimes big = measure(large);
    std::printf("frame budget %.0f ms, cell size 1, window %d x %d, medians of %d frames\n", budgetMs,
                windowWidth, windowHeight, framesPerFigure);
    std::printf("%-40s %18s %21s %10s\n", "", sizeText(windowSized).c_str(), sizeText(large).c_str(),
                "ratio");
    printRow("display-only frame", window.displayOnly, big.displayOnly);
    printRow("printing frame", window.printing, big.printing);
    std::printf("once, not every frame:\n");
    printRow("first frame after new pixels", window.afterNewPixels, big.afterNewPixels);
    printRow("collection frame (a line a cell)", window.collection, big.collection);
    return 0;
}
