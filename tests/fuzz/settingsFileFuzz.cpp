// libFuzzer target: any bytes as the operator's settings file, through the application's own
// panel, headless: set-up reads it, a frame updates and draws, "save" writes it and "restore"
// reads it back. Every bound value stays finite and in its range, the save succeeds, every
// element the panel does not bind is still there after it, and the saved file loads again.
#include "ofHeadlessContext.h"
#include "ofLog.h"
#include "emptyDeviceFolder.h"
#include "ofxXmlSettings.h"
#include "tempDataFolder.h"
#include "testApp.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {
const char* const settingsFile = "controlPanelSettings.xml";

// Elements the panel does not bind, of the names the dictionary offers.
const char* const foreignPaths[] = {"NOTE", "OTHER", "val_0", "PIXEL:OTHER", "PIXEL:val_1"};

// Set-up's "COM10" finds no port, as in the unit tests' applications.
struct workspace {
    workspace() {
        std::ifstream sample(PROJECT_SOURCE_DIR "/data/images/grey-ramp.png", std::ios::binary);
        std::ofstream(folder.path() + "/images/grey-ramp.png", std::ios::binary) << sample.rdbuf();
        ofSetLogStream(&log);
    }
    emptyDeviceFolder devices;
    tempDataFolder folder;
    ofHeadlessContext gl{1024, 768};
    std::ostringstream log;
};

// Made before the first input, so that its set-up (a GL context: seconds on a busy machine) does
// not count against an input's time limit.
workspace& sharedWorkspace() {
    static workspace space;
    return space;
}

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

void checkBoundValues(guiControlPanel& panel) {
    for (const guiXmlBinding& binding : panel.xmlBindings) {
        const guiValueStore& store = binding.element->value;
        for (int i = 0; i < binding.count; ++i) {
            const float value = store.getValue(i);
            if (!std::isfinite(value) || !std::isfinite(store.getIntValue(i))) std::abort();
            if (value < store.getMin(i) || value > store.getMax(i)) std::abort();
        }
    }
}

// What the settings document holds under each foreign path, as numbers (NaN when missing).
struct foreignValues {
    explicit foreignValues(ofxXmlSettings& xml) {
        for (size_t p = 0; p < std::size(foreignPaths); ++p) {
            for (int which = 0; which < 2; ++which) {
                values[p][which] = xml.getValue(foreignPaths[p], std::nan(""), which);
            }
        }
    }
    bool operator==(const foreignValues& other) const {
        for (size_t p = 0; p < std::size(foreignPaths); ++p) {
            for (int which = 0; which < 2; ++which) {
                if (!same(values[p][which], other.values[p][which])) return false;
            }
        }
        return true;
    }
    double values[std::size(foreignPaths)][2];
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sharedWorkspace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    workspace& space = sharedWorkspace();
    space.log.str("");
    space.folder.writeFile(settingsFile, std::string(reinterpret_cast<const char*>(data), size));
    ofxXmlSettings original;
    original.loadFile(settingsFile);

    auto app = std::make_unique<testApp>();
    app->setup();
    app->update();
    app->draw();
    checkBoundValues(app->panel);

    app->panel.saveSettings();
    if (space.log.str().find("Could not save") != std::string::npos) std::abort();
    ofxXmlSettings saved;
    if (!saved.loadFile(settingsFile)) std::abort();
    if (!(foreignValues(saved) == foreignValues(original))) std::abort();

    app->panel.reloadSettings();
    app->update();
    checkBoundValues(app->panel);
    return 0;
}
