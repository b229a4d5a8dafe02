#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <functional>

#include "platform/Clock.h"

namespace platform {

// Date and time formats of the log names and time stamps (QDateTime format
// strings).
struct FormatosDeLog {
    QString dataCurta;  // short date
    QString horaLonga;  // the time

    // The system's short date; the time as hh:mm:ss.
    static FormatosDeLog doSistema();
    // Day first with '/' and a four-digit year, whatever the system says; the
    // time as hh:mm:ss.
    static FormatosDeLog brasileiros();
};

// A daily text log beside the program: <folder>/<prefix><date>.txt, the date in
// the short date format without its '/'. Records are written as given, each in
// one write; the folder is made when missing, an existing file appended to.
//
// A log that cannot be opened or written is reported through the failure
// callback, once for each kind of failure until a record succeeds again, and
// the caller goes on. The day's file stays open between records. Files and a
// new folder are made for their owner alone.
//
// Logs are kept for a number of days: when a day's file is opened (at start
// and at the day's change), the log's files last written more than that many
// days before today are removed. 0 keeps every file.
class DailyLogFile {
public:
    using OnFailure = std::function<void(const QString& message)>;

    // programFolder: the folder the program runs from; folder and prefix name
    // the log in it ("LOGS", "Relatorio").
    DailyLogFile(QString programFolder, QString folder, QString prefix, FormatosDeLog formats, const Clock& clock);

    void setOnFailure(OnFailure onFailure) { m_onFailure = std::move(onFailure); }
    void setRetentionDays(int days) { m_retentionDays = days; }

    void write(const QByteArray& record);

    // The file a record would go to now.
    QString todaysFile() const;
    // Date, a blank and the time; the time is left out at exactly midnight.
    QByteArray timeStamp() const;

private:
    enum Failure { OpenFailed = 0, WriteFailed = 1 };

    bool needsNewFile();
    bool open();
    void removeOldFiles(const QString& folder, const QDate& today) const;
    void failed(Failure kind, const QString& message);

    QString m_programFolder;
    QString m_folder;
    QString m_prefix;
    FormatosDeLog m_formats;
    const Clock& m_clock;
    OnFailure m_onFailure;
    int m_retentionDays = 0;
    QFile m_file;
    QDate m_day;             // the day of the open file
    qint64 m_checkedMs = 0;  // when the open file was last seen to exist
    bool m_reported[2] = {false, false};
};

}  // namespace platform
