/*
 * Turns exchanges, raw messages and errors into records and hands each one to the same daily file.
 */
#include "platform/TPersistencia.h"

#include "platform/LogRecords.h"

namespace platform {

TPersistencia::TPersistencia(const QString& pastaDoPrograma, FormatosDeLog formatos, const Clock& clock)
    : m_arquivo(pastaDoPrograma, QStringLiteral("LOGS"), QStringLiteral("Relatorio"), std::move(formatos), clock) {}

void TPersistencia::registraLog(const QString& id, const QString& tipo, const QString& conta,
                                const QByteArray& msgEnviada, const QByteArray& resposta) {
    // Unlike the other records, this one is given no time stamp from the file, and it is written
    // even when both messages are empty.
    m_arquivo.write(exchangeRecord(id, tipo, conta, msgEnviada, resposta));
}

void TPersistencia::registraLogBruto(const QByteArray& recebido) {
    // An empty message leaves no record at all, not even a time stamp.
    if (recebido.isEmpty()) return;
    m_arquivo.write(rawReceivedRecord(m_arquivo.timeStamp(), recebido));
}

void TPersistencia::registraLogEnviado(const QByteArray& recebido) {
    if (recebido.isEmpty()) return;
    m_arquivo.write(rawSentRecord(m_arquivo.timeStamp(), recebido));
}

void TPersistencia::registrarLogErro(const QString& MensagemErro) {
    m_arquivo.write(errorRecord(m_arquivo.timeStamp(), MensagemErro));
}

}  // namespace platform
