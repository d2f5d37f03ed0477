// Time of one frame of the print controller (update and draw) in the headless GL context, with a
// 512 x 768 image, and of the collection pass, each against the 38 ms frame budget.
// Run: build/bench/frameBench
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "testApp.h"

namespace {

const double budgetMs = 38.0;
const int width = 512;
const int height = 768;

class benchFolder {
public:
    benchFolder() {
        char pattern[] = "/tmp/penDotPrinterBench.XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directory(root + "/images");
        std::ofstream image(root + "/images/photo.ppm", std::ios::binary);
        image << "P6\n" << width << " " << height << "\n255\n";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.put(char((x * 7 + y * 3) & 0xFF)).put(char(x & 0xFF)).put(char(y & 0xFF));
            }
        }
        ofSetDataPathRoot(root + "/");
        // The application's "COM10" is looked up here, where there is none: no board is reached.
        ofSerial::setDeviceFolder(root + "/");
    }
    ~benchFolder() { std::filesystem::remove_all(root); }

    void settings(int cellSize) {
        std::ofstream file(root + "/controlPanelSettings.xml");
        file << "<PIXEL>\n    <val_0>" << cellSize << ".000000</val_0>\n</PIXEL>\n";
    }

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

using steady = std::chrono::steady_clock;

double millisSince(steady::time_point start) {
    return std::chrono::duration<double, std::milli>(steady::now() - start).count();
}

struct result {
    std::string what;
    double ms;
};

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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<result> measure(benchFolder& folder, int cellSize) {
    folder.settings(cellSize);
    ofManualClock clock(1000000);
    ofHeadlessContext gl(1024, 768);
    quietConsole quiet;
    auto app = std::make_unique<testApp>();
    app->setup();
    app->update();

    std::vector<result> results;
    app->panel.setBoolValue("LAUNCH", true, 0);
    const double collection = timeFrame(gl, *app, clock);
    if (cellSize == 1) results.push_back({"collection frame, PIXEL 1 (393,216 cells)", collection});

    std::vector<double> frames;
    for (int i = 0; i < 30; ++i) frames.push_back(timeFrame(gl, *app, clock));
    results.push_back({"printing frame, PIXEL " + std::to_string(cellSize) + " (median of 30)", median(frames)});
    return results;
}

}  // namespace

int main() {
    benchFolder folder;
    std::vector<result> results;
    for (int cellSize : {7, 1}) {
        for (const result& r : measure(folder, cellSize)) results.push_back(r);
    }
    std::printf("frame budget %.0f ms\n", budgetMs);
    for (const result& r : results) {
        std::printf("%-48s %8.2f ms  %6.1f %% of budget\n", r.what.c_str(), r.ms, 100.0 * r.ms / budgetMs);
    }
    return 0;
}
