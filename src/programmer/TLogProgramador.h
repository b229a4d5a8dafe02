#pragma once

#include <QString>

#include "platform/DailyLogFile.h"

namespace programador {

// The panel programmer's daily log, LOGS/ProgramadorZen20<date>.txt beside the
// program: what went wrong at start and at shut-down. Each line also goes
// to standard error.
class TLogProgramador {
public:
    explicit TLogProgramador(const QString& pastaPrograma, const platform::Clock& relogio = platform::Clock::system());

    void Registra(const QString& linha);
    // Into the file only (Qt's own warnings, kept off the terminal).
    void RegistraSoNoArquivo(const QString& linha);

private:
    platform::DailyLogFile m_arquivo;
};

}  // namespace programador
