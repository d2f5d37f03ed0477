#pragma once

#include <optional>
#include <vector>

#include "fileListModel.h"
#include "guiControlPanel.h"
#include "ofArduino.h"
#include "ofBaseApp.h"
#include "ofImage.h"
#include "ofPoint.h"
#include "ofxTimer.h"

// The print controller: builds the operator panel, turns the chosen image into grey cells and
// drives the pen machine through the Firmata board. Members are public like the framework's
// own application classes, so a frame-stepping test can look at the run's state.
class testApp : public ofBaseApp {
public:
    ~testApp() override;

    void setup() override;
    void update() override;
    void draw() override;
    void windowResized(int width, int height) override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    using ofBaseApp::mouseReleased;
    void mouseReleased(int x, int y, int button) override;

    void configureBoardPins();
    void driveBoardPins();
    void onPanelEvent(guiCallbackData& data);

    ofArduino board;
    fileListModel imageList;
    bool boardConfigured = false;
    ofImage sourceImage;
    guiControlPanel panel;
    int cellSize = 0;
    int spacingTicks = 0;
    int servoTicks = 0;
    int timerDelayMs = 0;
    int exposureExponent = 0;
    int totalCells = 0;
    std::vector<ofPoint> cells;
    int phaseStartTick = 0;
    int phaseTicks = 0;
    int columnIndex = 0;
    int rowIndex = 0;
    int currentGrey = 0;
    int exposureTicks = 0;
    bool rowAdvancePhase = false;
    bool launchOn = false;
    bool cellsCollected = false;
    int gridColumns = 0;
    bool paused = false;
    bool printFinished = false;
    bool moveXForward = false;
    bool moveXBackward = false;
    bool moveYForward = false;
    bool moveYBackward = false;
    bool penDown = false;
    bool consoleOn = false;
    unsigned char scanForward = 0;
    ofxTimer phaseTimer;

private:
    static constexpr int framesPerSecond = 26;

    struct motionRequests {
        bool xForward = false;
        bool xBackward = false;
        bool yForward = false;
        bool yBackward = false;
    };
    // Whose request reaches the motors in a frame.
    enum class motionOwner { jog, print, nobody };

    void setupImageChoice();
    void readParameters();
    void updateGridSize();
    void endRowAtGridEnd();
    int gridRows() const;
    void serviceBoard();
    void awaitLostBoard();
    motionOwner ownerOfMotion() const;
    motionRequests requestOf(motionOwner owner) const;
    void takeUpMotion();
    bool penOf(motionOwner owner) const;
    void writeMotionPins();
    void runMotor(int runPin, int directionPin, int direction, int otherRunPin);
    void noteDriving(motionOwner owner);
    void forgetDriving();
    bool squareAnswers(const ofPoint& square) const;
    void jogFromMouse();
    void lookupCurrentGrey();
    int greyAt(int x, int y);
    int currentGridColumn() const;
    void runPrint();
    bool printLaunched() const;
    bool printUnderWay() const;
    bool printHeld() const;
    bool waitsForTick() const;
    bool printWaits() const;
    int ticksUnseen() const;
    void haltMachine();
    void holdForSuspend();
    void holdForFile();
    void letPrintFrameRunOut();
    void holdPhase();
    void forgetPrintRequests();
    void collectCells();
    void printStep();
    void cellStep();
    void rowAdvanceStep();
    void startPhase();
    void beginPhase();
    void stopMachine();

    float lastReopenSeconds = 0;  // elapsed seconds of the last try to open a lost board's port
    // The print's requests, as its steps set them: kept through every hold until they are driven.
    motionRequests printMotion;
    bool printPenDown = false;
    // The jog's request, as the hover test set it in the last frame the board was driven.
    motionRequests jogMotion;
    // When the pins were last driven, in this update or the one before, and how long the program's
    // frames run: the time between the last two drivings in successive updates.
    std::optional<int> drivenAtMillis;
    int frameMillis = 1000 / framesPerSecond;
    // The pins carry the print's frame, driven at drivenAtMillis; not once a hold stopped them.
    bool printFrameOnPins = false;
    // A file was loaded or saved since the last update: the print holds for that update too.
    bool heldByFile = false;
    // The print is held; whether the timer had counted a tick the print had not seen yet when the
    // hold began, so that it goes on in step with the timer's every-second-frame ticks.
    bool phaseHeld = false;
    bool tickDueAtHold = false;
};
