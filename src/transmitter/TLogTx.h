#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Clock.h"
#include "platform/DailyLogFile.h"
#include "platform/ILogSink.h"

namespace tx {

// The formats of the transmitter's logs: the system's short date and the
// time as hh:mm:ss. The day's file is named after the date without its '/'; when that
// would not make a plain file name (the C locale writes "15 Dec 2026"), the
// date is written day, month and year with '/' instead, as in the receiver's
// logs, so the file is RelatorioTX15122026.txt.
platform::FormatosDeLog formatosDeLogTx(
    const platform::FormatosDeLog& doSistema = platform::FormatosDeLog::doSistema());

// The transmitter's daily log in LOGSTX beside the program, files
// RelatorioTX<date>.txt: the raw bytes of every event message written and of
// every acknowledgement of an event, both as a received record, and a message
// record for what the program could not do (a port or setting refused, a
// database error). Logging never stops the caller; a log that cannot be
// written is reported through the failure callback, once for each kind of
// failure until a record succeeds again.
class TLogTx final : public platform::ILogSink {
public:
    using AoFalhar = platform::DailyLogFile::OnFailure;

    explicit TLogTx(const QString& pastaDoPrograma, const platform::Clock& clock = platform::Clock::system(),
                    const platform::FormatosDeLog& formatos = formatosDeLogTx());

    void setAoFalhar(AoFalhar aoFalhar) { m_arquivo.setOnFailure(std::move(aoFalhar)); }
    // Files last written more than this many days ago are removed (0 keeps all).
    void setDiasDeRetencao(int dias) { m_arquivo.setRetentionDays(dias); }

    void registraLog(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                     const QByteArray& resposta) override;
    void registraLogBruto(const QByteArray& recebido) override;
    // Written as a received record, as the transmitter always logged its frames.
    void registraLogEnviado(const QByteArray& enviado) override;
    // Time stamp, "Mensagem: " and the text, and a line holding one blank.
    void registrarLogErro(const QString& MensagemErro) override;

    QString arquivoDoDia() const { return m_arquivo.todaysFile(); }

private:
    platform::DailyLogFile m_arquivo;
};

}  // namespace tx
