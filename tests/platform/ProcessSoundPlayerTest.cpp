#include <gtest/gtest.h>

#include <QDir>

#include "platform/ManualClock.h"
#include "platform/ProcessSoundPlayer.h"
#include "support/TocadorSubstituto.h"
#include "support/Wait.h"

using namespace platform;
using testsupport::TocadorSubstituto;
using testsupport::waitUntil;
using Repeat = SoundPlayer::Repeat;

namespace {

bool processoExiste(const QString& pid) { return QDir(QStringLiteral("/proc/") + pid).exists(); }

}  // namespace

// A loop is one player, given the sound's samples over and over behind a
// header of unknown length, until it is stopped.
TEST(ProcessSoundPlayerTest, ALoopIsOnePlayerFedUntilStopped) {
    TocadorSubstituto tocador(TocadorSubstituto::Modo::Toca);
    QStringList log;
    ProcessSoundPlayer som(tocador.programa(), [&](const QString& l) { log << l; });
    som.playBuiltIn(Repeat::Loop);
    const int beep = 2400;  // the built-in sound's samples
    ASSERT_TRUE(waitUntil([&] { return tocador.recebido().size() > 5 * beep; }));
    EXPECT_TRUE(som.isPlaying());
    const QByteArray recebido = tocador.recebido();
    EXPECT_TRUE(recebido.startsWith("RIFF\xFF\xFF\xFF\xFFWAVEfmt "));
    EXPECT_EQ(recebido.mid(36, 8), QByteArray("data\xFF\xFF\xFF\xFF", 8));
    EXPECT_EQ(recebido.mid(44, beep), recebido.mid(44 + beep, beep));

    const QStringList inicios = tocador.inicios();
    ASSERT_EQ(inicios.size(), 1);
    som.stop();
    EXPECT_FALSE(som.isPlaying());
    EXPECT_TRUE(waitUntil([&] { return !processoExiste(inicios[0]); }));
    EXPECT_TRUE(log.isEmpty());

    // Only a WAV file loops.
    som.playFile(QDir::currentPath() + "/nao-existe.wav", Repeat::Loop);
    EXPECT_EQ(tocador.inicios().size(), 1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("nao-existe.wav")) << log[0].toStdString();
}

// Without a sound device the player fails: that is said once, with the
// player's own words, and for a minute no player is started again.
TEST(ProcessSoundPlayerTest, WithoutASoundDeviceOneLogLine) {
    TocadorSubstituto tocador(TocadorSubstituto::Modo::SemDispositivo);
    ManualClock relogio;
    QStringList log;
    ProcessSoundPlayer som(
        tocador.programa(), [&](const QString& l) { log << l; }, relogio);
    som.playBuiltIn(Repeat::Loop);
    ASSERT_TRUE(waitUntil([&] { return !som.isPlaying() && !log.isEmpty(); }));
    for (int i = 0; i < 10; ++i) {
        som.playBuiltIn(i % 2 ? Repeat::Loop : Repeat::Once);
        EXPECT_FALSE(som.isPlaying());
    }
    EXPECT_EQ(tocador.inicios().size(), 1);

    relogio.advanceMs(ProcessSoundPlayer::kRetryMs);
    som.playBuiltIn(Repeat::Loop);
    ASSERT_TRUE(waitUntil([&] { return tocador.inicios().size() == 2 && !som.isPlaying(); }));
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].contains("audio open error")) << log[0].toStdString();
}

// Without a player on the machine nothing plays, and a loop ends at once.
TEST(ProcessSoundPlayerTest, WithoutAPlayerNothingPlays) {
    QStringList log;
    ProcessSoundPlayer som("/nonexistent/aplay", [&](const QString& l) { log << l; });
    som.playBuiltIn(Repeat::Loop);
    EXPECT_TRUE(waitUntil([&] { return !som.isPlaying(); }, 5000));
    som.playFile("/nonexistent/som.wav", Repeat::Once);
    EXPECT_FALSE(som.isPlaying());
    EXPECT_EQ(log.size(), 1);
}
