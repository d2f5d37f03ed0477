#include "emptyDeviceFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "ofSerial.h"

emptyDeviceFolder::emptyDeviceFolder() {
    char pattern[] = "/tmp/penDotPrinterDevices.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no folder for the test's devices");
    folder = std::string(pattern) + "/";
    replaced = ofSerial::setDeviceFolder(folder);
}

emptyDeviceFolder::~emptyDeviceFolder() {
    ofSerial::setDeviceFolder(replaced);
    rmdir(folder.c_str());
}
