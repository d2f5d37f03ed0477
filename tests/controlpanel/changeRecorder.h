/*
 * Subscribes to an element's changeEvent for the recorder's whole life and keeps a copy of each
 * guiCallbackData it gets. The element must outlive the recorder, because the destructor
 * unsubscribes from it.
 */
#pragma once

#include "guiBaseObject.h"
#include "guiCallbackData.h"
#include "ofEvent.h"

#include <vector>

// Keeps a copy of every change an element fires.
struct changeRecorder {
    explicit changeRecorder(guiBaseObject& element) : source(element) {
        ofAddListener(source.changeEvent, this, &changeRecorder::onChange);
    }
    ~changeRecorder() { ofRemoveListener(source.changeEvent, this, &changeRecorder::onChange); }

    void onChange(guiCallbackData& data) { changes.push_back(data); }

    std::vector<float> floatsReported() const {
        std::vector<float> reported;
        // at(0) throws if a recorded change carries no values.
        for (const guiCallbackData& data : changes) reported.push_back(data.values.at(0).floatValue);
        return reported;
    }

    guiBaseObject& source;
    std::vector<guiCallbackData> changes;
};
