#pragma once

#include <QObject>
#include <QProcess>
#include <QTemporaryFile>

#include "platform/SoundPlayer.h"

namespace platform {

// Plays a sound through the system's command-line player ("aplay", of the ALSA
// utilities), one sound at a time: a new sound stops the one playing. The
// built-in sound is a short beep, written once to a temporary file. A player
// that is missing or refuses the file plays nothing, and a loop then ends.
class ProcessSoundPlayer : public QObject, public SoundPlayer {
public:
    explicit ProcessSoundPlayer(QObject* parent = nullptr);
    ~ProcessSoundPlayer() override;

    void playFile(const QString& path, Repeat repeat) override;
    void playBuiltIn(Repeat repeat) override;
    void stop() override;
    bool isPlaying() const override;

private:
    void start();
    QString builtInFile();

    QProcess m_process;
    QTemporaryFile m_builtIn;
    QString m_file;
    bool m_loop = false;
};

}  // namespace platform
