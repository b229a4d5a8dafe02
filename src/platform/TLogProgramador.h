#pragma once

#include <QString>

#include "platform/DailyLogFile.h"

namespace platform {

// A programmer's daily log, LOGS/<program><date>.txt beside the program: what
// went wrong at start and at shut-down. Each line also goes to standard
// error, after the program's name.
class TLogProgramador {
public:
    TLogProgramador(const QString& pastaPrograma, QString programa, const Clock& relogio = Clock::system());

    void Registra(const QString& linha);
    // Into the file only (Qt's own warnings, kept off the terminal).
    void RegistraSoNoArquivo(const QString& linha);

private:
    QString m_programa;
    DailyLogFile m_arquivo;
};

}  // namespace platform
