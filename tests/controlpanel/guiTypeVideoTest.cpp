/*
 * Tests guiTypeVideo, a video element that draws a player's picture with a play/pause button and a
 * position bar over its bottom edge. The fixture sets up a 320 x 240 element, positions it and
 * renders it once on a headless context, so the button and bar rectangles exist before any press.
 * A recording player logs every pause, resume, move and draw as text, so each test compares the
 * exact calls. Presses follow the page's order: updateFromMouse first, then checkHit, then
 * release. The last two tests add the element through guiControlPanel and press it there.
 */
#include "changeRecorder.h"
#include "guiTypeVideo.h"
#include "ofGraphics.h"
#include "ofHeadlessContext.h"
#include "panelTestSupport.h"
#include "pixelSearch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
using rgb = ofHeadlessContext::rgb;
// Expected pixel colours: the cleared background, and the control symbols when idle and while
// pressed.
const rgb black(0, 0, 0);
const rgb normalForeground(180, 180, 180);
const rgb selectedForeground(100, 140, 220);

// A player with a movie: records what it is told and answers the position it was last moved to.
class recordingPlayer : public ofVideoPlayer {
public:
    // Logged as text so tests can check both the order and the number of toggles.
    void setPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    // The fraction is printed through a stream, so 0.495 reads "position 0.495". It is also
    // remembered, so getPosition answers the last move.
    void setPosition(float fraction) override {
        std::ostringstream text;
        text << "position " << fraction;
        calls.push_back(text.str());
        moviePosition = fraction;
    }
    float getPosition() override { return moviePosition; }
    // Reads the GL current colour at the moment of drawing, so a test can check the tint the
    // picture gets.
    void draw(float x, float y, float w, float h) override {
        std::ostringstream text;
        text << "draw " << x << "," << y << " " << w << "x" << h;
        calls.push_back(text.str());
        glGetFloatv(GL_CURRENT_COLOR, colorAtDraw);
    }

    // Every call in order, as text; tests clear it to see only their own calls.
    std::vector<std::string> calls;
    float moviePosition = 0;
    float colorAtDraw[4] = {0, 0, 0, 0};
};

// A 320 x 240 video at (30, 20) of its page: hit area (30, 38), so the button is at (34, 258)
// and the bar at (56, 259), 288 x 14.
class guiTypeVideoTest : public ::testing::Test {
protected:
    // Rendering lays out the controls. Button y = 38 + 240 - 20 = 258. Bar x = 34 + 16 + 6 = 56,
    // and bar width = 320 - 32 = 288. The calls made by that render are then cleared.
    guiTypeVideoTest() {
        gl.clear();
        video.setup("movie", &player, 320, 240);
        video.setPosition(30, 20);
        video.updateText();
        video.render();
        player.calls.clear();
    }

    // A press as the page delivers it: the first hit to every element, then the hit test.
    void press(float x, float y) {
        // The page gives every element its first hit before the hit test. The toggle counts in
        // these tests depend on this order.
        video.updateFromMouse(x, y, true, false);
        video.checkHit(x, y, false);
    }
    void click(float x, float y) {
        press(x, y);
        video.release();
    }

    // Declared first so the context exists when the constructor renders; the recorder follows the
    // video it listens to.
    ofHeadlessContext gl{400, 300};
    recordingPlayer player;
    guiTypeVideo video;
    changeRecorder recorder{video};
};

// A fresh element has no player and empty controls. setup sets both player and drawable to the
// given player, clears paused, leaves xmlName empty and calls nothing on the player.
TEST_F(guiTypeVideoTest, SetupShowsThePlayerAsItsDrawableWithoutCallingIt) {
    guiTypeVideo fresh;
    EXPECT_EQ(fresh.player, nullptr);
    EXPECT_EQ(fresh.drawable, nullptr);
    EXPECT_FLOAT_EQ(fresh.position, 0);
    EXPECT_FLOAT_EQ(fresh.playButton.width, 0);
    EXPECT_FLOAT_EQ(fresh.positionBar.width, 0);
    fresh.paused = true;
    recordingPlayer other;
    fresh.setup("movie", &other, 320, 240);
    EXPECT_FALSE(fresh.paused);
    EXPECT_EQ(fresh.player, &other);
    EXPECT_EQ(fresh.drawable, &other);
    EXPECT_EQ(fresh.xmlName, "");
    EXPECT_TRUE(other.calls.empty());
}

TEST_F(guiTypeVideoTest, RenderPlacesTheControlsOverTheBottomOfThePicture) {
    auto describe = [](const ofRectangle& r) {
        std::ostringstream text;
        text << r.x << "," << r.y << " " << r.width << "x" << r.height;
        return text.str();
    };
    EXPECT_EQ(describe(video.playButton), "34,258 16x16");
    EXPECT_EQ(describe(video.positionBar), "56,259 288x14");
    // At (0, 0) the hit area starts at y 18, so button y = 18 + 100 - 20 = 98. Bar width = 20 - 32
    // = -12, which is kept as it is.
    video.setPosition(0, 0);
    video.setDimensions(20, 100);
    video.updateText();
    video.render();
    EXPECT_EQ(describe(video.playButton), "4,98 16x16");
    EXPECT_EQ(describe(video.positionBar), "26,99 -12x14");
}

