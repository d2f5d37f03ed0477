#pragma once

#include "guiBaseObject.h"
#include "guiSampledVar.h"

#include <string>
#include <vector>

// A line chart of the recent values of one application variable: the newest sample furthest
// right, minValue on the bottom edge and maxValue on the top edge. Holds no values, has no xml
// binding and fires no change events.
class guiTypeChartPlotter : public guiBaseObject {
public:
    guiTypeChartPlotter();

    // Without a record the chart keeps its default one, which has no variable.
    void setup(std::string name, const guiSampledVar* record, float w, float h, int maxPoints,
               float min, float max);
    void update() override;
    void render() override;

    float minValue;
    float maxValue;
    std::vector<float> samples;  // oldest first
    int maxPoints;               // the samples that span the width, and the most kept
    guiSampledVar variable;      // the chart's own copy of the record

private:
    void takeSample();
    void renderLine();
    void renderTexts();
};
