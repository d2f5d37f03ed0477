/*
 * Small helpers shared by the tests: whole-file reads and writes that create missing folders,
 * PGM/PPM images built on writeFile, the settings XML built as text, directory listings, substring
 * counts and a 25 ms polling wait.
 */
#include "testFiles.h"

#include <dirent.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void writeImage(const std::string& path, const char* magic, int width, int height,
                const std::vector<unsigned char>& bytes) {
    const std::string size = std::to_string(width) + " " + std::to_string(height);
    // For a 4 x 4 grey image the header is "P5\n4 4\n255\n", followed directly by the samples.
    const std::string header = std::string(magic) + "\n" + size + "\n255\n";
    writeFile(path, header + std::string(bytes.begin(), bytes.end()));
}

std::vector<std::string> namesListed(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // An unopenable folder leaves dir null and yields an empty list; names starting with '.' are
    // dropped, "." and ".." among them, and the order is readdir's, unsorted.
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    if (dir) closedir(dir);
    return names;
}

std::string settingsWith(const std::vector<std::pair<std::string, int>>& values) {
    std::string text;
    for (const auto& [name, value] : values) {
        // {"PIXEL", 2} gives "<PIXEL>\n    <val_0>2.000000</val_0>\n</PIXEL>\n".
        text += "<" + name + ">\n    <val_0>" + std::to_string(value) + ".000000</val_0>\n</" + name + ">\n";
    }
    return text;
}

void writeSettings(const std::string& dataFolder, const std::vector<std::pair<std::string, int>>& values) {
    writeFile(dataFolder + "controlPanelSettings.xml", settingsWith(values));
}

void writeOneGreyPrint(const std::string& dataFolder, int width, int height, unsigned char grey) {
    writeImage(dataFolder + "images/print.pgm", "P5", width, height,
               std::vector<unsigned char>(size_t(width) * size_t(height), grey));
    writeSettings(dataFolder, {{"PIXEL", 2}, {"SPACING", 5}, {"SERVO", 10}, {"LAUNCH", 1}});
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Searching again from at + 1 counts overlaps: "aa" stands twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

bool waitUntil(int timeoutMillis, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    // The condition is checked before the deadline is, so one that already holds returns true even
    // with a timeout of 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}
