#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Clock.h"
#include "platform/TPersistencia.h"

namespace tx {

// The formats of the transmitter's logs: the system's short date and long
// time. The day's file is named after the date without its '/'; when that
// would not make a plain file name (the C locale writes "15 Dec 2026"), the
// date is written day, month and year with '/' instead, as in the receiver's
// logs, so the file is RelatorioTX15122026.txt.
platform::FormatosDeLog formatosDeLogTx(
    const platform::FormatosDeLog& doSistema = platform::FormatosDeLog::doSistema());

// The transmitter's daily log in LOGSTX beside the program: the raw bytes of
// every event message written and of every acknowledgement of an event, and
// a message record for what the program could not do (a port or setting
// refused, a database error). Logging never stops the caller; a log that
// cannot be written is reported through the failure callback, once for each
// kind of failure until a record succeeds again.
class TLogTx {
public:
    using AoFalhar = platform::TPersistencia::AoFalhar;

    explicit TLogTx(const QString& pastaDoPrograma, const platform::Clock& clock = platform::Clock::system());

    void setAoFalhar(const AoFalhar& aoFalhar);

    void registraLogBrutoTX(const QByteArray& dados) { m_persistencia.registraLogBrutoTX(dados); }

    // Time stamp, "Mensagem: " and the text, and a line holding one blank.
    void registraMensagem(const QString& texto);

    QString arquivoDoDia() const { return m_persistencia.arquivoDoDia(platform::TPersistencia::Log::Transmissor); }

private:
    QByteArray carimbo() const;

    platform::FormatosDeLog m_formatos;
    const platform::Clock& m_clock;
    platform::TPersistencia m_persistencia;
    AoFalhar m_aoFalhar;
    bool m_falhaReportada = false;
};

}  // namespace tx
