#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Files and waits shared by the end-to-end tests and their harness.

// The whole file, bytes as they are; empty when it cannot be read.
std::string readFile(const std::string& path);
// Creates the folders on the way.
void writeFile(const std::string& path, const std::string& text);
// A binary portable any-map ("P5" grey, "P6" colour) of 8-bit samples; creates the folders too.
void writeImage(const std::string& path, const char* magic, int width, int height,
                const std::vector<unsigned char>& bytes);

// The names in the folder as it lists them, hidden ones left out: in this order the image lister
// shows them and the program loads the first at its start.
std::vector<std::string> namesListed(const std::string& folder);

// The settings file as the panel writes it, one tag per parameter.
std::string settingsWith(const std::vector<std::pair<std::string, int>>& values);
void writeSettings(const std::string& dataFolder, const std::vector<std::pair<std::string, int>>& values);

// An image of one grey, "PIXEL" 2, launched at the start: steps of 5 ticks, pen-up windows of 10.
void writeOneGreyPrint(const std::string& dataFolder, int width, int height, unsigned char grey);

// How often the part stands in the text, overlaps counted.
size_t countOf(const std::string& text, const std::string& part);

// Polls until the condition holds or the time (milliseconds) is up.
bool waitUntil(int timeoutMillis, const std::function<bool()>& condition);
