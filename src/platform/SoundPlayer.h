#pragma once

#include <QString>

namespace platform {

// Plays the programs' sounds: a sound file, or the built-in sound, once or
// over and over until stopped. Playing never waits for the sound to end.
class SoundPlayer {
public:
    enum class Repeat { Once, Loop };

    virtual ~SoundPlayer() = default;
    virtual void playFile(const QString& path, Repeat repeat) = 0;
    virtual void playBuiltIn(Repeat repeat) = 0;
    // Stops whatever plays.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

}  // namespace platform
