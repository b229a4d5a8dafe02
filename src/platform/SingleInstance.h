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
// file in the user's runtime folder (see RuntimeFolder.h), where no other
// user can put one first; a lock left behind by a process that died is taken
// over. The bus prefix of the environment (tests) is part of the name.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockName);

    // The lock of a program that runs once for its folder (the receiver, the
    // transmitter): named after the program and its folder, with no bus
    // prefix, so that a second copy started on the same folder finds it
    // whatever its prefix.
    static SingleInstance forProgram(const QString& programFolder, const QString& programName);

    // True when this process now holds the lock (also when it already did);
    // false also when there is no runtime folder (the reason on stderr).
    bool tryLock();
    bool isLocked() const { return m_lock.isLocked(); }
    QString lockFilePath() const { return m_path; }

    static QString lockFilePathFor(const QString& lockName);

private:
    struct Path {
        QString value;
    };
    explicit SingleInstance(Path path);

    QString m_path;
    QLockFile m_lock;
};

}  // namespace platform
