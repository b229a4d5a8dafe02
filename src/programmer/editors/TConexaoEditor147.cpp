#include "programmer/editors/TConexaoEditor147.h"

#include "link/ConectaAlarme.h"
#include "link/ErrosConexao.h"
#include "link/OnLine.h"
#include "link/TDM.h"
#include "link/ThreadStatus.h"
#include "programmer/editors/TQuadroEditor.h"

namespace programador {

using namespace enlace;

namespace {

constexpr quint8 kLogin = 0x74;
constexpr int kEsperaSocketMs = 20;
// After the log-in the first page is read this much later.
constexpr int kPrimeiraPaginaMs = 300;

// Deletes a link object once the signal being handled (possibly its own) is over.
template <typename T>
void Libera(std::unique_ptr<T>& objeto) {
    if (objeto) objeto.release()->deleteLater();
}

}  // namespace

EAcaoConectar AcaoDaLegenda(const QString& legenda) {
    const QString l = legenda.toUpper();
    if (l.contains("DESCONECTAR")) return EAcaoConectar::Desconectar;
    if (l.contains("SERIAL")) return EAcaoConectar::Serial;
    if (l.contains("ETHERNET")) return EAcaoConectar::Ethernet;
    return EAcaoConectar::Telefone;
}

QString LegendaDoMenu(const QString& item) { return QString(item).remove('&'); }

QString LegendaBotaoConectar(const TMembro147& membro, bool ligado, bool houveEnlace) {
    if (ligado) return QStringLiteral("Desconectar");
    const char* legenda = houveEnlace && membro.legendaAposEnlace ? membro.legendaAposEnlace : membro.legendaConectar;
    return QString::fromUtf8(legenda);
}

QString ItemMenuConectar(EConexao conexao) {
    switch (conexao) {
        case EConexao::Serial: return QStringLiteral("Conectar via &serial");
        case EConexao::Ethernet: return QStringLiteral("Conectar via &ethernet");
        case EConexao::Modem: return QStringLiteral("&Conectar");
        case EConexao::Retorno: return QStringLiteral("Conectar por &Callback");
    }
    return {};
}

QString ItemMenuConectar(const TMembro147& membro, EConexao conexao) {
    if (conexao == EConexao::Modem && membro.itemModem) return QString::fromUtf8(membro.itemModem);
    return ItemMenuConectar(conexao);
}

TConexaoEditor147::TConexaoEditor147(const platform::Clock& clock, const TTemposEnlace& tempos, TDM& dm,
                                     TQuadroEditor& quadro, QObject* parent)
    : QObject(parent), m_clock(clock), m_tempos(tempos), m_dm(dm), m_quadro(quadro) {
    m_esperaSocket.setInterval(kEsperaSocketMs);
    connect(&m_esperaSocket, &QTimer::timeout, this, &TConexaoEditor147::aguardaSocket);
}

TConexaoEditor147::~TConexaoEditor147() {
    // The link goes before the transports it holds.
    m_status.reset();
    m_online.reset();
    if (m_cabo) m_dm.DesconectaCabo();
}

void TConexaoEditor147::ligaCabo() {
    if (ligado()) return;
    m_cabo = true;
    m_quadro.Flags = {.Conectado = true, .ModoCabo = true};
    inicia(m_dm.Transporte(), {.cabo = true, .conectado = true});
}

void TConexaoEditor147::ligaEthernet(const QString& endereco, quint16 porta, const QString& senhaInstalador,
                                     const TConfigDireto& config) {
    if (ligado() || m_direto) return;
    m_senha = senhaInstalador;
    m_direto = std::make_unique<TTransporteDireto>(m_clock, m_tempos, config);
    m_dm.LigaDireto(*m_direto);
    connect(m_direto.get(), &TTransporteDireto::ErroSocket, this, &TConexaoEditor147::erroSocket);
    // A panel that dropped the link for good ends it with the drop's message.
    connect(m_direto.get(), &TTransporteDireto::Caiu, this,
            [this] { erroSocket(CodigoErroSocket(QAbstractSocket::RemoteHostClosedError)); });
    connect(m_direto.get(), &TTransporteDireto::Reaberto, this, [this] {
        if (m_online) m_online->ZeraContadorEnvios();
    });
    connect(m_direto.get(), &TTransporteDireto::CertificadoRecusado, this, [this](const QString& texto) {
        emit certificadoRecusado(texto);
        m_dm.MostraFalhaConexao(texto);
        desconecta();
    });
    m_quadro.Flags = {.Conectado = true, .ConectadoEthernet = true};
    m_inicioEspera = m_clock.elapsedMs();
    m_direto->AbreEthernet(endereco, porta);
    m_esperaSocket.start();
}

// The log-in goes out once the socket is open; a socket that does not open
// within a reply wait ends the attempt.
void TConexaoEditor147::aguardaSocket() {
    if (!m_direto) return m_esperaSocket.stop();
    if (m_direto->Conectado()) {
        m_esperaSocket.stop();
        inicia(m_dm.Transporte(), {.cabo = true, .conectado = true, .direto = true});
        return;
    }
    if (m_clock.elapsedMs() - m_inicioEspera < m_tempos.tempoRespostaMs) return;
    erroSocket(CodigoErroSocket(QAbstractSocket::SocketTimeoutError));
}

void TConexaoEditor147::iniciaEnlace() {
    if (ligado()) return;
    if (m_dm.ModoDireto)
        m_quadro.Flags = {.ConectadoRemoto = true};
    else
        m_quadro.Flags = {.Conectado = true, .ModoCabo = m_dm.ModoCabo};
    m_marcado = false;
    const TModoEnlace modo = m_dm.ModoEnlace();
    m_modem = !modo.cabo && !modo.direto;
    criaEnlace(m_dm.Transporte(), modo);
    emit iniciado();
    emit mudou();
}

void TConexaoEditor147::iniciaStatus() {
    if (!m_online || !m_transporte || (m_status && !m_status->Terminado())) return;
    Libera(m_status);
    m_status = std::make_unique<ThreadStatus>(m_clock, m_tempos, *m_transporte);
    m_dm.LigaStatus(*m_status);
    connect(m_status.get(), &ThreadStatus::ErroConexao, this, &TConexaoEditor147::erro);
    m_status->DefineOnLine(m_online.get());
    m_status->Inicia();
}

void TConexaoEditor147::inicia(ITransporte& transporte, TModoEnlace modo) {
    m_marcado = false;
    criaEnlace(transporte, modo);
    OnLine& online = *m_online;
    if (modo.direto && m_direto) {
        // Ethernet: the log-in first; its answer starts the first page's read.
        connect(&online, &OnLine::HabilitaPrimeiraPagina, this, [this] {
            QTimer::singleShot(kPrimeiraPaginaMs, this, [this] {
                if (ligado()) emit iniciado();
            });
        });
        if (!online.Executa(kLogin, m_senha.toLatin1())) {
            // No log-in without an installer password of 4 or 6 digits.
            emit senhaInvalida();
            desconecta();
            return;
        }
    } else {
        emit iniciado();
    }
    iniciaStatus();
    emit mudou();
}

void TConexaoEditor147::criaEnlace(ITransporte& transporte, TModoEnlace modo) {
    m_transporte = &transporte;
    m_online = std::make_unique<OnLine>(m_clock, m_tempos, m_dm, transporte, modo);
    OnLine& online = *m_online;
    m_dm.LigaOnLine(online);
    connect(&online, &OnLine::FimOnLine, this, &TConexaoEditor147::desconecta);
    connect(&online, &OnLine::ErroConexao, this, &TConexaoEditor147::erro);
    connect(&online, &OnLine::ComandoConcluido, this, &TConexaoEditor147::mudou);
    m_quadro.defineEnlace(&online);
    online.Inicia();
}

// The data module shows the link's errors (it is hooked to the link and
// the status poll); a failed link ends here as well.
void TConexaoEditor147::erro(int codigo) {
    emit erroConexao(codigo);
    if (ErroConexao(codigo).falhaLink()) desconecta();
}

// The panel socket's errors reach the data module from here.
void TConexaoEditor147::erroSocket(int codigo) {
    emit erroConexao(codigo);
    m_dm.MostraErroConexao(codigo);
    desconecta();
}

void TConexaoEditor147::termina(bool enlace, bool status) {
    if (status && m_status) m_status->Para();
    // The link's end then resets the editor as a disconnect does.
    if (enlace && m_online) m_online->Para();
}

void TConexaoEditor147::marcaConectado(bool conectado) {
    m_marcado = conectado;
    emit mudou();
}

void TConexaoEditor147::desconecta() {
    m_esperaSocket.stop();
    const bool havia = m_online || m_direto || m_cabo || m_marcado;
    // A dial-up this editor waits on ends with it (it hangs up and closes the port).
    if (m_marcado && m_dm.Discagem) m_dm.Discagem->Aborta();
    m_marcado = false;
    m_quadro.desconectou();
    m_quadro.Flags = {};
    if (m_status) m_status->Para();
    if (m_online) {
        disconnect(m_online.get(), nullptr, this, nullptr);
        // Stopped once the signal being handled is over: a disconnect can
        // come from inside the link's own end of command (the progress
        // close); a modem line hangs up before the link is freed and the
        // port closes.
        OnLine* online = m_online.release();
        QMetaObject::invokeMethod(
            online,
            [online, modem = m_modem, &dm = m_dm] {
                TDM::FinalizaThread(online, true);
                if (modem) dm.DesconectaModem(online);
            },
            Qt::QueuedConnection);
    }
    if (m_direto) {
        disconnect(m_direto.get(), nullptr, this, nullptr);
        m_direto->DesconectaEthernet();
    }
    if (m_cabo) m_dm.DesconectaCabo();
    m_cabo = false;
    m_modem = false;
    m_transporte = nullptr;
    Libera(m_status);
    Libera(m_direto);
    if (!havia) return;
    emit encerrado();
    emit mudou();
}

}  // namespace programador
