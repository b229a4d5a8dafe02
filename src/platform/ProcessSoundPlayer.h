#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QTemporaryFile>
#include <functional>
#include <optional>

#include "platform/Clock.h"
#include "platform/SoundPlayer.h"

namespace platform {

// Plays a sound through the system's command-line player ("aplay", of the ALSA
// utilities), one sound at a time: a new sound stops the one playing. The
// built-in sound is a short beep, written once to a temporary file.
//
// A loop is one player process: it is given the WAV file's samples over and
// over through its standard input (the header says "length unknown"), from
// the start of the loop until stop(). Only WAV files loop.
//
// A player that fails (no sound device, a missing player or file) is said in
// the log once, with the player's own last words, until a sound plays again;
// for a minute after a failure nothing is started, so a lasting alarm on a
// machine without sound neither floods the log nor starts a player twice a
// second. The player's output never reaches the program's own output.
class ProcessSoundPlayer : public QObject, public SoundPlayer {
public:
    using Log = std::function<void(const QString& line)>;

    static constexpr qint64 kRetryMs = 60000;

    // "aplay", the log lines through qWarning.
    explicit ProcessSoundPlayer(QObject* parent = nullptr);
    // player: the program started as `player -q <file>`, or `player -q -` for a loop.
    ProcessSoundPlayer(QString player, Log log, const Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~ProcessSoundPlayer() override;

    void playFile(const QString& path, Repeat repeat) override;
    void playBuiltIn(Repeat repeat) override;
    void stop() override;
    bool isPlaying() const override;

private:
    void feed();
    void finished(int code, QProcess::ExitStatus status);
    void failed(const QString& why);
    void played();
    QString builtInFile();

    QString m_player;
    Log m_log;
    const Clock& m_clock;
    QProcess m_process;
    QTemporaryFile m_builtIn;
    QByteArray m_samples;  // what a loop repeats; empty while no loop plays
    bool m_stopping = false;
    QString m_logged;  // the failure last said, until a sound plays
    std::optional<qint64> m_failedAt;
};

}  // namespace platform
