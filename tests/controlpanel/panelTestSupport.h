#pragma once

#include "guiControlPanel.h"
#include "ofLog.h"
#include "ofUtils.h"
#include "temporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Log lines written while it lives.
class LogCapture {
public:
    LogCapture() { ofSetLogStream(&lines); }
    ~LogCapture() { ofSetLogStream(nullptr); }
    std::string text() const { return lines.str(); }

private:
    std::ostringstream lines;
};

// Console lines written while it lives (printf goes to the process's standard output).
class ConsoleCapture {
public:
    ConsoleCapture() { testing::internal::CaptureStdout(); }
    std::string text() {
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
};

// A fresh data folder for the test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        root = makeTemporaryFolder("panelTest");
        ofSetDataPathRoot(root);
    }
    ~TempDataFolder() {
        ofSetDataPathRoot("data/");
        std::filesystem::remove_all(root);
    }
    std::string path(const std::string& name) const { return root + "/" + name; }
    void write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            found.push_back(std::filesystem::relative(entry.path(), root).string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string root;
};

// Every change heard, as "name/xmlName=value" of its first value.
class ChangeRecorder {
public:
    ChangeRecorder(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void heard(guiCallbackData& data) {
        std::ostringstream line;
        line << tag << ":" << data.name << "/" << data.xmlName;
        if (!data.values.empty()) line << "=" << data.values[0].floatValue;
        log.push_back(line.str());
    }

    std::vector<std::string>& log;
    std::string tag;
};

// The class-wide spacing is rewritten by every update of any panel; each test starts afresh.
inline void resetPanelClassValues() {
    guiControlPanel::tabHeight = 10;
    guiControlPanel::tabWidth = 25;
    guiControlPanel::topSpacing = 20;
    guiControlPanel::borderWidth = 10;
}

// The application's panel: "Control machine" at (10, 10), 250 x 800, one page of 4 columns.
inline void setUpApplicationPanel(guiControlPanel& panel) {
    panel.setup("Control machine", 10, 10, 250, 800);
    panel.addPanel("control", 4, false);
}

// A test on the application's panel, with its own data folder and a captured log.
class applicationPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
    }

    TempDataFolder data;
    LogCapture log;
    guiControlPanel panel;
};
