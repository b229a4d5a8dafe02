#include "platform/DailyLogFile.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtDebug>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Time stamps are hh:mm:ss whatever the system's formats say: the logs are
// read side by side with the devices' and the database's times.
const QString kHora = QStringLiteral("HH:mm:ss");

}  // namespace

FormatosDeLog FormatosDeLog::doSistema() { return {QLocale::system().dateFormat(QLocale::ShortFormat), kHora}; }

FormatosDeLog FormatosDeLog::brasileiros() { return {QStringLiteral("dd/MM/yyyy"), kHora}; }

DailyLogFile::DailyLogFile(QString programFolder, QString folder, QString prefix, FormatosDeLog formats,
                           const Clock& clock)
    : m_programFolder(std::move(programFolder)),
      m_folder(std::move(folder)),
      m_prefix(std::move(prefix)),
      m_formats(std::move(formats)),
      m_clock(clock) {}

QString DailyLogFile::todaysFile() const {
    QString date = QLocale().toString(m_clock.now().date(), m_formats.dataCurta);
    date.remove(QLatin1Char('/'));
    return QDir(m_programFolder).filePath(m_folder + QLatin1Char('/') + m_prefix + date + QStringLiteral(".txt"));
}

QByteArray DailyLogFile::timeStamp() const {
    const QDateTime now = m_clock.now();
    const QLocale locale;
    QString text = locale.toString(now.date(), m_formats.dataCurta);
    if (now.time() != QTime(0, 0)) text += QLatin1Char(' ') + locale.toString(now.time(), m_formats.horaLonga);
    return text.toLatin1();
}

void DailyLogFile::write(const QByteArray& record) {
    if (m_file.isOpen() && needsNewFile()) m_file.close();
    if (!m_file.isOpen() && !open()) return;
    // Straight to the system, appended in one write: the file object's own
    // position keeping would cost a seek for every record.
    if (::write(m_file.handle(), record.constData(), record.size()) != record.size()) {
        failed(WriteFailed, QStringLiteral("Erro na gravação de log: %1: %2")
                                .arg(m_file.fileName(), QString::fromLocal8Bit(std::strerror(errno))));
        m_file.close();  // reopened at the next record
        return;
    }
    m_reported[OpenFailed] = m_reported[WriteFailed] = false;
}

// A new day, or a file removed behind our back, starts a new file. Whether
// the file is still there is looked at once a second, not at every record.
bool DailyLogFile::needsNewFile() {
    if (m_clock.now().date() != m_day) return true;
    const qint64 now = m_clock.elapsedMs();
    if (now - m_checkedMs < 1000) return false;
    m_checkedMs = now;
    return !QFileInfo::exists(m_file.fileName());
}

bool DailyLogFile::open() {
    const QString path = todaysFile();
    const QString folder = QFileInfo(path).absolutePath();
    const bool newFolder = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        failed(OpenFailed, QStringLiteral("Erro na gravação de log: não foi possível criar a pasta %1").arg(folder));
        return false;
    }
    if (newFolder) QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDate today = m_clock.now().date();
    if (today != m_day) removeOldFiles(folder, today);
    m_file.setFileName(path);
    // Unbuffered: each record goes to the system in one write, nothing waits in memory.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                     QFile::ReadOwner | QFile::WriteOwner)) {
        failed(OpenFailed, QStringLiteral("Erro na gravação de log: %1: %2").arg(path, m_file.errorString()));
        return false;
    }
    m_day = today;
    m_checkedMs = m_clock.elapsedMs();
    return true;
}

void DailyLogFile::removeOldFiles(const QString& folder, const QDate& today) const {
    if (m_retentionDays <= 0) return;
    const QDate oldestKept = today.addDays(-m_retentionDays);
    const QStringList pattern{m_prefix + QStringLiteral("*.txt")};
    for (const QFileInfo& file : QDir(folder).entryInfoList(pattern, QDir::Files))
        if (file.lastModified().date() < oldestKept) QFile::remove(file.absoluteFilePath());
}

void DailyLogFile::failed(Failure kind, const QString& message) {
    if (m_reported[kind]) return;
    m_reported[kind] = true;
    if (m_onFailure)
        m_onFailure(message);
    else
        qWarning("%s", qPrintable(message));
}

}  // namespace platform
