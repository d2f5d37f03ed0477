/*
 * Points the serial layer at a fresh temporary folder while the object lives, then restores the
 * previous folder and removes the temporary one.
 */
#include "emptyDeviceFolder.h"

#include <unistd.h>

#include "ofSerial.h"
#include "temporaryFolder.h"

emptyDeviceFolder::emptyDeviceFolder() {
    folder = makeTemporaryFolder("penDotPrinterDevices") + "/";
    replaced = ofSerial::setDeviceFolder(folder);
}

emptyDeviceFolder::~emptyDeviceFolder() {
    ofSerial::setDeviceFolder(replaced);
    rmdir(folder.c_str());
}
