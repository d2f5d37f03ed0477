#include "guiType2DSlider.h"

#include "ofGraphics.h"

#include <utility>

namespace {
// A relative drag moves the knob as finely as a relative drag moves a slider's bar: a
// movement of the whole area's size moves the value by a fiftieth of its range.
const float RELATIVE_DRAG_GAIN = 0.02f;
}  // namespace

guiType2DSlider::guiType2DSlider() : knobSize(6.0f) {}

void guiType2DSlider::setup(std::string sliderName, float xValue, float xMin, float xMax,
                            float yValue, float yMin, float yMax) {
    value.addValue(xValue, xMin, xMax);
    value.addValue(yValue, yMin, yMax);
    name = std::move(sliderName);
    updateText();
}

void guiType2DSlider::setKnobSize(float edge) {
    knobSize = edge;
}

void guiType2DSlider::updateFromMouse(float x, float y, bool firstHit, bool relative) {
    if (state != 1) return;
    followPointer(x, hitArea.x, hitArea.width, firstHit || !relative, 0);
    followPointer(y, hitArea.y, hitArea.height, firstHit || !relative, 1);
    updateText();
    notify();
}

// One axis: an absolute position within the area, or a movement. An axis without extent has no
// position on it: dividing by it would throw the knob to an end or give NaN.
void guiType2DSlider::followPointer(float at, float start, float extent, bool absolute,
                                    unsigned int axis) {
    if (extent <= 0) return;
    float fraction = absolute ? (at - start) / extent
                              : value.getFraction(axis) + at * RELATIVE_DRAG_GAIN / extent;
    value.setFraction(fraction, axis);
}

void guiType2DSlider::notify() {
    guiCallbackData data(name, xmlName);
    for (unsigned int i = 0; i < 2; i++) {
        guiEventValue reported;
        reported.type = guiEventValue::TYPE_FLOAT;
        reported.floatValue = value.getValue(i);
        data.values.push_back(reported);
    }
    ofNotifyEvent(changeEvent, data, this);
}

void guiType2DSlider::render() {
    ofPushStyle();
    glPushMatrix();
    renderText();
    fillHitArea(backgroundColor);
    drawKnob();
    frameHitArea(outlineColor);
    glPopMatrix();
    ofPopStyle();
}

// The centre moves over the area less one knob, so the knob never sticks out of the frame.
void guiType2DSlider::drawKnob() {
    float centreX = hitArea.x + knobSize / 2 + value.getFraction(0) * (hitArea.width - knobSize);
    float centreY = hitArea.y + knobSize / 2 + value.getFraction(1) * (hitArea.height - knobSize);
    glColor4fv(foregroundColor.getColorF());
    ofSetRectMode(OF_RECTMODE_CENTER);
    ofRect(centreX, centreY, knobSize, knobSize);
    ofSetRectMode(OF_RECTMODE_CORNER);
}

void guiType2DSlider::afterValuesLoaded() {
    notify();
}
