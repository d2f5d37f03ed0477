/*
 * Gives each test a scratch data folder: the constructor makes a temporary folder, empties it down
 * to an images/ subfolder and points the framework's data path at it, and the destructor points
 * the path back at data/ before deleting the folder. Every writer goes through writeFile, so each
 * path is relative to the folder's root.
 */
#include "tempDataFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ofUtils.h"
#include "temporaryFolder.h"

tempDataFolder::tempDataFolder() {
    root = makeTemporaryFolder("penDotPrinterTest");
    // clear relies on root already being set, and it also makes the images/ folder that the image
    // writers put their files into.
    clear();
    // The data path moves only after the folder exists and has been emptied.
    ofSetDataPathRoot(root + "/");
}

tempDataFolder::~tempDataFolder() {
    ofSetDataPathRoot("data/");
    std::filesystem::remove_all(root);
}

void tempDataFolder::clear() {
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        std::filesystem::remove_all(entry.path());
    }
    // This is needed because the loop above also removed any earlier images/ folder.
    std::filesystem::create_directory(root + "/images");
}

void tempDataFolder::writeGreyImage(const std::string& name, int width, int height,
                                    const std::vector<unsigned char>& greys) {
    // A binary grey map header: P5, the width and height, then a maximum grey of 255. For example,
    // 2 by 1 gives "P5\n2 1\n255\n" followed by the two grey bytes.
    const std::string header = "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    writeFile("images/" + name, header + std::string(greys.begin(), greys.end()));
}

void tempDataFolder::writeColourImage(const std::string& name, int width, int height,
                                      const std::vector<unsigned char>& rgb) {
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    writeFile("images/" + name, header + std::string(rgb.begin(), rgb.end()));
}

void tempDataFolder::writeSettings(const std::vector<std::pair<std::string, double>>& values) {
    std::string content;
    for (const auto& [name, value] : values) {
        char text[64];
        // %f prints six decimals, so 7 is written as 7.000000 inside
        // <NAME><val_0>…</val_0></NAME>.
        std::snprintf(text, sizeof text, "%f", value);
        content += "<" + name + ">\n    <val_0>" + text + "</val_0>\n</" + name + ">\n";
    }
    writeFile("controlPanelSettings.xml", content);
}

void tempDataFolder::writeFile(const std::string& relativePath, const std::string& content) const {
    // Binary mode writes the bytes exactly as given, and any existing file is overwritten.
    std::ofstream file(root + "/" + relativePath, std::ios::binary);
    file << content;
}
