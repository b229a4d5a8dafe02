#include "transmitter/TDataModuleLocal.h"

#include <algorithm>
#include <climits>

#include "data/ConexaoBD.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/EnvironmentVariables.h"
#include "platform/OpenSerialPort.h"
#include "platform/SerialPorts.h"
#include "transmitter/THeartBeat_serial.h"
#include "transmitter/TProtocoloDeComunicacao.h"

using namespace dados;

namespace tx {

namespace {

const QString kConexao = QStringLiteral("ServicoVeltracomTX2");
const QString kEventoEventos = QStringLiteral("EVENTOS");
const QString kEventoMonit = QStringLiteral("MONIT");

const QString kSemPortaSerial = QStringLiteral(
    "O software Veltra Com não encontrou nenhuma porta seria disponível. "
    "Verifique se existe porta serial disponível neste computador.");
const QString kPortaIndisponivel = QStringLiteral(
    "A porta serial configurada já esta sendo utilizada por outro software ou não esta disponível! "
    "Não será possível a comunicação com o software de monitoramento.");

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TOpcoesTx TOpcoesTx::doAmbiente() {
    TOpcoesTx opcoes;
    opcoes.atrasoEnvioMs = platform::env::kTxAtrasoEnvioMs.nonNegative(opcoes.atrasoEnvioMs);
    return opcoes;
}

TDataModuleLocal::TDataModuleLocal(const QString& pastaDoPrograma, const TOpcoesTx& opcoes, QObject* parent)
    : QObject(parent), m_opcoes(opcoes), m_log(pastaDoPrograma), m_alerta({kEventoEventos, kEventoMonit}) {
    connect(&m_alerta, &TAlertaEventosBanco::EventoDoBanco, this, &TDataModuleLocal::IBEventsEventAlert);
    m_log.setAoFalhar([this](const QString& mensagem) { emit aviso(mensagem); });
    m_tmrHeartBeat.setSingleShot(true);
    m_tmrHeartBeat.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire before the deadline
    connect(&m_tmrHeartBeat, &QTimer::timeout, this, &TDataModuleLocal::tmrHeartBeatTimer);
    m_tmrAtrasarEnviarEventos.setSingleShot(true);
    connect(&m_tmrAtrasarEnviarEventos, &QTimer::timeout, this, [this] { m_enviarEvento = true; });
    connect(&m_porta, &QSerialPort::readyRead, this, [this] { TrataRecepcao(m_porta.readAll()); });
    connect(&m_porta, &QSerialPort::errorOccurred, this, &TDataModuleLocal::erroDaPorta);
}

TDataModuleLocal::~TDataModuleLocal() {
    m_porta.close();
    fechaBanco();
    TConfigArquivoIniDAO::FreeInstance();
}

void TDataModuleLocal::DataModuleCreate() {
    m_acesso.setAoPerderConexao([this](const QString& erro) { perdeuBanco(erro); });
    connect(&m_reconexaoBanco, &platform::TReconexao::voltou, this, [this] {
        registra(QStringLiteral("Conexão com o banco de dados restabelecida."));
        bancoAberto();
    });
    connect(&m_reconexaoPorta, &platform::TReconexao::voltou, this, [this] {
        registra(QStringLiteral("Porta serial %1 aberta novamente.").arg(m_porta.portName()));
        EnviaEvento();
    });
    m_tmrAtrasarEnviarEventos.start(int(std::min<qint64>(m_opcoes.atrasoEnvioMs, INT_MAX)));
    if (abreBanco())
        bancoAberto();
    else
        perdeuBanco(m_erroDoBanco);
}

void TDataModuleLocal::fechaBanco() {
    m_alerta.Cancela();  // while the connection is still open (see TAlertaEventosBanco)
    if (!m_banco.isValid()) return;
    m_acesso.setComponenteDataBase(QSqlDatabase());
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConexao);
}

// Opens the database named by config.ini (again) and subscribes to its
// events; false, with the reason kept, when it cannot be opened.
bool TDataModuleLocal::abreBanco() {
    fechaBanco();
    try {
        const TConfigArquivoIniDAO& ini = TConfigArquivoIniDAO::getInstance();
        const TConfigArquivoIni config = ini.LerArquivoINI();
        m_log.setDiasDeRetencao(config.DiasLogs);
        for (const QString& invalido : ini.AvisosDeLeitura()) registra(invalido);
        m_banco = AbreBancoCompartilhado(config, ini.LerCredenciais(), kConexao);
    } catch (const std::exception& e) {
        m_erroDoBanco = texto(e);
        return false;
    }
    m_acesso.setComponenteDataBase(m_banco);
    if (!m_alerta.Registra(m_banco))
        registra(QStringLiteral("Não foi possível registrar os eventos do banco de dados."));
    return true;
}

// Reported once until the connection is back. Meanwhile no event goes out
// (its mark could not be written) and no heartbeat either, so the monitoring
// software sees the link fail rather than a link that carries nothing.
void TDataModuleLocal::perdeuBanco(const QString& erro) {
    if (m_reconexaoBanco.Perdida())
        registra(
            QStringLiteral("Sem conexão com o banco de dados (%1); nova tentativa a cada poucos segundos.").arg(erro));
}

// The database is there (at start, or again): the mark an acknowledgement
// left pending goes first, then the settings are read afresh and the port
// opened, and sending goes on where it stopped at the next answer.
void TDataModuleLocal::bancoAberto() {
    gravaMarcaPendente();
    QString falhaComunicacao;
    try {
        falhaComunicacao = m_bancoTx.LeFalhaComunicacao();
    } catch (const std::exception& e) {
        registra(QStringLiteral("Erro ao ler STATUS: %1").arg(texto(e)));
    }
    if (!m_comunicacaoSerial)
        m_comunicacaoSerial = std::make_unique<TComunicacaoSerial>(
            m_clock, falhaComunicacao, [this](const QString& valor) { return gravaFalhaComunicacao(valor); });
    ConfiguraSerial();  // the next answer from the monitoring software asks for the next event
}

bool TDataModuleLocal::gravaMarcaPendente() {
    if (!m_marcaPendente) return true;
    try {
        m_bancoTx.MarcaEventoEnviado(*m_marcaPendente);
    } catch (const std::exception& e) {
        if (!m_reconexaoBanco.EmFalta())
            registra(QStringLiteral("Erro ao marcar o evento %1 como enviado: %2").arg(*m_marcaPendente).arg(texto(e)));
        return false;
    }
    m_marcaPendente.reset();
    return true;
}

void TDataModuleLocal::ConfiguraSerial() {
    TLinhaMonitoramento linha;
    try {
        linha = m_bancoTx.LeConfigMonitoramento();
    } catch (const std::exception& e) {
        registra(QStringLiteral("Erro ao ler a configuração do monitoramento: %1").arg(texto(e)));
        return;
    }
    fechaPorta();
    m_comunicacaoSerial->configura(TSoftwareCliente::carrega(linha));
    armaTmrLinha();
    const TResultadoConfigSerial resultado = configuracaoSerial(linha);
    m_configPorta = resultado.config;
    if (resultado.config) {
        const QString erro = abrePorta(*resultado.config);
        if (!erro.isEmpty()) perdeuPorta(erro);
    } else if (!resultado.recusa.isEmpty()) {
        registra(resultado.recusa);
    }
}

// Opens the port of these settings; the reason when it cannot.
QString TDataModuleLocal::abrePorta(const TConfigSerial& config) {
    const platform::MapaDePortas mapa = TConfigArquivoIniDAO::getInstance().LerArquivoINI().PortasSeriais;
    QString nome = platform::nomeCom(config.porta);
    if (config.portaAutomatica) {
        const std::optional<QString> escolhida = platform::escolhaAutomatica(mapa);
        if (!escolhida) return kSemPortaSerial;
        nome = *escolhida;
    }
    const platform::PortaSerial porta = platform::dispositivoDaPorta(nome, mapa);
    if (!porta.ok()) return QStringLiteral("%1 (%2)").arg(kPortaIndisponivel, porta.erro);
    m_porta.setPortName(porta.dispositivo);
    if (!aplicaConfigSerial(m_porta, config) || !platform::openSerialPort(m_porta)) {
        const QString erro = m_porta.errorString();
        m_porta.close();
        return QStringLiteral("%1 (%2, %3: %4)").arg(kPortaIndisponivel, nome, porta.dispositivo, erro);
    }
    // No hardware handshake lines; a line without them (a pseudo-terminal) is fine as it is.
    m_porta.setDataTerminalReady(false);
    m_porta.setRequestToSend(false);
    m_porta.clearError();
    return {};
}

// One attempt of the port's timer: the settings it was last opened with.
bool TDataModuleLocal::reabrePorta() {
    if (m_porta.isOpen()) return true;
    return m_configPorta && abrePorta(*m_configPorta).isEmpty();
}

void TDataModuleLocal::perdeuPorta(const QString& erro) {
    if (m_reconexaoPorta.Perdida()) registra(erro);
}

void TDataModuleLocal::fechaPorta() {
    m_porta.close();
    if (m_comunicacaoSerial) m_comunicacaoSerial->portaFechada();
}

void TDataModuleLocal::erroDaPorta(QSerialPort::SerialPortError erro) {
    // The device went away (an adapter pulled out, the other end of a
    // pseudo-terminal closed): Qt reports it as a read, write or resource
    // error, the read error again at every turn of the event loop while the
    // port stays open. Close it at once and open it again as soon as it is back.
    const bool falhou =
        erro == QSerialPort::ReadError || erro == QSerialPort::WriteError || erro == QSerialPort::ResourceError;
    if (falhou && m_porta.isOpen()) falhaDaPorta();
}

void TDataModuleLocal::falhaDaPorta() {
    const QString motivo =
        QStringLiteral("%1 (%2: %3)").arg(kPortaIndisponivel, m_porta.portName(), m_porta.errorString());
    fechaPorta();
    perdeuPorta(motivo);
}

void TDataModuleLocal::EnviaEvento() {
    if (!m_comunicacaoSerial) return;
    m_comunicacaoSerial->pedeEnvio();  // at once on a free line, otherwise as soon as it is free
    usaLinha();
}

// Starts what waits for a free line, if the line is free: a heartbeat that
// fell due, or the next pending event.
void TDataModuleLocal::usaLinha() {
    for (TVez vez; (vez = m_comunicacaoSerial->tomaVez()) != TVez::Nada;) {
        if (vez == TVez::HeartBeat)
            Inicia_Processo_Envio_HeartBeat();
        else
            enviaProximoEvento();
    }
    armaTmrLinha();
}

void TDataModuleLocal::enviaProximoEvento() {
    m_enviandoEvento = false;
    if (!m_enviarEvento || m_reconexaoBanco.EmFalta() || !gravaMarcaPendente()) return;
    try {
        std::optional<qint64> anterior;
        while (const std::optional<qint64> id = m_bancoTx.ProximoEventoPendente()) {
            if (id == anterior) return;  // a refusal that was not stored; the next trigger tries again
            anterior = id;
            const std::optional<TEventoLido> lido = m_bancoTx.LeEvento(*id);
            if (!lido) continue;  // purged meanwhile
            if (!m_bancoTx.EventoPermitido(lido->codigo)) {
                m_bancoTx.DesabilitaEnvioEvento(*id);
                continue;
            }
            m_enviandoEvento = true;
            Inicia_Processo_Envio_Eventos(*id, lido->evento);
            return;
        }
    } catch (const std::exception& e) {
        registra(QStringLiteral("Erro ao ler o próximo evento a enviar: %1").arg(texto(e)));
    }
}

void TDataModuleLocal::Inicia_Processo_Envio_Eventos(qint64 id, const TEvento& evento) {
    const QByteArray quadro = TProtocoloDeComunicacao::Monta(evento, m_comunicacaoSerial->softCliente(), m_clock.now());
    if (m_comunicacaoSerial->iniciaEnvioEvento(m_porta.isOpen()) && escreve(quadro)) {
        m_comunicacaoSerial->eventoEscrito(id);
        m_log.registraLogEnviado(quadro);
    }
}

void TDataModuleLocal::Inicia_Processo_Envio_HeartBeat() {
    // Nothing goes out while the database is away, so the monitoring
    // software sees the link fail rather than a link that carries nothing.
    const bool linhaUtil = m_porta.isOpen() && !m_reconexaoBanco.EmFalta();
    if (m_comunicacaoSerial->iniciaEnvioHeartBeat(linhaUtil) &&
        escreve(THeartBeat_serial::Monta(m_comunicacaoSerial->softCliente())))
        m_comunicacaoSerial->heartBeatEscrito();
}

// True when the whole frame was handed to the port; a port that refuses it
// has failed and is closed and reopened.
bool TDataModuleLocal::escreve(const QByteArray& quadro) {
    if (m_porta.write(quadro) == quadro.size()) return true;
    falhaDaPorta();
    return false;
}

void TDataModuleLocal::TrataRecepcao(const QByteArray& recebido) {
    if (!m_comunicacaoSerial) return;
    const TRecepcao recepcao = m_comunicacaoSerial->trataRecepcao(recebido);
    if (recepcao.descartada)
        m_log.registrarLogErro(
            QStringLiteral("Resposta fora do prazo descartada: %1").arg(QString::fromLatin1(recebido.toHex(' '))));
    if (recepcao.ficouAtrasado)
        registra(QStringLiteral("O software de monitoramento respondeu fora do prazo: eventos retidos até que %1 "
                                "heartbeats seguidos sejam respondidos no prazo.")
                     .arg(TComunicacaoSerial::kHeartBeatsNoPrazo));
    if (recepcao.voltouAoPrazo)
        registra(QStringLiteral("O software de monitoramento voltou a responder no prazo: envio de eventos retomado."));
    if (recepcao.marcarEnviado) {
        // Delivered: marked now or, when the mark cannot be written, before
        // anything else goes out, so it is never sent again.
        m_marcaPendente = recepcao.marcarEnviado;
        gravaMarcaPendente();
        m_log.registraLogBruto(recebido);
    }
    if (recepcao.enviarProximo) m_comunicacaoSerial->pedeEnvio();
    usaLinha();
}

void TDataModuleLocal::tmrHeartBeatTimer() {
    m_comunicacaoSerial->atualiza();
    usaLinha();
}

void TDataModuleLocal::armaTmrLinha() {
    const std::optional<qint64> falta = m_comunicacaoSerial->msAteProximoPrazo();
    if (falta)
        m_tmrHeartBeat.start(int(std::min<qint64>(*falta, INT_MAX)));
    else
        m_tmrHeartBeat.stop();
}

void TDataModuleLocal::IBEventsEventAlert(const QString& nome) {
    if (nome == kEventoEventos) {
        if (!m_enviandoEvento && !m_comunicacaoSerial->aguardandoReconhecimentoHeartBeat()) EnviaEvento();
    } else if (nome == kEventoMonit) {
        ConfiguraSerial();
    }
}

void TDataModuleLocal::PararEnvio() {
    // Also during the delay after start: the stop holds until LiberaEnvio or a restart.
    m_tmrAtrasarEnviarEventos.stop();
    m_enviarEvento = false;
}

void TDataModuleLocal::LiberaEnvio() {
    m_enviarEvento = true;
    EnviaEvento();
}

bool TDataModuleLocal::gravaFalhaComunicacao(const QString& valor) {
    if (m_reconexaoBanco.EmFalta()) return false;  // written once the database is back
    try {
        m_bancoTx.AtualizaFalhaComunicacao(valor);
        return true;
    } catch (const std::exception& e) {
        registra(QStringLiteral("Erro ao gravar a falha de comunicação: %1").arg(texto(e)));
        return false;
    }
}

void TDataModuleLocal::registra(const QString& texto) {
    qWarning("%s", qPrintable(texto));
    m_log.registrarLogErro(texto);
    emit aviso(texto);
}

}  // namespace tx