TEST_F(guiTypeVideoTest, APressOnTheButtonTogglesPauseItsBottomEdgeExcluded) {
    struct Case {
        const char* what;
        float x, y;
        bool toggles;
    } cases[] = {
        {"top edge", 40, 258, true},     {"left edge", 34, 265, true},
        {"right edge", 50, 265, true},   {"bottom edge", 40, 274, false},
        {"above", 40, 257, false},       {"right of it", 51, 265, false},
        {"on the picture", 150, 100, false},
    };
    // The button takes x 34..50 and y 258..273. The top, left and right edges count; y 274 and x
    // 51 do not. A second click on a toggling case resumes, so every case starts from playing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.calls.clear();
        click(c.x, c.y);
        EXPECT_EQ(player.calls, c.toggles ? std::vector<std::string>{"pause"}
                                          : std::vector<std::string>{});
        if (c.toggles) click(c.x, c.y);
        EXPECT_FALSE(video.paused);
    }
}

TEST_F(guiTypeVideoTest, TwoPressesPauseAndResumeAndTheSymbolShowsTheState) {
    // Inside both bars but not the triangle, and the other way round.
    auto bars = [&] { return gl.pixel(34 + 10, 258 + 5) == normalForeground; };
    auto triangle = [&] { return gl.pixel(34 + 7, 258 + 8) == normalForeground; };
    EXPECT_TRUE(triangle());
    EXPECT_FALSE(bars());

    click(40, 262);
    EXPECT_TRUE(video.paused);
    video.render();
    EXPECT_TRUE(bars());
    EXPECT_FALSE(triangle());

    click(40, 262);
    EXPECT_FALSE(video.paused);
    video.render();
    EXPECT_TRUE(triangle());
    // Each render adds one draw between the toggles.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"pause", "draw 30,38 320x240", "resume",
                                                       "draw 30,38 320x240"}));
    // While pressed the symbol is in the selected colour.
    press(40, 262);
    video.render();
    EXPECT_EQ(gl.pixel(34 + 10, 258 + 5), selectedForeground);
}

