#include "transmitter/TLogTx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace tx {

platform::FormatosDeLog formatosDeLogTx(const platform::FormatosDeLog& doSistema) {
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9._-]+$"));
    const QString data = QLocale().toString(QDate(2026, 12, 15), doSistema.dataCurta).remove(QLatin1Char('/'));
    if (nomeSimples.match(data).hasMatch())
        return doSistema;
    return {QStringLiteral("dd/MM/yyyy"), doSistema.horaLonga};
}

TLogTx::TLogTx(const QString& pastaDoPrograma, const platform::Clock& clock)
    : m_formatos(formatosDeLogTx()), m_clock(clock), m_persistencia(pastaDoPrograma, m_formatos, clock) {}

void TLogTx::setAoFalhar(const AoFalhar& aoFalhar) {
    m_aoFalhar = aoFalhar;
    m_persistencia.setAoFalhar(aoFalhar);
}

// Date, a blank and the time; the time is left out at exactly midnight.
QByteArray TLogTx::carimbo() const {
    const QDateTime agora = m_clock.now();
    const QLocale locale;
    QString texto = locale.toString(agora.date(), m_formatos.dataCurta);
    if (agora.time() != QTime(0, 0))
        texto += QLatin1Char(' ') + locale.toString(agora.time(), m_formatos.horaLonga);
    return texto.toLatin1();
}

void TLogTx::registraMensagem(const QString& texto) {
    const QString caminho = arquivoDoDia();
    const QByteArray registro = carimbo() + "\r\nMensagem: " + texto.toLatin1() + "\r\n \r\n";
    QFile arq(caminho);
    const bool ok = QDir().mkpath(QFileInfo(caminho).absolutePath()) &&
                    arq.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) &&
                    arq.write(registro) == registro.size();
    if (ok) {
        m_falhaReportada = false;
        return;
    }
    if (m_falhaReportada)
        return;
    m_falhaReportada = true;
    const QString erro = QStringLiteral("Erro na gravação de log: %1: %2").arg(caminho, arq.errorString());
    if (m_aoFalhar)
        m_aoFalhar(erro);
    else
        qWarning("%s", qPrintable(erro));
}

}  // namespace tx
