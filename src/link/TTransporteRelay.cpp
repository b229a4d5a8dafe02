/*
 * Drives the relay link as a small state machine. tick() picks the next step from the socket's
 * state and from the binding that m_leitor tracks, while leitura() feeds received bytes to
 * m_leitor and turns what it finds into signals. Both, and the refused-connection handler, set the
 * pace by changing the interval of the one timer. Nothing connects until Liga() is called.
 */
#include "link/TTransporteRelay.h"

#include "link/TabelaComandos.h"

namespace enlace {

namespace {

const QByteArray kSaudacao("RAPIX");
const QByteArray kKeepAlive("@");
constexpr char kInicio = char(0xB3);
constexpr char kRepassa = char(0xB3);
constexpr char kConsultaOnLine = char(0xCC);
// The 70-block panels' GPRS diagnosis reply.
constexpr quint8 kDiagnostico70 = 0x93;

// With an empty frame the last comma stays: type 0xCC and id "12" give B3 2C CC 2C 31 32 2C.
QByteArray ComandoRelay(char tipo, const QByteArray& id, const QByteArray& quadro) {
    return QByteArray(1, kInicio) + ',' + tipo + ',' + id + ',' + quadro;
}

}  // namespace

TTransporteRelay::TTransporteRelay(const platform::Clock& clock, const TTemposEnlace& tempos, TConfigRelay config,
                                   QObject* parent)
    : ITransporte(parent),
      m_clock(clock),
      m_tempos(tempos),
      m_config(std::move(config)),
      m_leitor(m_config.identificador, tempos.parcialMaximoMs),
      m_escritor(m_socket, clock, tempos.intervaloMensagensRelayMs) {
    connect(&m_timer, &QTimer::timeout, this, &TTransporteRelay::tick);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TTransporteRelay::leitura);
    // connectToHost() reports a refusal later, through this signal, so the 10 s set here replaces
    // the 1 s that tick() has just set.
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError erro) {
        if (erro != QAbstractSocket::ConnectionRefusedError) return;
        m_leitor.desvincula();
        m_timer.setInterval(kIntervaloRecusado);
    });
    connect(&m_socket, &QAbstractSocket::disconnected, this, [this] { m_leitor.desvincula(); });
}

void TTransporteRelay::Liga() {
    m_timer.start(kIntervaloConectando);
    tick();
}

// The socket stays open and is still read. setInterval() does not start a stopped timer, so
// nothing resumes before Liga().
void TTransporteRelay::Desliga() { m_timer.stop(); }

void TTransporteRelay::Desvincula() { m_leitor.desvincula(); }

void TTransporteRelay::escreve(const QByteArray& bytes) { m_escritor.escreve(bytes); }

void TTransporteRelay::envia(const QByteArray& quadro) {
    if (!m_leitor.DispositivoOnLine() || m_socket.state() != QAbstractSocket::ConnectedState) return;
    QByteArray q = quadro;
    // The first byte is overwritten in a copy, so the caller's frame keeps its own; an empty frame
    // has no byte to replace.
    if (!q.isEmpty()) q[0] = kInicio;
    m_leitor.limpa();
    escreve(ComandoRelay(kRepassa, m_config.identificador, q));
}

void TTransporteRelay::tick() {
    if (m_socket.state() == QAbstractSocket::UnconnectedState) {
        m_leitor.desvincula();
        m_socket.connectToHost(m_config.host, m_config.porta);
        m_timer.setInterval(kIntervaloConectando);
        escreve(kSaudacao);
        return;
    }
    if (m_leitor.DispositivoOnLine()) {
        emit IniciaEnlaces();
        // Checked on ticks, so it can go out late: with a last read at 5 s and ticks at multiples
        // of 15 s, the 150 s limit is met at 165 s. Storing the time of the "@" makes the next one
        // wait a full period.
        if (m_clock.elapsedMs() - m_ultimaLeituraMs >= m_tempos.keepAliveRelayMs) {
            escreve(kKeepAlive);
            m_ultimaLeituraMs = m_clock.elapsedMs();
        }
        m_timer.setInterval(kIntervaloOnLine);
    } else if (m_leitor.Vinculado()) {
        escreve(ComandoRelay(kConsultaOnLine, m_config.identificador, {}));
        m_leitor.consultaEnviada();
        m_timer.setInterval(kIntervaloConectando);
    } else {
        escreve(kSaudacao);
    }
}

void TTransporteRelay::leitura() {
    m_ultimaLeituraMs = m_clock.elapsedMs();
    const TLeituraRelay l = m_leitor.recebe(m_socket.readAll(), m_ultimaLeituraMs);
    // Changing the interval of a running timer restarts it, so the first on-line query follows in
    // 100 ms; tick() then goes back to 1 s.
    if (l.vinculado) m_timer.setInterval(kIntervaloVinculado);
    if (l.atividade) emit atividade();
    if (!l.listaDispositivos.isEmpty()) emit ListaDispositivos(l.listaDispositivos);
    for (const QByteArray& r : l.respostas) {
        // The reply byte follows the three-byte "KRV" tag, so a reply must have at least four
        // bytes here.
        const quint8 respostaByte = quint8(r[3]);
        if (respostaByte == kDiagnostico70 && !(m_diagnostico70Aberto && m_diagnostico70Aberto())) continue;
        if (respostaByte == kComandoStatus) emit StatusRecebido(r);
        emit resposta(r);
    }
}

}  // namespace enlace
