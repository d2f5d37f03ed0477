#pragma once

#include <string>

// A device folder without a single port, in /dev's place for the serial layer while it lives: the
// program's own "COM10" then opens nothing, whatever board the machine has linked at /dev/COM10.
class emptyDeviceFolder {
public:
    emptyDeviceFolder();
    ~emptyDeviceFolder();
    emptyDeviceFolder(const emptyDeviceFolder&) = delete;
    emptyDeviceFolder& operator=(const emptyDeviceFolder&) = delete;

private:
    std::string folder;
    std::string replaced;
};
