/*
 * Turns exchanges, raw frames and error texts into records and hands them to one daily log file,
 * which also supplies the time stamps. The date format is checked before the log is built, because
 * the file's name is derived from it.
 */
#include "transmitter/TLogTx.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "platform/LogRecords.h"

namespace tx {

platform::FormatosDeLog formatosDeLogTx(const platform::FormatosDeLog& doSistema) {
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // A trial date goes through the same removal of '/' as the file name. "dd/MM/yyyy" leaves
    // 15122026, which passes; a format with blanks or commas fails and is replaced, while the time
    // format is kept.
    const QString data = QLocale().toString(QDate(2026, 12, 15), doSistema.dataCurta).remove(QLatin1Char('/'));
    if (nomeSimples.match(data).hasMatch()) return doSistema;
    return {QStringLiteral("dd/MM/yyyy"), doSistema.horaLonga};
}

TLogTx::TLogTx(const QString& pastaDoPrograma, const platform::Clock& clock, const platform::FormatosDeLog& formatos)
    : m_arquivo(pastaDoPrograma, QStringLiteral("LOGSTX"), QStringLiteral("RelatorioTX"), formatos, clock) {}

void TLogTx::registraLog(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                         const QByteArray& resposta) {
    m_arquivo.write(platform::exchangeRecord(id, tipo, conta, msgEnviada, resposta));
}

void TLogTx::registraLogBruto(const QByteArray& recebido) {
    if (recebido.isEmpty()) return;
    m_arquivo.write(platform::rawReceivedRecord(m_arquivo.timeStamp(), recebido));
}

void TLogTx::registraLogEnviado(const QByteArray& enviado) { registraLogBruto(enviado); }

void TLogTx::registrarLogErro(const QString& MensagemErro) {
    m_arquivo.write(m_arquivo.timeStamp() + "\r\nMensagem: " + MensagemErro.toLatin1() + "\r\n \r\n");
}

}  // namespace tx
