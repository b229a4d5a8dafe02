#include "platform/ProcessSoundPlayer.h"

#include <QDataStream>
#include <QFile>

namespace platform {

namespace {

const char* const kPlayer = "aplay";
// What a loop keeps queued for the player beyond what the pipe holds.
constexpr qint64 kQueuedBytes = 64 * 1024;
// A WAV length that the player takes for "until the end of the input".
constexpr quint32 kUnknownLength = 0xFFFFFFFF;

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
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    for (quint32 i = 0; i < samples; ++i) out << quint8(i % period < period / 2 ? 0xC0 : 0x40);
    return wav;
}

quint32 le32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char(value >> (8 * i));
    return bytes;
}

// A WAV file as a stream that never ends: its header with the lengths
// unknown, and its samples to repeat. Nothing for a file without a format
// chunk and samples (whether the player knows the format is its own say).
struct LoopStream {
    QByteArray header;
    QByteArray samples;
};
std::optional<LoopStream> loopStream(const QByteArray& wav) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return std::nullopt;
    QByteArray format;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const qint64 size = le32(wav, at + 4);
        const QByteArray body = wav.mid(at + 8, qsizetype(qMin<qint64>(size, wav.size() - at - 8)));
        if (id == "fmt " && body.size() >= 16) format = wav.mid(at, 8 + body.size());
        if (id == "data" && !format.isEmpty() && !body.isEmpty())
            return LoopStream{"RIFF" + le32(kUnknownLength) + "WAVE" + format + "data" + le32(kUnknownLength), body};
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// The player's last line on its error output: what it could not do.
QString lastWords(QProcess& process) {
    const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last().trimmed());
}

}  // namespace

ProcessSoundPlayer::ProcessSoundPlayer(QObject* parent)
    : ProcessSoundPlayer(
          QString::fromLatin1(kPlayer), [](const QString& line) { qWarning("%s", qPrintable(line)); }, Clock::system(),
          parent) {}

ProcessSoundPlayer::ProcessSoundPlayer(QString player, Log log, const Clock& clock, QObject* parent)
    : QObject(parent), m_player(std::move(player)), m_log(std::move(log)), m_clock(clock) {
    m_process.setStandardOutputFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::finished, this, &ProcessSoundPlayer::finished);
    connect(&m_process, &QProcess::bytesWritten, this, &ProcessSoundPlayer::feed);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) failed(QStringLiteral("%1: %2").arg(m_player, m_process.errorString()));
    });
}

ProcessSoundPlayer::~ProcessSoundPlayer() { stop(); }

void ProcessSoundPlayer::playFile(const QString& path, Repeat repeat) {
    stop();
    if (m_failedAt && m_clock.elapsedMs() - *m_failedAt < kRetryMs) return;
    m_failedAt.reset();
    if (repeat == Repeat::Once) {
        m_process.start(m_player, {"-q", path});
        return;
    }
    QFile file(path);
    const std::optional<LoopStream> stream = file.open(QIODevice::ReadOnly) ? loopStream(file.readAll()) : std::nullopt;
    if (!stream) {
        failed(QStringLiteral("%1 não é um arquivo WAV que se possa repetir").arg(path));
        return;
    }
    m_process.start(m_player, {"-q", "-"});
    if (m_process.state() == QProcess::NotRunning) return;  // said by errorOccurred
    m_samples = stream->samples;
    m_process.write(stream->header);
    feed();
}

void ProcessSoundPlayer::playBuiltIn(Repeat repeat) { playFile(builtInFile(), repeat); }

void ProcessSoundPlayer::stop() {
    m_samples.clear();
    if (m_process.state() == QProcess::NotRunning) return;
    m_stopping = true;
    m_process.kill();
    m_process.waitForFinished(1000);
    m_stopping = false;
}

bool ProcessSoundPlayer::isPlaying() const { return m_process.state() != QProcess::NotRunning; }

// Keeps the loop's samples queued while the player takes them.
void ProcessSoundPlayer::feed() {
    while (!m_samples.isEmpty() && m_process.state() != QProcess::NotRunning && m_process.bytesToWrite() < kQueuedBytes)
        m_process.write(m_samples);
}

void ProcessSoundPlayer::finished(int code, QProcess::ExitStatus status) {
    m_samples.clear();
    if (m_stopping || (status == QProcess::NormalExit && code == 0)) {
        m_process.readAllStandardError();
        played();
        return;
    }
    const QString words = lastWords(m_process);
    failed(words.isEmpty() ? QStringLiteral("%1 terminou com o código %2").arg(m_player).arg(code) : words);
}

void ProcessSoundPlayer::failed(const QString& why) {
    m_samples.clear();
    m_failedAt = m_clock.elapsedMs();
    if (why == m_logged) return;
    m_logged = why;
    m_log(QStringLiteral("Som: nada será tocado (%1)").arg(why));
}

void ProcessSoundPlayer::played() { m_logged.clear(); }

QString ProcessSoundPlayer::builtInFile() {
    if (!m_builtIn.isOpen() && m_builtIn.open()) {
        m_builtIn.write(beep());
        m_builtIn.flush();
    }
    return m_builtIn.fileName();
}

}  // namespace platform
