#include "transmitter/TDataModuleLocal.h"

#include <QSqlDriver>
#include <algorithm>
#include <climits>

#include "data/ConexaoBD.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/EnvironmentVariables.h"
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
    : QObject(parent), m_opcoes(opcoes), m_log(pastaDoPrograma) {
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
    if (m_banco.isOpen()) {
        m_banco.driver()->unsubscribeFromNotification(kEventoEventos);
        m_banco.driver()->unsubscribeFromNotification(kEventoMonit);
    }
    m_acesso.setComponenteDataBase(QSqlDatabase());
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConexao);
    TConfigArquivoIniDAO::FreeInstance();
}

bool TDataModuleLocal::DataModuleCreate() {
    try {
        const TConfigArquivoIniDAO& ini = TConfigArquivoIniDAO::getInstance();
        const TConfigArquivoIni config = ini.LerArquivoINI();
        m_log.setDiasDeRetencao(config.DiasLogs);
        for (const QString& invalido : ini.NumerosInvalidos()) registra(invalido);
        m_banco = AbreBancoCompartilhado(config, ini.LerCredenciais(), kConexao);
    } catch (const std::exception& e) {
        registra(QStringLiteral("Não foi possível abrir o banco de dados: %1").arg(texto(e)));
        return false;
    }
    m_acesso.setComponenteDataBase(m_banco);

    QString falhaComunicacao;
    try {
        falhaComunicacao = m_bancoTx.LeFalhaComunicacao();
    } catch (const std::exception& e) {
        registra(QStringLiteral("Erro ao ler STATUS: %1").arg(texto(e)));
    }
    m_comunicacaoSerial = std::make_unique<TComunicacaoSerial>(
        m_clock, falhaComunicacao, [this](const QString& valor) { return gravaFalhaComunicacao(valor); });

    QSqlDriver* driver = m_banco.driver();
    connect(driver, &QSqlDriver::notification, this,
            [this](const QString& nome, QSqlDriver::NotificationSource, const QVariant&) { IBEventsEventAlert(nome); });
    for (const QString& nome : {kEventoEventos, kEventoMonit})
        if (!driver->subscribeToNotification(nome))
            registra(QStringLiteral("Não foi possível registrar o evento %1 do banco de dados: %2")
                         .arg(nome, driver->lastError().text()));

    ConfiguraSerial();
    m_tmrAtrasarEnviarEventos.start(int(std::min<qint64>(m_opcoes.atrasoEnvioMs, INT_MAX)));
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
    m_porta.close();
    m_comunicacaoSerial->configura(TSoftwareCliente::carrega(linha));
    armaHeartBeat();
    const TResultadoConfigSerial resultado = configuracaoSerial(linha);
    if (resultado.config)
        abrePorta(*resultado.config);
    else if (!resultado.recusa.isEmpty())
        registra(resultado.recusa);
}

void TDataModuleLocal::abrePorta(const TConfigSerial& config) {
    const platform::MapaDePortas mapa = TConfigArquivoIniDAO::getInstance().LerArquivoINI().PortasSeriais;
    QString nome = platform::nomeCom(config.porta);
    if (config.portaAutomatica) {
        const std::optional<QString> escolhida = platform::escolhaAutomatica(mapa);
        if (!escolhida) {
            registra(kSemPortaSerial);
            return;
        }
        nome = *escolhida;
    }
    const platform::PortaSerial porta = platform::dispositivoDaPorta(nome, mapa);
    if (!porta.ok()) {
        registra(QStringLiteral("%1 (%2)").arg(kPortaIndisponivel, porta.erro));
        return;
    }
    m_porta.setPortName(porta.dispositivo);
    if (!aplicaConfigSerial(m_porta, config) || !m_porta.open(QIODevice::ReadWrite)) {
        const QString erro = m_porta.errorString();
        m_porta.close();
        registra(QStringLiteral("%1 (%2, %3: %4)").arg(kPortaIndisponivel, nome, porta.dispositivo, erro));
        return;
    }
    // No hardware handshake lines; a line without them (a pseudo-terminal) is fine as it is.
    m_porta.setDataTerminalReady(false);
    m_porta.setRequestToSend(false);
    m_porta.clearError();
}

void TDataModuleLocal::erroDaPorta(QSerialPort::SerialPortError erro) {
    // The device went away (an adapter pulled out): close it rather than spin
    // on it; the next settings change opens it again.
    if (erro != QSerialPort::ResourceError || !m_porta.isOpen()) return;
    registra(QStringLiteral("%1 (%2: %3)").arg(kPortaIndisponivel, m_porta.portName(), m_porta.errorString()));
    m_porta.close();
}

void TDataModuleLocal::EnviaEvento() {
    m_enviandoEvento = false;
    if (!m_enviarEvento || !m_comunicacaoSerial) return;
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
    if (m_comunicacaoSerial->iniciaEnvioEvento(id, m_porta.isOpen())) {
        m_porta.write(quadro);
        m_log.registraLogEnviado(quadro);
    }
    armaHeartBeat();
}

void TDataModuleLocal::TrataRecepcao(const QByteArray& recebido) {
    if (!m_comunicacaoSerial) return;
    const TRecepcao recepcao = m_comunicacaoSerial->trataRecepcao(recebido);
    if (recepcao.marcarEnviado) {
        try {
            m_bancoTx.MarcaEventoEnviado(*recepcao.marcarEnviado);
        } catch (const std::exception& e) {
            // The event stays pending and goes out again.
            registra(QStringLiteral("Erro ao marcar o evento %1 como enviado: %2")
                         .arg(*recepcao.marcarEnviado)
                         .arg(texto(e)));
        }
        m_log.registraLogBruto(recebido);
    }
    armaHeartBeat();
    if (recepcao.enviarProximo) EnviaEvento();
}

void TDataModuleLocal::tmrHeartBeatTimer() {
    if (m_comunicacaoSerial->heartBeatDevido() && m_comunicacaoSerial->tickHeartBeat(m_porta.isOpen()))
        m_porta.write(THeartBeat_serial::Monta(m_comunicacaoSerial->softCliente()));
    armaHeartBeat();
}

void TDataModuleLocal::armaHeartBeat() {
    const std::optional<qint64> falta = m_comunicacaoSerial->msAteHeartBeat();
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
