#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

#include "platform/Clock.h"

namespace platform {

// Date and time formats of the log names and time stamps (QDateTime format
// strings).
struct FormatosDeLog {
    QString dataCurta;  // short date
    QString horaLonga;  // long time

    // The system's short date and long time (the transmitter).
    static FormatosDeLog doSistema();
    // Day first with '/' and a four-digit year, whatever the system says; the
    // system's long time (the receiver).
    static FormatosDeLog brasileiros();
};

// The daily text logs of the receiver (folder LOGS) and of the transmitter
// (folder LOGSTX) beside the program. Records are 8-bit text with CR LF line
// ends; bytes received or sent are written unchanged.
//
// Logging never stops the caller: a log that cannot be opened or written is
// reported through the failure callback, once for each kind of failure until a
// record succeeds again, and the call returns normally. The day's file stays
// open between records and every record is flushed.
class TPersistencia {
public:
    using AoFalhar = std::function<void(const QString& mensagem)>;

    // pastaDoPrograma: the folder the program runs from (the logs go beside it).
    explicit TPersistencia(const QString& pastaDoPrograma, FormatosDeLog formatos = FormatosDeLog::brasileiros(),
                           const Clock& clock = Clock::system());
    ~TPersistencia();

    void setAoFalhar(AoFalhar aoFalhar) { m_aoFalhar = std::move(aoFalhar); }

    // Exchange summary (LOGS).
    void registraLog(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                     const QByteArray& resposta);
    // Raw bytes received (LOGS); nothing is written for no bytes.
    void registraLogBruto(const QByteArray& recebido);
    // Raw bytes sent (LOGS); nothing is written for no bytes.
    void registraLogEnviado(const QByteArray& recebido);
    // Raw bytes of the transmitter, sent or received (LOGSTX); nothing for no bytes.
    void registraLogBrutoTX(const QByteArray& recebido);
    // Error (LOGS).
    void registrarLogErro(const QString& MensagemErro);

    // The file a record of that log would go to now.
    enum class Log { Receptor, Transmissor };
    QString arquivoDoDia(Log log) const;

    // "Hex:  [24] [31]" for the bytes "$1".
    static QByteArray linhaHex(const QByteArray& dados);

private:
    struct Arquivo;
    QByteArray carimbo() const;
    QByteArray registroBruto(const QByteArray& titulo, const QByteArray& rotulo, const QByteArray& dados) const;
    void grava(Log log, const QByteArray& registro);
    bool trocaDeArquivo(Arquivo& arquivo) const;
    bool abre(Arquivo& arquivo, const QString& caminho);
    void falhou(Arquivo& arquivo, int tipo, const QString& mensagem);

    QString m_pasta;
    FormatosDeLog m_formatos;
    const Clock& m_clock;
    AoFalhar m_aoFalhar;
    std::unique_ptr<Arquivo> m_receptor;
    std::unique_ptr<Arquivo> m_transmissor;
};

}  // namespace platform
