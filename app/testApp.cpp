#include "testApp.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "greyCellPainter.h"
#include "guiTypeFileLister.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofMath.h"
#include "ofProcessSignals.h"
#include "ofUtils.h"

namespace {

// Board pins of the machine.
const int columnRunPin = 4;
const int columnDirectionPin = 9;
const int rowRunPin = 3;
const int rowDirectionPin = 5;
const int penPin = 13;
const int spareLowPin = 12;

// Run lines are active low; direction low is forward.
const int runs = ARD_LOW;
const int stopped = ARD_HIGH;
const int forward = ARD_LOW;
const int backward = ARD_HIGH;

// Both motors stopped, the pen up.
const std::vector<ofArduino::pinLevel> restLevels = {
    {rowRunPin, stopped}, {columnRunPin, stopped}, {penPin, ARD_LOW}};

const int squareSize = 20;

const float reopenSeconds = 2.0f;

// Jog squares, top left corners as drawn; the mouse counts only strictly inside.
const ofPoint upSquare(40, 20);
const ofPoint downSquare(40, 80);
const ofPoint rowBackwardSquare(10, 50);
const ofPoint rowForwardSquare(70, 50);
const ofPoint penSquare(50, 110);

bool isInside(const ofPoint& square, int x, int y) {
    return x > square.x && x < square.x + squareSize && y > square.y && y < square.y + squareSize;
}

std::string pathOfChosenEntry(const guiCallbackData& data) {
    if (data.values.size() < 2) return "";
    const guiEventValue& value = data.values[1];
    if (value.type == guiEventValue::TYPE_STRING) return value.stringValue;
    if (value.type == guiEventValue::TYPE_FLOAT) return ofToString(value.floatValue, 7);
    return ofToString(value.intValue);
}

}  // namespace

testApp::~testApp() {
    stopMachine();
}

// A machine must not keep moving or inking after its operator quits, nor while it holds.
// Before the pins are configured the board client writes the rest levels itself.
void testApp::stopMachine() {
    printFrameOnPins = false;
    if (!boardConfigured) return;
    for (const ofArduino::pinLevel& rest : restLevels) board.sendDigital(rest.pin, rest.level);
}

void testApp::setup() {
    board.setRestLevels(restLevels);
    board.connect("COM10", 57600);
    boardConfigured = false;
    panel.setup("Control machine", 10, 10, 250, 800);
    panel.addPanel("control", 4, false);
    panel.addSlider("pixelization", "PIXEL", 7, 1, 100, true);
    panel.addSlider("general Timing", "TIMING", 4, 1, 10, false);
    panel.addSlider("spacing", "SPACING", 20, 5, 60, true);
    panel.addSlider("exp printing time", "EXPOTENTIAL", 1.9f, 1, 5, false);
    panel.addSlider("servo steping time", "SERVO", 60, 10, 1000, false);
    panel.addToggle("launch", "LAUNCH", false);
    panel.addToggle("console on of", "CONSOLE", false);
    setupImageChoice();
    columnIndex = 0;
    rowAdvancePhase = false;
    ofSetFrameRate(framesPerSecond);
    phaseTimer.setup(0, true);
    phaseTimer.setTimer(float(timerDelayMs));
    phaseTimer.startTimer();
    scanForward = 1;
    printFinished = false;
}

void testApp::setupImageChoice() {
    panel.addDrawable("Base Texture", &sourceImage, 150, 150);
    imageList.listDir("images/");
    imageList.select(0);
    sourceImage.loadImage(imageList.getSelectedPath());
    guiTypeFileLister* lister = panel.addFileLister("image lister", &imageList, 200, 300);
    lister->selectedIndex = 0;
    lister->notify();
    panel.setTargetPanel(0);
    panel.setTargetColumn(0);
    panel.loadSettings("controlPanelSettings.xml");
    panel.setupEvents();
    panel.enableEvents();
    ofAddListener(panel.getGlobalEvent(), this, &testApp::onPanelEvent);
}

void testApp::onPanelEvent(guiCallbackData& data) {
    if (data.name != "image lister") return;
    holdForFile();
    sourceImage.loadImage(pathOfChosenEntry(data), ofImage::warnOnEveryFailure);
}

