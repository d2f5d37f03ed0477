/*
 * Renders into a memory buffer through OSMesa and serves as the current window. The constructor
 * hands itself to ofSetupOpenGL, which reaches setupOpenGL; that ends any earlier loop and
 * context, sizes the RGBA buffer, makes a new context current on it and resets screen and style.
 * runApp keeps a frame loop that frame() drives by hand, and destroy ends that loop before its
 * context goes.
 */
#include "ofHeadlessContext.h"

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofLog.h"

#include <GL/osmesa.h>

#include <ostream>

bool ofHeadlessContext::rgb::operator==(const rgb& other) const {
    return r == other.r && g == other.g && b == other.b;
}

std::ostream& operator<<(std::ostream& out, const ofHeadlessContext::rgb& color) {
    return out << "rgb(" << color.r << ", " << color.g << ", " << color.b << ")";
}

ofHeadlessContext::ofHeadlessContext(int width, int height)
    : width(0), height(0), context(nullptr) {
    ofSetupOpenGL(this, width, height, OF_WINDOW);
}

ofHeadlessContext::~ofHeadlessContext() {
    destroy();
    // Only clears the current window while it is still this one.
    if (ofGetWindow() == this) ofSetWindow(nullptr);
}

void ofHeadlessContext::setupOpenGL(int newWidth, int newHeight, int) {
    destroy();
    width = newWidth;
    height = newHeight;
    // Four bytes a pixel, multiplied in size_t: 1024 x 768 gives 3,145,728 bytes.
    buffer.assign(static_cast<size_t>(width) * height * 4, 0);
    // 24 depth bits, 8 stencil bits, no accumulation buffer, no shared context.
    context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    if (!context || !OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
        ofLog(OF_LOG_FATAL_ERROR, "ofHeadlessContext: no OSMesa context of %d x %d", width, height);
        return;
    }
    // Row 0 of the buffer is the top row, as pixel() and pixels() read it.
    OSMesaPixelStore(OSMESA_Y_UP, 0);
    ofSetWindow(this);
    ofSetupScreen(width, height);
    ofResetStyle();
}

void ofHeadlessContext::runApp(ofBaseApp* app) {
    frameLoop.reset(new ofFrameLoop(app));
    frameLoop->start();
}

int ofHeadlessContext::getWidth() { return width; }

int ofHeadlessContext::getHeight() { return height; }

void ofHeadlessContext::frame() {
    if (!frameLoop) return;
    frameLoop->idle();
    frameLoop->display(width, height);
}

ofFrameLoop* ofHeadlessContext::loop() {
    return frameLoop && !frameLoop->hasExited() ? frameLoop.get() : nullptr;
}

void ofHeadlessContext::clear() {
    ofSetupScreen(width, height);
    const float grey = ofFrameLoop::backgroundGrey / 255.0f;
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

ofHeadlessContext::rgb ofHeadlessContext::pixel(int x, int y) {
    // No channel of a real pixel is negative, so this never equals a drawn colour.
    if (x < 0 || y < 0 || x >= width || y >= height) return rgb(-1, -1, -1);
    const unsigned char* p = &pixels()[(static_cast<size_t>(y) * width + x) * 4];
    return rgb(p[0], p[1], p[2]);
}

const std::vector<unsigned char>& ofHeadlessContext::pixels() {
    glFinish();
    return buffer;
}

void ofHeadlessContext::destroy() {
    // The application may release GL objects as it ends: its context must still be current.
    frameLoop.reset();
    // Rendering may still be under way in the rasteriser's threads, into our buffer.
    if (context) glFinish();
    if (context) OSMesaDestroyContext(context);
    context = nullptr;
}
