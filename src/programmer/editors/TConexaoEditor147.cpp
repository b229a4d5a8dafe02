#include "programmer/editors/TConexaoEditor147.h"

#include "link/ErrosConexao.h"
#include "link/OnLine.h"
#include "link/TEstadoProgramacao.h"
#include "link/TPortaSerial.h"
#include "link/TTransporteSerial.h"
#include "link/ThreadStatus.h"
#include "programmer/editors/TEditor147.h"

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
    return EAcaoConectar::Nenhuma;
}

QString LegendaDoMenu(const QString& item) { return QString(item).remove('&'); }

QString LegendaBotaoConectar(const TMembro147& membro, bool ligado) {
    return ligado ? QStringLiteral("Desconectar") : QString::fromUtf8(membro.legendaConectar);
}

QString ItemMenuConectar(EConexao conexao) {
    switch (conexao) {
        case EConexao::Serial: return QStringLiteral("Conectar via &serial");
        case EConexao::Ethernet: return QStringLiteral("Conectar via &ethernet");
        default: return {};  // the telephone items come with the editors that offer them
    }
}

TConexaoEditor147::TConexaoEditor147(const platform::Clock& clock, const TTemposEnlace& tempos,
                                     TEstadoProgramacao& estado, TEditor147& quadro, QObject* parent)
    : QObject(parent), m_clock(clock), m_tempos(tempos), m_estado(estado), m_quadro(quadro) {
    m_esperaSocket.setInterval(kEsperaSocketMs);
    connect(&m_esperaSocket, &QTimer::timeout, this, &TConexaoEditor147::aguardaSocket);
}

TConexaoEditor147::~TConexaoEditor147() {
    // The link goes before the transports it holds.
    m_status.reset();
    m_online.reset();
}

void TConexaoEditor147::ligaCabo(TPortaSerial& porta) {
    if (ligado()) return;
    m_serial = std::make_unique<TTransporteSerial>(m_clock, m_tempos, porta);
    m_serial->Estado = {.cabo = true, .conectado = true, .modemComandos = false};
    m_quadro.Flags = {.Conectado = true, .ModoCabo = true};
    inicia(*m_serial, true, false);
}

void TConexaoEditor147::ligaEthernet(const QString& endereco, quint16 porta, const QString& senhaInstalador,
                                     const TConfigDireto& config) {
    if (ligado() || m_direto) return;
    m_senha = senhaInstalador;
    m_direto = std::make_unique<TTransporteDireto>(m_clock, m_tempos, config);
    if (AoCriarDireto) AoCriarDireto(*m_direto);
    connect(m_direto.get(), &TTransporteDireto::ErroSocket, this, [this](int codigo) {
        erro(codigo);
        desconecta();
    });
    connect(m_direto.get(), &TTransporteDireto::Caiu, this, &TConexaoEditor147::desconecta);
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
        inicia(*m_direto, true, true);
        return;
    }
    if (m_clock.elapsedMs() - m_inicioEspera < m_tempos.tempoRespostaMs) return;
    erro(CodigoErroSocket(QAbstractSocket::SocketTimeoutError));
    desconecta();
}

void TConexaoEditor147::ligaRelay(ITransporte& relay) {
    if (ligado()) return;
    m_quadro.Flags = {.ConectadoRemoto = true};
    inicia(relay, false, true);
}

void TConexaoEditor147::inicia(ITransporte& transporte, bool cabo, bool direto) {
    m_online = std::make_unique<OnLine>(m_clock, m_tempos, m_estado, transporte,
                                        TModoEnlace{.cabo = cabo, .conectado = true, .direto = direto});
    OnLine& online = *m_online;
    if (AoCriarEnlace) AoCriarEnlace(online);
    connect(&online, &OnLine::FimOnLine, this, &TConexaoEditor147::desconecta);
    connect(&online, &OnLine::ErroConexao, this, &TConexaoEditor147::erro);
    connect(&online, &OnLine::ComandoConcluido, this, &TConexaoEditor147::mudou);
    m_quadro.defineEnlace(&online);
    online.Inicia();
    m_status = std::make_unique<ThreadStatus>(m_clock, m_tempos, transporte);
    connect(m_status.get(), &ThreadStatus::ErroConexao, this, &TConexaoEditor147::erro);
    m_status->DefineOnLine(&online);
    if (m_direto) {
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
    m_status->Inicia();
    emit mudou();
}

void TConexaoEditor147::erro(int codigo) {
    emit erroConexao(codigo);
    if (ErroConexao(codigo).falhaLink()) desconecta();
}

void TConexaoEditor147::desconecta() {
    m_esperaSocket.stop();
    const bool havia = m_online || m_direto || m_serial;
    m_quadro.desconectou();
    m_quadro.Flags = {};
    if (m_status) m_status->Para();
    if (m_online) {
        disconnect(m_online.get(), nullptr, this, nullptr);
        m_online->Para();
    }
    if (m_direto) {
        disconnect(m_direto.get(), nullptr, this, nullptr);
        m_direto->DesconectaEthernet();
    }
    if (m_serial) m_serial->Porta().Fecha();
    Libera(m_status);
    Libera(m_online);
    Libera(m_direto);
    Libera(m_serial);
    if (!havia) return;
    emit encerrado();
    emit mudou();
}

}  // namespace programador
