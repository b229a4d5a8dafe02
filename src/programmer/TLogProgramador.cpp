/*
 * Writes each line to the daily file with a time stamp, and through Registra to standard error
 * first.
 */
#include "programmer/TLogProgramador.h"

#include <cstdio>

namespace programador {

TLogProgramador::TLogProgramador(const QString& pastaPrograma, const platform::Clock& relogio)
    : m_arquivo(pastaPrograma, "LOGS", "ProgramadorZen20", platform::FormatosDeLog::brasileiros(), relogio) {}

void TLogProgramador::Registra(const QString& linha) {
    // qPrintable uses the local 8-bit encoding, while the file gets UTF-8.
    std::fprintf(stderr, "ProgramadorZen20: %s\n", qPrintable(linha));
    std::fflush(stderr);
    RegistraSoNoArquivo(linha);
}

void TLogProgramador::RegistraSoNoArquivo(const QString& linha) {
    m_arquivo.write(m_arquivo.timeStamp() + ' ' + linha.toUtf8() + "\r\n");
}

}  // namespace programador
