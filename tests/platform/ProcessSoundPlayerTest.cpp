#include <gtest/gtest.h>

#include "platform/ProcessSoundPlayer.h"
#include "support/Wait.h"

using namespace platform;

// Without a player on the machine nothing plays, and a loop ends at once
// instead of trying again without a pause.
TEST(ProcessSoundPlayerTest, WithoutAPlayerNothingPlaysAndALoopEnds) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    ProcessSoundPlayer som;
    som.playBuiltIn(SoundPlayer::Repeat::Loop);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !som.isPlaying(); }, 5000));
    som.playFile("/nonexistent/som.wav", SoundPlayer::Repeat::Once);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !som.isPlaying(); }, 5000));
    som.stop();
    qputenv("PATH", path);
}