// Position = (x - 56) / 288 × 0.99. For x 200: 144/288 = 0.5, giving 0.495; for x 344 it gives
// 0.99. The bar takes x 56..344 and y 259..272. A miss moves nothing and leaves the previous
// case's 0.495.
TEST_F(guiTypeVideoTest, APressOnTheBarMovesTheMovieToThatFraction) {
    struct Case {
        const char* what;
        float x, y;
        const char* call;
        float position;
    } cases[] = {
        {"left edge", 56, 265, "position 0", 0},
        {"right edge", 344, 265, "position 0.99", 0.99f},
        {"middle", 200, 265, "position 0.495", 0.495f},
        {"top edge", 200, 259, "position 0.495", 0.495f},
        {"bottom edge", 100, 273, nullptr, 0.495f},
        {"left of it", 55, 265, nullptr, 0.495f},
        {"right of it", 345, 265, nullptr, 0.495f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.calls.clear();
        click(c.x, c.y);
        EXPECT_EQ(player.calls, c.call ? std::vector<std::string>{c.call}
                                       : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(video.position, c.position);
    }
}

// The fill spans (bar width - 4) times the player's position from x 58.
TEST_F(guiTypeVideoTest, ADragAlongTheBarMovesTheMovieAndTheFillFollowsAtTheNextRender) {
    // Fill width = 284 × position from x 58. At 0.5 that is 142, so it reaches x 200: 198 is
    // filled, 203 is not.
    auto filledTo = [&](int x) { return gl.pixel(x, 266) == normalForeground; };
    EXPECT_FALSE(filledTo(60));

    // Although the press began on the picture, later moves into the bar steer the movie. A move
    // below the bar, or one after release, does not.
    press(150, 100);  // on the picture: no control
    video.updateFromMouse(150, 200, false, false);
    video.updateFromMouse(200, 265, false, false);  // into the bar
    video.updateFromMouse(344, 265, false, false);
    video.updateFromMouse(340, 280, false, false);  // below it: no move
    video.updateFromMouse(56 + 144, 265, false, false);
    video.release();
    video.updateFromMouse(300, 265, false, false);  // released
    EXPECT_EQ(player.calls, (std::vector<std::string>{"position 0.495", "position 0.99",
                                                       "position 0.495"}));

    // render reads the position back from the player, so the fill shows the movie, not the last
    // press.
    player.moviePosition = 0.5f;
    video.render();
    EXPECT_FLOAT_EQ(video.position, 0.5f);
    EXPECT_TRUE(filledTo(60));
    EXPECT_TRUE(filledTo(198));
    EXPECT_FALSE(filledTo(203));
}

// Moves passed with the last argument true neither seek nor toggle.
TEST_F(guiTypeVideoTest, AMovementAsADragSteersNothing) {
    press(150, 100);
    video.updateFromMouse(60, 265, false, true);
    video.updateFromMouse(40, 262, false, true);
    video.release();
    EXPECT_TRUE(player.calls.empty());
    EXPECT_FALSE(video.paused);
}

// With no player, render resets position to 0 and hits do nothing. The triangle is still drawn and
// the bar stays unfilled.
TEST_F(guiTypeVideoTest, WithoutAPlayerNothingReactsAndTheBarStaysEmpty) {
    guiTypeVideo empty;
    empty.setup("none", nullptr, 320, 240);
    empty.setPosition(30, 20);
    empty.updateText();
    empty.position = 0.7f;
    gl.clear();
    empty.render();
    EXPECT_FLOAT_EQ(empty.position, 0);
    for (float x : {40.0f, 200.0f}) {
        empty.checkHit(x, 262, false);
        empty.release();
    }
    EXPECT_FALSE(empty.paused);
    EXPECT_FLOAT_EQ(empty.position, 0);
    EXPECT_EQ(gl.pixel(34 + 7, 258 + 8), normalForeground);  // the triangle
    EXPECT_EQ(gl.pixel(100, 266), black);                    // the empty bar on black
    EXPECT_EQ(gl.pixel(150, 100), black);
}

// The picture is drawn in white (1, 1, 1, 1) with a white label above it, blending is off after
// render, and clicks on the controls fire no change event.
TEST_F(guiTypeVideoTest, ThePictureIsDrawnInWhiteUnderTheControlsAndNoEventFires) {
    video.render();
    EXPECT_EQ(player.calls, std::vector<std::string>{"draw 30,38 320x240"});
    EXPECT_EQ(std::vector<float>(player.colorAtDraw, player.colorAtDraw + 4),
              (std::vector<float>{1, 1, 1, 1}));
    EXPECT_TRUE(anyPixel(gl, 30, 100, 22, 35, rgb(255, 255, 255)));  // the label
    EXPECT_FALSE(ofGetStyle().blending);
    click(40, 262);
    click(200, 265);
    EXPECT_TRUE(recorder.changes.empty());
}

// Such a bar lies right of the hit area: only a drag reaches it.
TEST_F(guiTypeVideoTest, ABarOfNegativeWidthCannotBeHit) {
    // The bar now starts at x 56 with width -12, and its rows 119..132 cover y 125. None of these
    // moves reaches it.
    video.setDimensions(20, 100);
    video.updateText();
    video.render();
    player.calls.clear();
    press(35, 40);
    for (float x : {56.0f, 53.0f, 51.0f, 45.0f}) video.updateFromMouse(x, 125, false, false);
    video.release();
    EXPECT_TRUE(player.calls.empty());
}

class guiTypeVideoInPanelTest : public ::testing::Test {
protected:
    // The spacing is class-wide, so it is reset before the page is built.
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
    }

    ofHeadlessContext gl;
    recordingPlayer player;
    guiControlPanel panel;
};

// The bounding box is 168 high (150 plus an 18-pixel label) and no XML binding is made. addVideo
// returns nullptr, and adds no element, when there is no page or the target page is -1.
TEST_F(guiTypeVideoInPanelTest, AddVideoPlacesAnUnboundElementOnTheTargetPage) {
    guiTypeVideo* video = panel.addVideo("movie", &player, 200, 150);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->player, &player);
    EXPECT_EQ(video->drawable, &player);
    EXPECT_FLOAT_EQ(video->boundingBox.x, 20);
    EXPECT_FLOAT_EQ(video->hitArea.width, 200);
    EXPECT_FLOAT_EQ(video->boundingBox.height, 168);
    EXPECT_EQ(panel.panels[0]->children, std::vector<guiBaseObject*>{video});
    EXPECT_EQ(panel.elements.back(), video);
    EXPECT_TRUE(panel.xmlBindings.empty());

    guiControlPanel withoutPages;
    EXPECT_EQ(withoutPages.addVideo("movie", &player, 200, 150), nullptr);
    panel.targetPanel = -1;
    EXPECT_EQ(panel.addVideo("movie", &player, 200, 150), nullptr);
    EXPECT_EQ(panel.elements.size(), 2u);
}

// The page's first hit reaches the element before it is pressed: one toggle per press.
TEST_F(guiTypeVideoInPanelTest, APressOnTheButtonThroughThePanelTogglesOnce) {
    guiTypeVideo* video = panel.addVideo("movie", &player, 200, 150);
    panel.update();
    panel.draw();
    guiTypePanel* page = panel.panels[0];
    // Panel and page offsets plus the button's corner, then +8 to reach the middle of the 16-pixel
    // button.
    float x = panel.hitArea.x + page->hitArea.x + video->playButton.x + 8;
    float y = panel.hitArea.y + page->hitArea.y + video->playButton.y + 8;
    panel.mousePressed(x, y, 0);
    panel.mouseReleased();
    // The draw comes from panel.draw, then exactly one pause.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"draw 20,38 200x150", "pause"}));
    EXPECT_TRUE(video->paused);
}

}  // namespace
