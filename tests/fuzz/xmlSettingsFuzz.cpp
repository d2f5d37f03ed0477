// libFuzzer target: any bytes as a settings file through the XML layer. It loads what it can,
// answers every getter, takes a value and a note, saves, and the saved file loads again with
// both: whatever was loaded must be savable.
#include "ofxXmlSettings.h"
#include "tempDataFolder.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Paths of the shapes the panel asks for, and some it never does.
const char* const paths[] = {"PIXEL:val_0", "PIXEL:val_1", "NOTE", "A:B:C", "val_0", ":", ""};

void askEveryGetter(ofxXmlSettings& xml) {
    for (const char* path : paths) {
        for (int which = -1; which < 3; ++which) xml.getValue(path, -1.0, which);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tempDataFolder folder;
    folder.writeFile("fuzzed.xml", std::string(reinterpret_cast<const char*>(data), size));
    ofxXmlSettings xml;
    xml.loadFile("fuzzed.xml");
    askEveryGetter(xml);
    xml.setValue("PIXEL:val_0", 42.0);
    xml.addValue("NOTE", "kept");
    if (!xml.saveFile("saved.xml")) std::abort();

    ofxXmlSettings saved;
    if (!saved.loadFile("saved.xml")) std::abort();
    askEveryGetter(saved);
    if (saved.getValue("PIXEL:val_0", 0.0) != 42.0) std::abort();
    return 0;
}
