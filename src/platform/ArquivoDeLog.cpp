#include "platform/ArquivoDeLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// The system's long time, as a clock would show it: without the time zone
// that Qt's long formats carry.
QString horaLongaDoSistema() {
    static const QRegularExpression fuso(QStringLiteral("\\s*(?<![A-Za-z'])t(?![A-Za-z'])\\s*"));
    return QLocale::system().timeFormat(QLocale::LongFormat).remove(fuso).trimmed();
}

}  // namespace

FormatosDeLog FormatosDeLog::doSistema() {
    return {QLocale::system().dateFormat(QLocale::ShortFormat), horaLongaDoSistema()};
}

FormatosDeLog FormatosDeLog::brasileiros() { return {QStringLiteral("dd/MM/yyyy"), horaLongaDoSistema()}; }

ArquivoDeLog::ArquivoDeLog(QString pastaDoPrograma, QString pasta, QString prefixo, FormatosDeLog formatos,
                           const Clock& clock)
    : m_pastaDoPrograma(std::move(pastaDoPrograma)),
      m_pasta(std::move(pasta)),
      m_prefixo(std::move(prefixo)),
      m_formatos(std::move(formatos)),
      m_clock(clock) {}

QString ArquivoDeLog::arquivoDoDia() const {
    QString data = QLocale().toString(m_clock.now().date(), m_formatos.dataCurta);
    data.remove(QLatin1Char('/'));
    return QDir(m_pastaDoPrograma).filePath(m_pasta + QLatin1Char('/') + m_prefixo + data + QStringLiteral(".txt"));
}

QByteArray ArquivoDeLog::carimbo() const {
    const QDateTime agora = m_clock.now();
    const QLocale locale;
    QString texto = locale.toString(agora.date(), m_formatos.dataCurta);
    if (agora.time() != QTime(0, 0)) texto += QLatin1Char(' ') + locale.toString(agora.time(), m_formatos.horaLonga);
    return texto.toLatin1();
}

void ArquivoDeLog::grava(const QByteArray& registro) {
    if (m_arq.isOpen() && trocaDeArquivo()) m_arq.close();
    if (!m_arq.isOpen() && !abre()) return;
    // Straight to the system, appended in one write: the file object's own
    // position keeping would cost a seek for every record.
    if (::write(m_arq.handle(), registro.constData(), registro.size()) != registro.size()) {
        falhou(FalhaAoGravar, QStringLiteral("Erro na gravação de log: %1: %2")
                                  .arg(m_arq.fileName(), QString::fromLocal8Bit(std::strerror(errno))));
        m_arq.close();  // reopened at the next record
        return;
    }
    m_falhaReportada[FalhaAoAbrir] = m_falhaReportada[FalhaAoGravar] = false;
}

// A new day, or a file removed behind our back, starts a new file. Whether
// the file is still there is looked at once a second, not at every record.
bool ArquivoDeLog::trocaDeArquivo() {
    if (m_clock.now().date() != m_dia) return true;
    const qint64 agora = m_clock.elapsedMs();
    if (agora - m_verificadoMs < 1000) return false;
    m_verificadoMs = agora;
    return !QFileInfo::exists(m_arq.fileName());
}

bool ArquivoDeLog::abre() {
    const QString caminho = arquivoDoDia();
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta)) {
        falhou(FalhaAoAbrir, QStringLiteral("Erro na gravação de log: não foi possível criar a pasta %1").arg(pasta));
        return false;
    }
    m_arq.setFileName(caminho);
    // Unbuffered: each record goes to the system in one write, nothing waits in memory.
    if (!m_arq.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        falhou(FalhaAoAbrir, QStringLiteral("Erro na gravação de log: %1: %2").arg(caminho, m_arq.errorString()));
        return false;
    }
    m_dia = m_clock.now().date();
    m_verificadoMs = m_clock.elapsedMs();
    return true;
}

void ArquivoDeLog::falhou(TipoDeFalha tipo, const QString& mensagem) {
    if (m_falhaReportada[tipo]) return;
    m_falhaReportada[tipo] = true;
    if (m_aoFalhar)
        m_aoFalhar(mensagem);
    else
        qWarning("%s", qPrintable(mensagem));
}

}  // namespace platform
