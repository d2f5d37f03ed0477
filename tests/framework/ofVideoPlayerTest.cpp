/*
 * Without a decoder, no movie loads. Pausing, seeking and drawing through ofBaseDraws then leave
 * the player at position zero with zero size.
 */
#include "ofVideoPlayer.h"

#include <gtest/gtest.h>

TEST(ofVideoPlayer, withoutADecoderNoMovieLoadsAndThePlayerStaysAnEmptyMovie) {
    ofVideoPlayer player;
    EXPECT_FALSE(player.loadMovie("movies/fingers.mov"));
    player.setPaused(true);
    player.setPosition(0.5f);
    EXPECT_FLOAT_EQ(player.getPosition(), 0);
    ofBaseDraws& drawable = player;
    drawable.draw(0, 0, 320, 240);
    EXPECT_FLOAT_EQ(drawable.getWidth(), 0);
    EXPECT_FLOAT_EQ(drawable.getHeight(), 0);
}
