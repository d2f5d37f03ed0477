/*
 * Keeps a sliding window of samples of one application variable and draws them as a line chart.
 * setup copies the record and the scale. Each update refreshes the bounding box and value text,
 * then appends a sample when continuous or one-shot sampling is on, dropping the oldest beyond
 * maxPoints. render fills the area and draws the line when there are samples, then the variable's
 * value, the max and min labels, and the frame.
 */
#include "guiTypeChartPlotter.h"

#include "ofGraphics.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofUtils.h"

#include <utility>

guiTypeChartPlotter::guiTypeChartPlotter() : minValue(0), maxValue(1), maxPoints(100) {}

void guiTypeChartPlotter::setup(std::string name, const guiSampledVar* record, float w, float h,
                                int maxPoints, float min, float max) {
    setDimensions(w, h);
    this->name = std::move(name);
    minValue = min;
    maxValue = max;
    if (record != nullptr) variable = *record;
    this->maxPoints = maxPoints;
    xmlName = "NONE_NOT_NEEDED";
}

void guiTypeChartPlotter::update() {
    updateBoundingBox();
    if (variable.variable == nullptr) {
        // Nothing to read: text and samples stay as they are.
        ofLog(OF_LOG_ERROR, "guiTypeChartPlotter::update - variable ptr is not set!");
        return;
    }
    variable.updateNumberText();
    // takeSample clears sampleOnce, so a one-shot request gives exactly one sample.
    if (variable.sampleContinuously || variable.sampleOnce) takeSample();
}

void guiTypeChartPlotter::takeSample() {
    samples.push_back(variable.readNumber());
    // One in, one out; a negative maxPoints never trims.
    bool overFull = maxPoints >= 0 && samples.size() > static_cast<size_t>(maxPoints);
    if (overFull) samples.erase(samples.begin());
    variable.sampleOnce = false;
}

void guiTypeChartPlotter::render() {
    ofPushStyle();
    glPushMatrix();
    renderText();
    fillHitArea(backgroundColor);
    if (!samples.empty()) renderLine();
    ofFill();
    renderTexts();
    frameHitArea(outlineColor);
    glPopMatrix();
    ofPopStyle();
}

void guiTypeChartPlotter::renderLine() {
    glColor4fv(foregroundColor.getSelectedColorF());
    ofNoFill();
    ofBeginShape();
    const float bottom = hitArea.y + hitArea.height;
    for (size_t i = 0; i < samples.size(); i++) {
        // Spacing follows maxPoints, not the sample count: 25 of 100 samples span only the left
        // quarter, and clamping keeps x inside the area.
        float x = ofMap(static_cast<float>(i), 0, static_cast<float>(maxPoints), hitArea.x,
                        hitArea.x + hitArea.width, true);
        // With min 0 and max 10, a sample of 5 lands at mid-height; values outside the range are
        // clamped to the edges.
        float y = ofMap(samples[i], minValue, maxValue, bottom, hitArea.y, true);
        ofVertex(x, y);
    }
    ofEndShape(false);
}

void guiTypeChartPlotter::renderTexts() {
    glColor4fv(textColor.getColorF());
    const float left = hitArea.x + 2;
    const float lineHeight = textRenderer.getLineHeight();
    const float bottom = hitArea.y + hitArea.height;
    textRenderer.drawString(variable.name + ": " + variable.valueText, left,
                            bottom - 3 * lineHeight);
    textRenderer.drawString("max: " + ofToString(maxValue, 0), left, hitArea.y + lineHeight + 2);
    textRenderer.drawString("min: " + ofToString(minValue, 0), left, bottom - 8);
}