void testApp::update() {
    panel.update();
    readParameters();
    updateGridSize();
    endRowAtGridEnd();
    ofSetFrameRate(framesPerSecond);
    if (ofProcessSignals::isSuspending()) {
        holdForSuspend();
    } else {
        serviceBoard();
        lookupCurrentGrey();
        runPrint();
    }
    heldByFile = false;
    // What the next frame drives, as things stand: the print's or the jog's request just set.
    takeUpMotion();
}

// Ctrl-Z: the process stops after this update, and nothing may run or ink meanwhile; nor may a
// board that boots meanwhile start the motors. The hold comes before this frame's driving, as 'p'
// pressed between frames does, so the step the last frame asked for is kept whole for the resume;
// and this frame starts nothing, not even a launched print's collection.
void testApp::holdForSuspend() {
    if (!boardConfigured) board.awaitBoot();
    forgetDriving();
    haltMachine();
    runPrint();
}

// A lost board, or the process about to stop: a launched print waits for 'p', a jog ends, and
// whatever moves or inks stops where the board can take it.
void testApp::haltMachine() {
    if (printLaunched()) paused = true;
    jogMotion = motionRequests();
    stopMachine();
}

// Loading or saving takes a while: nothing may run meanwhile, and the machine is at rest before
// the file is touched. The print holds for the next update as well, at rest, and goes on.
void testApp::holdForFile() {
    letPrintFrameRunOut();
    stopMachine();
    heldByFile = true;
}

// Input comes a few ms after a frame's pin driving. Stopping there would cut the frame the print
// is driving; it runs out first, as long as the program's last frame ran, so that the hold cuts
// nothing, as 'p' cuts nothing. The frame loop would sleep that long before the next frame anyway.
void testApp::letPrintFrameRunOut() {
    if (!printFrameOnPins) return;
    ofSleepMillis(*drivenAtMillis + frameMillis - ofGetElapsedTimeMillis());
}

bool testApp::printLaunched() const {
    return launchOn && !printFinished;
}

bool testApp::printUnderWay() const {
    return printLaunched() && cellsCollected;
}

// Besides the operator's pause, an open port whose board is not ready (booting, or lost and not
// back yet) holds the run: its steps and dots would reach no pin; so does a file just loaded or
// saved. With no port at all the run goes on, a preview on the screen.
bool testApp::printHeld() const {
    return paused || heldByFile || board.isBooting() || board.hasLostLink();
}

// The timer ticks every second frame. A print let go in the other frame of that pair than the one
// its hold cut would run a frame long or short, so it waits one frame more.
bool testApp::waitsForTick() const {
    return phaseHeld && (ticksUnseen() > 0) != tickDueAtHold;
}

bool testApp::printWaits() const {
    return printHeld() || waitsForTick();
}

// Ticks counted since the print last read the timer.
int testApp::ticksUnseen() const {
    return phaseTimer.count - phaseStartTick - phaseTicks;
}

// One owner a frame: the print while it goes on, the jog while no print is under way or it is
// paused, nobody while it is held or waits for its tick.
testApp::motionOwner testApp::ownerOfMotion() const {
    if (!printUnderWay() || paused) return motionOwner::jog;
    return printWaits() ? motionOwner::nobody : motionOwner::print;
}

testApp::motionRequests testApp::requestOf(motionOwner owner) const {
    switch (owner) {
        case motionOwner::jog: return jogMotion;
        case motionOwner::print: return printMotion;
        case motionOwner::nobody: break;
    }
    return motionRequests();
}

// The requests the pins are driven from, taken from this frame's owner.
void testApp::takeUpMotion() {
    const motionOwner owner = ownerOfMotion();
    const motionRequests motion = requestOf(owner);
    moveXForward = motion.xForward;
    moveXBackward = motion.xBackward;
    moveYForward = motion.yForward;
    moveYBackward = motion.yBackward;
    penDown = penOf(owner);
}

// A print that waits, is paused or is done keeps its pen lifted. With "launch" off the pen
// follows the pen square, as the last driving read it.
bool testApp::penOf(motionOwner owner) const {
    if (owner == motionOwner::print) return printPenDown;
    return owner == motionOwner::jog && !launchOn && penDown;
}

