#pragma once

#include <QStringList>

#include "platform/SoundPlayer.h"

// The sounds as a test sees them: each play and stop written down in order
// ("file:<path>:once", "builtin:loop", "stop"); a loop plays until stopped, a
// single sound until the test ends it.
struct RecordingSoundPlayer : platform::SoundPlayer {
    void playFile(const QString& path, Repeat repeat) override { toca("file:" + path, repeat); }
    void playBuiltIn(Repeat repeat) override { toca("builtin", repeat); }
    void stop() override {
        registro << "stop";
        tocando = false;
    }
    bool isPlaying() const override { return tocando; }

    QStringList registro;
    bool tocando = false;

private:
    void toca(const QString& som, Repeat repeat) {
        registro << som + (repeat == Repeat::Loop ? ":loop" : ":once");
        tocando = true;
    }
};
