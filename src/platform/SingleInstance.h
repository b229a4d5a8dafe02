#pragma once

#include <QLockFile>
#include <QString>

namespace platform {

// The lock names the programs guard their single instance with.
inline const QString kLockConsole = QStringLiteral("Brovanta.OnlyOne");
// Shared by the two programmers: while either runs, the other does not start.
inline const QString kLockProgramadores = QStringLiteral("Veltracom.Programadores");

// A named lock held for as long as this object lives: the stand-in of a named
// mutex that tells a program whether another copy is running. The lock is a
// file in the temporary folder; a lock left behind by a process that died is
// taken over. The bus prefix of the environment (tests) is part of the name.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockName);

    // True when this process now holds the lock (also when it already did).
    bool tryLock();
    bool isLocked() const { return m_lock.isLocked(); }
    QString lockFilePath() const { return m_path; }

    static QString lockFilePathFor(const QString& lockName);

private:
    QString m_path;
    QLockFile m_lock;
};

}  // namespace platform