void testApp::readParameters() {
    cellSize = panel.getIntValue("PIXEL", 0);
    spacingTicks = panel.getIntValue("SPACING", 0);
    servoTicks = panel.getIntValue("SERVO", 0);
    timerDelayMs = panel.getIntValue("TIMING", 0);
    exposureExponent = panel.getIntValue("EXPOTENTIAL", 0);
    launchOn = panel.getBoolValue("LAUNCH", 0);
    consoleOn = panel.getBoolValue("CONSOLE", 0);
}

void testApp::updateGridSize() {
    gridColumns = greyCellPainter::cellsCovering(sourceImage.width, cellSize);
    totalCells = gridColumns * gridRows();
}

// A row ends where the grid does. Ended under a cell under way (a narrower picture, a larger cell),
// it leaves that cell before this frame's driving, pen up, and the row advance gets a phase of its
// own, so its row step is as long as any other.
void testApp::endRowAtGridEnd() {
    if (!printUnderWay() || rowAdvancePhase || columnIndex < gridColumns) return;
    rowAdvancePhase = true;
    // A phase at its first tick has done nothing yet.
    if (phaseTicks == 0) return;
    printMotion = motionRequests();
    printPenDown = false;
    // Begun where the timer stands, not reset: a reset timer ticks every frame until a step sets
    // its delay again, which a held print does not do.
    beginPhase();
}

int testApp::gridRows() const {
    return greyCellPainter::cellsCovering(sourceImage.height, cellSize);
}

void testApp::serviceBoard() {
    if (board.hasLostLink()) {
        forgetDriving();
        awaitLostBoard();
        return;
    }
    if (!board.isArduinoReady()) {
        forgetDriving();
        // Listened to while it boots: its first bytes get the rest levels back at once.
        board.update();
        return;
    }
    if (!boardConfigured) {
        configureBoardPins();
        boardConfigured = true;
    }
    // A pause, a file's hold or a lost board since the last update may have changed the owner.
    takeUpMotion();
    driveBoardPins();
}

// The frame after the loss halts the machine; then the port is tried every 2 s. A board that opens
// is a new one: it boots and is configured again, and a print cut by the loss waits for 'p'.
void testApp::awaitLostBoard() {
    const float now = ofGetElapsedTimef();
    if (boardConfigured) {
        boardConfigured = false;
        haltMachine();
        lastReopenSeconds = now;
        return;
    }
    if (now - lastReopenSeconds < reopenSeconds) return;
    lastReopenSeconds = now;
    board.reconnect();
}

void testApp::configureBoardPins() {
    for (int pin = 0; pin <= 12; ++pin) board.sendDigitalPinMode(pin, ARD_OUTPUT);
    for (int pin : {rowDirectionPin, columnDirectionPin, columnRunPin, rowRunPin}) {
        board.sendDigitalPinMode(pin, ARD_OUTPUT);
    }
    for (int pin : {rowRunPin, columnRunPin, spareLowPin, penPin}) board.sendDigital(pin, ARD_LOW);
}

void testApp::driveBoardPins() {
    board.update();
    const motionOwner owner = ownerOfMotion();
    writeMotionPins();
    // A board lost on the way took none of it: the print's request stays for when it goes on.
    if (board.hasLostLink()) {
        forgetDriving();
        return;
    }
    jogFromMouse();
    if (!launchOn) penDown = squareAnswers(penSquare);
    board.sendDigital(penPin, penDown ? ARD_HIGH : ARD_LOW);
    noteDriving(owner);
}

void testApp::writeMotionPins() {
    if (moveXForward) {
        runMotor(columnRunPin, columnDirectionPin, forward, rowRunPin);
    } else if (moveXBackward) {
        runMotor(columnRunPin, columnDirectionPin, backward, rowRunPin);
    } else if (moveYBackward) {
        runMotor(rowRunPin, rowDirectionPin, backward, columnRunPin);
    } else if (moveYForward) {
        runMotor(rowRunPin, rowDirectionPin, forward, columnRunPin);
    } else {
        board.sendDigital(rowRunPin, stopped);
        board.sendDigital(columnRunPin, stopped);
    }
}

// One motor at a time: the other one stops before this one starts.
void testApp::runMotor(int runPin, int directionPin, int direction, int otherRunPin) {
    board.sendDigital(otherRunPin, stopped);
    board.sendDigital(directionPin, direction);
    board.sendDigital(runPin, runs);
}

