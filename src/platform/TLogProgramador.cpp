/*
 * Writes each line to a daily file as time stamp, space, UTF-8 text and CRLF.
 */
#include "platform/TLogProgramador.h"

#include <cstdio>

namespace platform {

// m_arquivo is built from m_programa, since the parameter has been moved from by then; m_programa
// must stay declared first.
TLogProgramador::TLogProgramador(const QString& pastaPrograma, QString programa, const Clock& relogio)
    : m_programa(std::move(programa)),
      m_arquivo(pastaPrograma, "LOGS", m_programa, FormatosDeLog::brasileiros(), relogio) {}

void TLogProgramador::Registra(const QString& linha) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(m_programa), qPrintable(linha));
    std::fflush(stderr);
    RegistraSoNoArquivo(linha);
}

void TLogProgramador::RegistraSoNoArquivo(const QString& linha) {
    m_arquivo.write(m_arquivo.timeStamp() + ' ' + linha.toUtf8() + "\r\n");
}

}  // namespace platform
