#pragma once

// The application the frame loop drives. Every operation does nothing unless overridden.
// mouseX and mouseY follow the mouse in window pixels, with or without a button held. From the
// moment the pointer leaves the window, or the window is hidden (iconified) or loses the keyboard
// focus, both are -1, outside the window, until the pointer moves in the window again.
// Mouse buttons: 0 left, 1 middle, 2 right.
class ofBaseApp {
public:
    ofBaseApp();
    virtual ~ofBaseApp();

    virtual void setup();
    virtual void update();
    virtual void draw();
    virtual void exit();
    virtual void windowResized(int width, int height);
    virtual void keyPressed(int key);
    virtual void keyReleased(int key);
    virtual void mouseMoved(int x, int y);
    virtual void mouseDragged(int x, int y, int button);
    virtual void mousePressed(int x, int y, int button);
    virtual void mouseReleased();
    virtual void mouseReleased(int x, int y, int button);
    // Sound input and output; the frame loop never calls them.
    virtual void audioReceived(float* input, int bufferSize, int channels);
    virtual void audioRequested(float* output, int bufferSize, int channels);

    int mouseX;
    int mouseY;
};
