#pragma once

#include <string>
#include <vector>

// A data folder of its own for one test, made the framework's data folder while it lives.
class tempDataFolder {
public:
    tempDataFolder();
    ~tempDataFolder();
    tempDataFolder(const tempDataFolder&) = delete;
    tempDataFolder& operator=(const tempDataFolder&) = delete;

    const std::string& path() const { return root; }
    // Back to as made: an empty images/ and nothing else, for a case that must not see the files
    // of the one before it (a folder lists in no set order, newest first on a tmpfs).
    void clear();

    // A binary grey map (one byte a pixel) at images/<name>; greys row by row from the top.
    void writeGreyImage(const std::string& name, int width, int height,
                        const std::vector<unsigned char>& greys);
    // A binary pixmap (red, green, blue) at images/<name>; bytes row by row from the top.
    void writeColourImage(const std::string& name, int width, int height,
                          const std::vector<unsigned char>& rgb);
    // controlPanelSettings.xml holding the given values, e.g. {{"PIXEL", 7}, {"LAUNCH", 1}}.
    void writeSettings(const std::vector<std::pair<std::string, double>>& values);
    // Any bytes at the path relative to the folder.
    void writeFile(const std::string& relativePath, const std::string& content) const;

private:
    std::string root;
};
