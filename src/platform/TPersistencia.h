#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Clock.h"
#include "platform/DailyLogFile.h"
#include "platform/ILogSink.h"
#include "platform/LogRecords.h"

namespace platform {

// The daily text log in the folder LOGS beside the program, files
// Relatorio<date>.txt (the records are in LogRecords.h).
//
// Logging never stops the caller: a log that cannot be opened or written is
// reported through the failure callback, once for each kind of failure until a
// record succeeds again, and the call returns normally.
class TPersistencia final : public ILogSink {
public:
    using AoFalhar = DailyLogFile::OnFailure;

    // pastaDoPrograma: the folder the program runs from (the logs go beside it).
    explicit TPersistencia(const QString& pastaDoPrograma, FormatosDeLog formatos = FormatosDeLog::brasileiros(),
                           const Clock& clock = Clock::system());

    void setAoFalhar(AoFalhar aoFalhar) { m_arquivo.setOnFailure(std::move(aoFalhar)); }
    // Files last written more than this many days ago are removed (0 keeps all).
    void setDiasDeRetencao(int dias) { m_arquivo.setRetentionDays(dias); }

    void registraLog(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                     const QByteArray& resposta) override;
    void registraLogBruto(const QByteArray& recebido) override;
    void registraLogEnviado(const QByteArray& recebido) override;
    void registrarLogErro(const QString& MensagemErro) override;

    // The file a record would go to now.
    QString arquivoDoDia() const { return m_arquivo.todaysFile(); }

    // "Hex:  [24] [31]" for the bytes "$1" (the line of the raw records).
    static QByteArray linhaHex(const QByteArray& dados) { return hexLine(dados); }

private:
    DailyLogFile m_arquivo;
};

}  // namespace platform
