#pragma once

#include "guiBaseObject.h"
#include "guiCustomContent.h"

#include <string>

// Hands its hit area to an object of the application: draws it there on black, passes it the
// mouse relative to the area, updates it every frame and passes on the panel's settings
// operations. Holds no values and fires no events; the content is not owned.
class guiTypeCustom : public guiBaseObject {
public:
    guiTypeCustom();

    void setup(std::string name, guiCustomContent* content, float w, float h);

    void updateFromMouse(float x, float y, bool firstHit, bool relative) override;
    void release() override;
    void saveSettingsAs(std::string file) override;
    void reloadSettings() override;
    void saveSettings() override;
    void loadSettings(std::string file) override;
    void update() override;
    void render() override;

    guiCustomContent* content = nullptr;

private:
    void shareBounds();
};