// For a file's hold: whether the pins carry a frame of the print now, and how long the program's
// frames run, whoever drove them. A frame far longer than the loop's (one that collected a large
// picture's cells) tells nothing of the next: a hold waits two frame periods at the most.
void testApp::noteDriving(motionOwner owner) {
    const int now = ofGetElapsedTimeMillis();
    if (drivenAtMillis) frameMillis = std::min(now - *drivenAtMillis, 2 * 1000 / framesPerSecond);
    drivenAtMillis = now;
    printFrameOnPins = owner == motionOwner::print;
}

// An update that did not drive the pins breaks the run of frames: the next driving measures none.
void testApp::forgetDriving() {
    drivenAtMillis.reset();
    printFrameOnPins = false;
}

// The panel drawn over a square shields it: the pointer there is working the panel. A print
// under way owns the machine: a square answers only while it is paused, to set the head right.
bool testApp::squareAnswers(const ofPoint& square) const {
    if (printUnderWay() && !paused) return false;
    return !panel.coversPoint(float(mouseX), float(mouseY)) && isInside(square, mouseX, mouseY);
}

// A square runs its own motor only, in its own direction.
void testApp::jogFromMouse() {
    jogMotion = motionRequests();
    if (squareAnswers(upSquare)) {
        jogMotion.xForward = true;
        std::cout << "up" << std::endl;
    } else if (squareAnswers(downSquare)) {
        jogMotion.xBackward = true;
        std::cout << "down" << std::endl;
    } else if (squareAnswers(rowBackwardSquare)) {
        jogMotion.yBackward = true;
    } else if (squareAnswers(rowForwardSquare)) {
        jogMotion.yForward = true;
    }
}

int testApp::currentGridColumn() const {
    return scanForward == 1 ? columnIndex : gridColumns - columnIndex - 1;
}

// The grey is taken from the image as it is now, by the display's rule, so a new image or cell
// size prints the cells the window shows from the place the run has reached.
void testApp::lookupCurrentGrey() {
    const int x = currentGridColumn() * cellSize;
    const int y = rowIndex * cellSize;
    if (!cellsCollected || x < 0 || x >= sourceImage.width || y >= sourceImage.height) return;
    currentGrey = greyAt(x, y);
}

// The first byte of the pixel: the grey of a grey image, the red of a colour one.
int testApp::greyAt(int x, int y) {
    const size_t pixel = size_t(y) * size_t(sourceImage.width) + size_t(x);
    return sourceImage.getPixels()[pixel * size_t(sourceImage.getBytesPerPixel())];
}

void testApp::runPrint() {
    if (!printLaunched()) {
        // The pause keeps a print's phase and requests through "launch" off and on.
        if (paused && !printFinished) {
            holdPhase();
        } else {
            forgetPrintRequests();
        }
        return;
    }
    if (printWaits()) {
        holdPhase();
        return;
    }
    phaseHeld = false;
    if (!cellsCollected) {
        collectCells();
    } else {
        printStep();
    }
}

// The timer keeps counting while held; moving the phase start along keeps the count reached.
void testApp::holdPhase() {
    if (!cellsCollected) return;
    if (!phaseHeld) tickDueAtHold = ticksUnseen() > 0;
    phaseHeld = true;
    phaseStartTick = phaseTimer.count - phaseTicks;
}

// A print switched off or done asks for nothing more. Switched on again, it goes on at the count
// the timer reached meanwhile, whichever frame of a tick that is.
void testApp::forgetPrintRequests() {
    printMotion = motionRequests();
    printPenDown = false;
    phaseHeld = false;
}

void testApp::collectCells() {
    const int width = sourceImage.width;
    const int height = sourceImage.height;
    for (int x = 0; x < width; x += cellSize) {
        for (int y = 0; y < height; y += cellSize) {
            const int grey = greyAt(x, y);
            if (int(cells.size()) < totalCells) {
                std::cout << "adding data " << cells.size() << "  pixelNb" << totalCells << std::endl;
                cells.push_back(ofPoint(float(x), float(y), float(grey)));
            }
            if (int(cells.size()) == totalCells) {
                cellsCollected = true;
                std::cout << "saved value" << "  width by pixelate" << gridColumns << std::endl;
            }
        }
    }
    // The first cell gets its full windows, however long the operator waited before launching.
    if (cellsCollected) startPhase();
}

void testApp::startPhase() {
    phaseTimer.reset();
    beginPhase();
}

