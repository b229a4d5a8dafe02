#include "platform/TPersistencia.h"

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

constexpr char kFimDeLinha[] = "\r\n";

enum TipoDeFalha { FalhaAoAbrir = 0, FalhaAoGravar = 1 };

QByteArray linhas(std::initializer_list<QByteArray> partes) {
    QByteArray texto;
    for (const QByteArray& linha : partes) texto += linha + kFimDeLinha;
    return texto;
}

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

struct TPersistencia::Arquivo {
    QFile arq;
    QDate dia;                  // the day of the open file
    qint64 verificadoMs = 0;    // when the open file was last seen to exist
    bool falhaReportada[2] = {false, false};
};

TPersistencia::TPersistencia(const QString& pastaDoPrograma, FormatosDeLog formatos, const Clock& clock)
    : m_pasta(pastaDoPrograma),
      m_formatos(std::move(formatos)),
      m_clock(clock),
      m_receptor(std::make_unique<Arquivo>()),
      m_transmissor(std::make_unique<Arquivo>()) {}

TPersistencia::~TPersistencia() = default;

QString TPersistencia::arquivoDoDia(Log log) const {
    QString data = QLocale().toString(m_clock.now().date(), m_formatos.dataCurta);
    data.remove(QLatin1Char('/'));
    const QString nome = log == Log::Receptor ? QStringLiteral("LOGS/Relatorio") : QStringLiteral("LOGSTX/RelatorioTX");
    return QDir(m_pasta).filePath(nome + data + QStringLiteral(".txt"));
}

QByteArray TPersistencia::linhaHex(const QByteArray& dados) {
    QByteArray linha = "Hex: ";
    for (const char byte : dados) linha += " [" + QByteArray(1, byte).toHex().toUpper() + ']';
    return linha;
}

// Date, a blank and the time; the time is left out at exactly midnight.
QByteArray TPersistencia::carimbo() const {
    const QDateTime agora = m_clock.now();
    const QLocale locale;
    QString texto = locale.toString(agora.date(), m_formatos.dataCurta);
    if (agora.time() != QTime(0, 0)) texto += QLatin1Char(' ') + locale.toString(agora.time(), m_formatos.horaLonga);
    return texto.toLatin1();
}

QByteArray TPersistencia::registroBruto(const QByteArray& titulo, const QByteArray& rotulo,
                                        const QByteArray& dados) const {
    return linhas({titulo, carimbo() + "     Quantidade: " + QByteArray::number(dados.size()), rotulo + dados,
                   linhaHex(dados), " "});
}

void TPersistencia::registraLog(const QString& id, const QString& tipo, const QString& conta,
                                const QByteArray& msgEnviada, const QByteArray& resposta) {
    grava(Log::Receptor,
          linhas({"Resumo de dados recebidos e enviados:",
                  "Id: " + id.toLatin1() + "    Tipo: " + tipo.toLatin1() + "    Conta: " + conta.toLatin1(),
                  "Request: " + msgEnviada, "Reply: " + resposta, " "}));
}

void TPersistencia::registraLogBruto(const QByteArray& recebido) {
    if (recebido.isEmpty()) return;
    grava(Log::Receptor, linhas({QByteArray(150, '-')}) + registroBruto("Dado bruto recebido:", "Dados: ", recebido));
}

void TPersistencia::registraLogEnviado(const QByteArray& recebido) {
    if (recebido.isEmpty()) return;
    grava(Log::Receptor, registroBruto("Dado bruto enviado:", "Enviado: ", recebido));
}

void TPersistencia::registraLogBrutoTX(const QByteArray& recebido) {
    if (recebido.isEmpty()) return;
    grava(Log::Transmissor,
          linhas({QByteArray(150, '-')}) + registroBruto("Dado bruto recebido:", "Dados: ", recebido));
}

void TPersistencia::registrarLogErro(const QString& MensagemErro) {
    grava(Log::Receptor, linhas({carimbo(), "Log exception: ", "Mensagem: " + MensagemErro.toLatin1(), " "}));
}

void TPersistencia::grava(Log log, const QByteArray& registro) {
    Arquivo& arquivo = log == Log::Receptor ? *m_receptor : *m_transmissor;
    if (arquivo.arq.isOpen() && trocaDeArquivo(arquivo)) arquivo.arq.close();
    if (!arquivo.arq.isOpen() && !abre(arquivo, arquivoDoDia(log))) return;
    // Straight to the system, appended in one write: the file object's own
    // position keeping would cost a seek for every record.
    if (::write(arquivo.arq.handle(), registro.constData(), registro.size()) != registro.size()) {
        falhou(arquivo, FalhaAoGravar,
               QStringLiteral("Erro na gravação de log: %1: %2")
                   .arg(arquivo.arq.fileName(), QString::fromLocal8Bit(std::strerror(errno))));
        arquivo.arq.close();  // reopened at the next record
        return;
    }
    arquivo.falhaReportada[FalhaAoAbrir] = arquivo.falhaReportada[FalhaAoGravar] = false;
}

// A new day, or a file removed behind our back, starts a new file. Whether
// the file is still there is looked at once a second, not at every record.
bool TPersistencia::trocaDeArquivo(Arquivo& arquivo) const {
    if (m_clock.now().date() != arquivo.dia) return true;
    const qint64 agora = m_clock.elapsedMs();
    if (agora - arquivo.verificadoMs < 1000) return false;
    arquivo.verificadoMs = agora;
    return !QFileInfo::exists(arquivo.arq.fileName());
}

bool TPersistencia::abre(Arquivo& arquivo, const QString& caminho) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta)) {
        falhou(arquivo, FalhaAoAbrir,
               QStringLiteral("Erro na gravação de log: não foi possível criar a pasta %1").arg(pasta));
        return false;
    }
    arquivo.arq.setFileName(caminho);
    // Unbuffered: each record goes to the system in one write, nothing waits in memory.
    if (!arquivo.arq.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        falhou(arquivo, FalhaAoAbrir,
               QStringLiteral("Erro na gravação de log: %1: %2").arg(caminho, arquivo.arq.errorString()));
        return false;
    }
    arquivo.dia = m_clock.now().date();
    arquivo.verificadoMs = m_clock.elapsedMs();
    return true;
}

void TPersistencia::falhou(Arquivo& arquivo, int tipo, const QString& mensagem) {
    if (arquivo.falhaReportada[tipo]) return;
    arquivo.falhaReportada[tipo] = true;
    if (m_aoFalhar)
        m_aoFalhar(mensagem);
    else
        qWarning("%s", qPrintable(mensagem));
}

}  // namespace platform
