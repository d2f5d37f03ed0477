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
    if (firstHit || !relative) {
        value.setFraction((x - hitArea.x) / hitArea.width, 0);
        value.setFraction((y - hitArea.y) / hitArea.height, 1);
    } else {
        value.setFraction(value.getFraction(0) + x * RELATIVE_DRAG_GAIN / hitArea.width, 0);
        value.setFraction(value.getFraction(1) + y * RELATIVE_DRAG_GAIN / hitArea.height, 1);
    }
    updateText();
    notify();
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
