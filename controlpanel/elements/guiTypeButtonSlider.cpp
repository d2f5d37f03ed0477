#include "guiTypeButtonSlider.h"

#include "guiTypeMinusButton.h"
#include "guiTypePlusButton.h"
#include "guiTypeSlider.h"
#include "ofGraphics.h"
#include "ofUtils.h"

namespace {
// 200 steps span the whole range.
const float FRACTION_STEP = 0.005f;
// Float steps drift by far less than this over 200 presses; within it of an end, the end.
const float END_SNAP = FRACTION_STEP / 100;
// A held button steps again once strictly more than this many milliseconds have passed.
// Whole milliseconds compare exactly, float seconds do not.
const int REPEAT_MILLIS = 100;
// The inner slider's bar starts this far right of the element's left edge.
const float SLIDER_INSET = 15;

bool isInside(const guiBaseObject& part, float x, float y) {
    const ofRectangle& area = part.hitArea;
    return x >= area.x && x <= area.x + area.width && y >= area.y && y <= area.y + area.height;
}

float snappedToEnds(float fraction) {
    if (fraction < END_SNAP) return 0;
    if (fraction > 1 - END_SNAP) return 1;
    return fraction;
}

void setUpButton(guiTypeToggle& button, const std::string& name) {
    button.setup(name, false);
    button.setDimensions(10, 10);
    button.setTypeBool();
    button.setShowText(false);
}
}  // namespace

guiTypeButtonSlider::guiTypeButtonSlider()
    : slider(nullptr), minusButton(nullptr), plusButton(nullptr), now(0), lastStepTime(0) {}

guiTypeButtonSlider::~guiTypeButtonSlider() {
    delete slider;
    delete minusButton;
    delete plusButton;
}

void guiTypeButtonSlider::setup(std::string sliderName, float w, float h, float startValue,
                                float min, float max, bool isInt) {
    slider = new guiTypeSlider();
    slider->setup(sliderName, startValue, min, max);
    value.addValue(startValue, min, max);
    slider->setDimensions(180, 10);
    if (isInt) {
        slider->setTypeInt();
    } else {
        slider->setTypeFloat();
    }
    slider->setFont(textRenderer.font);
    minusButton = new guiTypeMinusButton();
    setUpButton(*minusButton, sliderName + "1");
    plusButton = new guiTypePlusButton();
    setUpButton(*plusButton, sliderName + "2");
    name = sliderName;
    setDimensions(w, h);
}

void guiTypeButtonSlider::update() {
    // The own label is never drawn, but its height puts the hit area level with the bar.
    updateText();
    layOutParts();
    slider->update();
    minusButton->update();
    plusButton->update();
    now = ofGetElapsedTimeMillis();
    repeatHeldButton();
}

void guiTypeButtonSlider::layOutParts() {
    slider->setShowText(true);
    slider->setPosition(boundingBox.x + SLIDER_INSET, boundingBox.y);
    float buttonY =
        boundingBox.y + slider->textRenderer.getTextHeight() + minusButton->titleSpacing;
    minusButton->setPosition(boundingBox.x, buttonY);
    plusButton->setPosition(boundingBox.x + boundingBox.width - plusButton->getWidth(), buttonY);
}

void guiTypeButtonSlider::repeatHeldButton() {
    if (now - lastStepTime <= REPEAT_MILLIS) return;
    if (minusButton->state == 1 || plusButton->state == 1) {
        updateFromMouse(lastPress.x, lastPress.y, true, false);
    }
    lastStepTime = now;
}

void guiTypeButtonSlider::updateFromMouse(float x, float y, bool firstHit, bool relative) {
    if (state != 1 || readOnly) return;
    pressSlider(x, y, firstHit, relative);
    guiTypeToggle* buttons[] = {minusButton, plusButton};
    const float steps[] = {-FRACTION_STEP, FRACTION_STEP};
    for (int i = 0; i < 2; i++) {
        if (!isInside(*buttons[i], x, y)) continue;
        // A drag over a button only moves the inner slider; the own value waits.
        if (!firstHit) return;
        step(*buttons[i], x, y, relative, steps[i]);
    }
    value.setValue(slider->value.getValue(0), 0);
    notify();
}

// A press reaches the inner slider only on its bar; a drag wherever the pointer is.
void guiTypeButtonSlider::pressSlider(float x, float y, bool firstHit, bool relative) {
    if (firstHit && !isInside(*slider, x, y)) return;
    slider->state = 1;
    slider->setSelected();
    slider->updateFromMouse(x, y, firstHit, relative);
    lastPress.set(x, y, 0);
}

void guiTypeButtonSlider::step(guiTypeToggle& button, float x, float y, bool relative,
                               float fractionStep) {
    button.state = 1;
    button.setSelected();
    button.updateFromMouse(x, y, true, relative);
    slider->setSelected();
    slider->value.setFraction(snappedToEnds(slider->value.getFraction(0) + fractionStep), 0);
    lastPress.set(x, y, 0);
    lastStepTime = now;
}

void guiTypeButtonSlider::release() {
    state = 0;
    setNormal();
    slider->release();
    minusButton->release();
    plusButton->release();
}

void guiTypeButtonSlider::render() {
    ofPushStyle();
    glPushMatrix();
    slider->render();
    minusButton->render();
    plusButton->render();
    glPopMatrix();
    ofPopStyle();
}

bool guiTypeButtonSlider::setValue(float v, int index) {
    bool accepted = slider->value.setValue(v, static_cast<unsigned int>(index));
    value.setValue(slider->value.getValue(0), 0);
    return accepted;
}
