// A small demo of the framework layer: shapes, text and a sample image in a 1024 x 768 window.
#include "ofAppGlutWindow.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofGraphics.h"
#include "ofImage.h"

namespace {
class demoApp : public ofBaseApp {
public:
    void setup() override {
        ofSetFrameRate(26);
        image.loadImage("images/pattern.png");
    }

    void draw() override {
        ofSetColor(0xffffff);
        image.draw(ofGetWidth() / 2, 0);
        ofSetColor(20, 20, 20);
        ofRect(40, 20, 20, 20);
        // Blending, outline mode and line width set below last only until ofPopStyle, so the
        // rectangle drawn first in the next frame stays opaque and filled.
        ofPushStyle();
        ofEnableAlphaBlending();
        ofSetColor(100, 140, 220, 180);
        ofEllipse(200, 200, 120, 80);
        ofNoFill();
        ofSetLineWidth(2);
        ofSetColor(255, 255, 255);
        ofRect(120, 140, 160, 120);
        ofPopStyle();
        ofSetColor(0, 0, 0);
        // The newline starts a second line of text below the first.
        ofDrawBitmapString("framework demo\npress ESC to quit", 40, 320);
    }

private:
    ofImage image;
};
}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new demoApp);
    return 0;
}