void testApp::beginPhase() {
    phaseStartTick = phaseTimer.count;
    phaseTicks = 0;
}

// Each step asks anew; what it asks reaches the pins in the next frame the print goes on.
void testApp::printStep() {
    printMotion = motionRequests();
    phaseTicks = phaseTimer.count - phaseStartTick;
    phaseTimer.setTimer(float(timerDelayMs));
    const double darkness = ofMap(float(currentGrey), 0, 255, 20, 0, false);
    exposureTicks = int(10.0 * std::pow(darkness, double(exposureExponent)));
    if (rowAdvancePhase) {
        rowAdvanceStep();
    } else {
        cellStep();
    }
}

void testApp::cellStep() {
    const int d = phaseTicks;
    const int stepEnd = spacingTicks + 1;
    const int penEnd = stepEnd + exposureTicks;
    const int cellEnd = penEnd + servoTicks;
    if (d > 0 && d < stepEnd) {
        if (columnIndex == 0) return;
        (scanForward == 1 ? printMotion.xForward : printMotion.xBackward) = true;
        if (consoleOn) {
            std::cout << "step X -UP" << "  diffTimer " << d << "  spacing " << spacingTicks << std::endl;
        }
    } else if (d > stepEnd && d < penEnd) {
        if (exposureTicks > 1) printPenDown = true;
        if (consoleOn) {
            std::cout << "servo DOWN" << "  diffTimer " << d << "  spacing+timing "
                      << spacingTicks + exposureTicks << "  spacing " << spacingTicks << std::endl;
        }
    } else if (d > penEnd && d < cellEnd) {
        printPenDown = false;
        if (consoleOn) {
            std::cout << "servo UP" << "  diffTimer " << d << "  spacing+timing "
                      << spacingTicks + exposureTicks << "  spacing " << spacingTicks
                      << "  spacing+servoMove+timing " << spacingTicks + exposureTicks + servoTicks
                      << std::endl;
        }
    } else if (d > cellEnd) {
        ++columnIndex;
        startPhase();
        ofSleepMillis(2);
        if (consoleOn) std::cout << "end phase" << std::endl;
    }
}

void testApp::rowAdvanceStep() {
    const int d = phaseTicks;
    const int stepEnd = spacingTicks + 1;
    if (d > 0 && d < stepEnd) {
        printMotion.yForward = true;
    } else if (d > stepEnd) {
        ++rowIndex;
        rowAdvancePhase = false;
        columnIndex = 0;
        startPhase();
        printMotion.yForward = false;
        printMotion.xBackward = false;
        scanForward = scanForward == 1 ? 0 : 1;
        ofSleepMillis(3);
        if (consoleOn) std::cout << "end y phase" << std::endl;
        // Likewise for a run whose image shrank below the row reached: it ends, not advancing forever.
        if (rowIndex >= gridRows()) {
            printFinished = true;
            rowIndex = 0;
        }
    }
}

void testApp::draw() {
    ofSetColor(0xFFFFFF);
    sourceImage.draw(float(ofGetWidth() / 2), 0);
    greyCellPainter(sourceImage, cellSize).draw();
    ofSetColor(100, 20, 20, 50);
    ofRect(float(currentGridColumn() * cellSize), float(rowIndex * cellSize), 10, 10);
    ofSetColor(20, 20, 20);
    for (const ofPoint& square : {upSquare, downSquare, rowBackwardSquare, rowForwardSquare, penSquare}) {
        ofRect(square.x, square.y, squareSize, squareSize);
    }
    panel.draw();
}

// Only a print is paused: with none under way the jogs and the pen square go on. The pins follow
// in the next update, where the jog owns the motors and the pen is lifted.
void testApp::keyPressed(int key) {
    if (key == 'p') paused = !paused;
}

void testApp::windowResized(int, int) {}

void testApp::keyReleased(int) {}

void testApp::mouseMoved(int, int) {}

void testApp::mouseDragged(int x, int y, int button) {
    panel.mouseDragged(float(x), float(y), button);
}

void testApp::mousePressed(int x, int y, int button) {
    if (panel.pressesSaveOrRestore(float(x), float(y))) holdForFile();
    panel.mousePressed(float(x), float(y), button);
}

void testApp::mouseReleased(int, int, int) {
    panel.mouseReleased();
}
