#include "platform/ProcessSoundPlayer.h"

#include <QDataStream>

namespace platform {

namespace {

const char* const kPlayer = "aplay";

// A 0.3 s beep of 880 Hz: 8-bit mono PCM at 8 kHz in a WAV container.
QByteArray beep() {
    constexpr quint32 rate = 8000;
    constexpr quint32 samples = rate * 3 / 10;
    constexpr quint32 period = rate / 880;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    for (quint32 i = 0; i < samples; ++i) out << quint8(i % period < period / 2 ? 0xC0 : 0x40);
    return wav;
}

}  // namespace

ProcessSoundPlayer::ProcessSoundPlayer(QObject* parent) : QObject(parent) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // A player that failed would fail again at once: the loop ends there.
        if (m_loop && status == QProcess::NormalExit && code == 0)
            start();
        else
            m_loop = false;
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) m_loop = false;
    });
}

ProcessSoundPlayer::~ProcessSoundPlayer() { stop(); }

void ProcessSoundPlayer::playFile(const QString& path, Repeat repeat) {
    stop();
    m_file = path;
    m_loop = repeat == Repeat::Loop;
    start();
}

void ProcessSoundPlayer::playBuiltIn(Repeat repeat) { playFile(builtInFile(), repeat); }

void ProcessSoundPlayer::stop() {
    m_loop = false;
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(1000);
}

bool ProcessSoundPlayer::isPlaying() const { return m_loop || m_process.state() != QProcess::NotRunning; }

void ProcessSoundPlayer::start() { m_process.start(kPlayer, {"-q", m_file}); }

QString ProcessSoundPlayer::builtInFile() {
    if (!m_builtIn.isOpen() && m_builtIn.open()) {
        m_builtIn.write(beep());
        m_builtIn.flush();
    }
    return m_builtIn.fileName();
}

}  // namespace platform
