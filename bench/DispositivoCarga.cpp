/*
 * Plays one device's connection as a state machine: off, connecting, identifying, ready. Socket
 * signals and due agenda entries drive it, and a connection that ends is settled in encerra(),
 * which corrects the shared counts and books the reconnection. One message at most awaits its
 * answer; esperaResposta() records its bytes, send time and deadline for aoResponder() to match.
 * Agenda entries are not withdrawn when they become obsolete: venceu() ignores those whose time no
 * longer equals the matching field.
 */
#include "bench/DispositivoCarga.h"

#include "bench/Relogio.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"

namespace bench {

// Every pair starts with a space, so the text can follow another word directly: " conectados=5
// identificados=4".
QByteArray Contadores::texto() const {
    const std::pair<const char*, qint64> campos[] = {
        {"conectados", conectados},
        {"identificados", identificados},
        {"emAndamento", emAndamento},
        {"pendentes", pendentes},
        {"conexoes", conexoes},
        {"recusadas", recusadas},
        {"falhasConexao", falhasConexao},
        {"fechadas", fechadas},
        {"identificacoes", identificacoes},
        {"semIdentificacao", semIdentificacao},
        {"eventos", eventos},
        {"confirmados", confirmados},
        {"semConfirmacao", semConfirmacao},
        {"naoEnviados", naoEnviados},
        {"keepAlives", keepAlives},
        {"keepAlivesRespondidos", keepAlivesRespondidos},
        {"keepAlivesSemResposta", keepAlivesSemResposta},
        {"inesperadas", inesperadas},
    };
    QByteArray t;
    for (const auto& [nome, valor] : campos) t += ' ' + QByteArray(nome) + '=' + QByteArray::number(valor);
    return t;
}

DispositivoCarga::DispositivoCarga(quint32 numero, quint32 indice, AmbienteCarga& ambiente)
    : m_numero(numero), m_indice(indice), m_perfil(perfilDe(numero, ambiente.percentualAntigos)), m_ambiente(ambiente) {
    // Exactly one of m_novo and m_antigo is set. It points into the object m_conexao owns, and
    // testing it is how the other methods choose the protocol.
    if (m_perfil.protocolo == Protocolo::Novo) {
        auto novo = std::make_unique<sim::SimPainelNovo>(identificacaoNova(numero, m_perfil));
        m_novo = novo.get();
        m_conexao = std::move(novo);
    } else {
        auto antigo = m_perfil.modulo
                          ? std::make_unique<sim::SimPainelAntigo>(sim::TipoModuloAntigo::Dorvex,
                                                                   identificadorModuloAntigo(numero))
                          : std::make_unique<sim::SimPainelAntigo>(identificacaoPainelAntigo(numero, m_perfil));
        m_antigo = antigo.get();
        m_conexao = std::move(antigo);
    }
    m_conexao->setGuardarRecebido(false);
    sim::SimConexao* c = m_conexao.get();
    QObject::connect(c, &sim::SimConexao::conectado, c, [this] { aoConectar(); });
    QObject::connect(c, &sim::SimConexao::desconectado, c, [this] { encerra(true); });
    QObject::connect(c, &sim::SimConexao::respostaRecebida, c, [this](const QByteArray& r) { aoResponder(r); });
    QObject::connect(&c->socket(), &QTcpSocket::errorOccurred, c,
                     [this](QAbstractSocket::SocketError e) { aoErro(e); });
}

// The socket's signals go first: a connection cut while it is destroyed must
// not call back into a half-destroyed device.
DispositivoCarga::~DispositivoCarga() { m_conexao->socket().disconnect(); }

qint64 DispositivoCarga::intervaloKeepAlive() const {
    return m_perfil.gprs ? m_ambiente.intervaloKeepAliveGprsMs : m_ambiente.intervaloKeepAliveEthMs;
}

void DispositivoCarga::conectar() {
    if (m_estado != Estado::Desligado) return;
    QTcpSocket& s = m_conexao->socket();
    // Clears what the last connection left, such as a socket still closing after solta(). A
    // disconnection signalled here finds the device off, so encerra() ignores it.
    s.abort();
    // Bound before connecting: each worker has a loopback address of its own,
    // so that no single address runs out of ephemeral ports.
    if (!s.bind(m_ambiente.origem, 0)) {
        // The state is still Desligado, in which encerra() does nothing, so the failure is counted
        // and the retry booked here.
        ++m_ambiente.contadores.falhasConexao;
        m_religarMs = agoraMs() + m_ambiente.sorteia(m_ambiente.religarMinMs, m_ambiente.religarMaxMs);
        m_ambiente.agenda.agenda(m_religarMs, m_indice, TipoAgenda::Reconectar);
        return;
    }
    // Set before the socket starts connecting, because aoConectar() and aoErro() ignore signals in
    // any other state.
    m_estado = Estado::Conectando;
    ++m_ambiente.contadores.emAndamento;
    m_tentativaMs = agoraMs();
    m_prazoMs = m_tentativaMs + m_ambiente.prazoConexaoMs;
    m_ambiente.agenda.agenda(m_prazoMs, m_indice, TipoAgenda::Prazo);
    m_conexao->conectar(m_ambiente.host, m_ambiente.porta);
}

void DispositivoCarga::aoConectar() {
    if (m_estado != Estado::Conectando) return;
    ++m_ambiente.contadores.conexoes;
    ++m_ambiente.contadores.conectados;
    m_estado = Estado::Identificando;
    esperaResposta(Pendente::Nada, m_novo ? m_novo->identificar() : m_antigo->identificar());
}

// The caller has already written the message. The flush hands it to the system before the clock is
// read, so the latency does not include time spent waiting for the event loop.
void DispositivoCarga::esperaResposta(Pendente pendente, const QByteArray& enviado) {
    m_conexao->socket().flush();
    m_enviadoUs = agoraUs();
    m_enviado = enviado;
    m_pendente = pendente;
    // Relies on agoraUs() and agoraMs() sharing one origin: sent at 5000400 us, with 30000 ms to
    // answer, it is due at 35000 ms. This also replaces the connection attempt's deadline.
    m_prazoMs = m_enviadoUs / 1000 + m_ambiente.prazoRespostaMs;
    m_ambiente.agenda.agenda(m_prazoMs, m_indice, TipoAgenda::Prazo);
}

bool DispositivoCarga::liberacao(const QByteArray& r) const {
    return m_novo ? sim::isLiberacao(r, m_enviado) : sim::isLiberado(r);
}

// Needs something outstanding: with Pendente::Nada the reply would be judged as a keep-alive's.
// aoResponder() checks that first.
bool DispositivoCarga::confirma(const QByteArray& r) const {
    if (m_pendente == Pendente::Evento)
        return m_novo ? sim::isAckForEvent(r, m_enviado) : m_antigo->isAckFor(r, m_enviado);
    return m_novo ? sim::isRespostaKeepAlive(r, m_enviado)
                  : sim::isRespostaKeepAliveAntigo(r, m_antigo->keepAliveComByte());
}

void DispositivoCarga::aoResponder(const QByteArray& r) {
    Contadores& c = m_ambiente.contadores;
    if (m_estado == Estado::Identificando) {
        if (!liberacao(r)) return;  // a pending device is not answered; it waits for its time
        m_estado = Estado::Pronto;
        // Zero equals no booked time, so the identification's deadline entry does nothing when it
        // comes due.
        m_prazoMs = 0;
        --c.emAndamento;
        ++c.identificados;
        ++c.identificacoes;
        m_ambiente.ultimaIdentificacaoMs = agoraMs();
        // The first keep-alive falls anywhere within the interval, so that
        // thousands of devices do not send theirs together.
        agendaKeepAlive(agoraMs() + m_ambiente.sorteia(1, intervaloKeepAlive()));
        return;
    }
    if (m_estado != Estado::Pronto) return;
    if (m_pendente == Pendente::Nada || !confirma(r)) {
        // The status request an old panel gets after its release is no answer to anything.
        if (!(m_antigo && r.startsWith('\xB3'))) ++c.inesperadas;
        return;
    }
    if (m_pendente == Pendente::Evento) {
        const qint64 latencia = agoraUs() - m_enviadoUs;
        ++c.confirmados;
        --c.pendentes;
        // 32 bits of microseconds hold about 71 minutes, far beyond the default 30 s reply time.
        if (m_ambiente.medindo) m_ambiente.latenciasUs.push_back(quint32(latencia));
        // m_sequencia is still this event's number, since no other can be sent while one is
        // outstanding. Kept whether or not latencies are being measured.
        m_ambiente.confirmados.emplace_back(m_numero, m_sequencia);
    } else {
        ++c.keepAlivesRespondidos;
        if (m_ambiente.medindo) m_ambiente.latenciasKeepAliveUs.push_back(quint32(agoraUs() - m_enviadoUs));
    }
    m_pendente = Pendente::Nada;
    m_prazoMs = 0;
}

void DispositivoCarga::aoErro(QAbstractSocket::SocketError erro) {
    if (m_estado != Estado::Conectando) return;  // a connected socket also reports its end as disconnected
    Contadores& c = m_ambiente.contadores;
    if (erro == QAbstractSocket::ConnectionRefusedError) {
        ++c.recusadas;
        m_ambiente.recusasMs.push_back(m_tentativaMs);
    } else {
        ++c.falhasConexao;
    }
    encerra(false);
}

// The connection is over: by the receiver's doing (closed, reset) or by ours.
void DispositivoCarga::encerra(bool peloReceptor) {
    // Only the first call for a connection counts. solta() and the deadline call this before
    // closing the socket, so the disconnection signal that follows is not taken for the receiver's
    // doing.
    if (m_estado == Estado::Desligado) return;
    Contadores& c = m_ambiente.contadores;
    const qint64 agora = agoraMs();
    // The counts overlap: a device being identified is both in progress and connected, so it
    // leaves both; one still connecting leaves only the first.
    if (m_estado == Estado::Conectando || m_estado == Estado::Identificando) --c.emAndamento;
    if (m_estado == Estado::Identificando || m_estado == Estado::Pronto) {
        --c.conectados;
        if (peloReceptor) {
            ++c.fechadas;
            m_ambiente.fechamentosMs.push_back(agora);
        }
    }
    if (m_estado == Estado::Pronto) --c.identificados;
    // The event is given up, not sent again after the reconnection.
    if (m_pendente == Pendente::Evento) {
        ++c.semConfirmacao;
        --c.pendentes;
    }
    m_estado = Estado::Desligado;
    m_pendente = Pendente::Nada;
    m_prazoMs = 0;
    // Booked even for a device that solta() turned off; venceu() ignores the entry while m_solto
    // holds.
    m_religarMs = agora + m_ambiente.sorteia(m_ambiente.religarMinMs, m_ambiente.religarMaxMs);
    m_ambiente.agenda.agenda(m_religarMs, m_indice, TipoAgenda::Reconectar);
}

void DispositivoCarga::enviarEvento() {
    if (!livre()) return;
    // A number is used up even if its event is never acknowledged, so a later event does not
    // repeat its key. The first is 1.
    ++m_sequencia;
    ++m_ambiente.contadores.eventos;
    ++m_ambiente.contadores.pendentes;
    esperaResposta(Pendente::Evento, m_novo ? m_novo->enviarEvento(eventoNovo(m_numero, m_sequencia))
                                            : m_antigo->enviarEvento(eventoAntigo(m_numero, m_sequencia)));
}

void DispositivoCarga::solta() {
    m_solto = true;
    if (m_estado == Estado::Desligado) return;
    // Must come before the socket closes, or the closure would be counted as the receiver's. An
    // event still waiting counts as unacknowledged.
    encerra(false);
    m_conexao->socket().disconnectFromHost();
}

// Connects at once instead of waiting for the reconnection time.
void DispositivoCarga::volta() {
    m_solto = false;
    conectar();
}

// Does nothing while another message is outstanding, and leaves the time of the next regular
// keep-alive as it was.
void DispositivoCarga::enviarKeepAlive() {
    if (!livre()) return;
    ++m_ambiente.contadores.keepAlives;
    esperaResposta(Pendente::KeepAlive, m_novo ? m_novo->enviarKeepAlive() : m_antigo->enviarKeepAlive());
}

// Overwriting the time voids any earlier entry, so a keep-alive booked before a reconnection does
// not start a second series beside the new one.
void DispositivoCarga::agendaKeepAlive(qint64 quando) {
    m_proximoKeepAliveMs = quando;
    m_ambiente.agenda.agenda(quando, m_indice, TipoAgenda::KeepAlive);
}

// An entry counts only if its time is exactly the one now stored. A message sent at 5000 ms books
// 35000; if it is answered and another goes at 9000, the deadline becomes 39000 and the entry for
// 35000 is ignored.
void DispositivoCarga::venceu(TipoAgenda tipo, qint64 quando) {
    Contadores& c = m_ambiente.contadores;
    switch (tipo) {
        case TipoAgenda::Reconectar:
            if (m_estado == Estado::Desligado && !m_solto && m_religarMs == quando) conectar();
            return;
        case TipoAgenda::KeepAlive:
            if (m_estado != Estado::Pronto || m_proximoKeepAliveMs != quando) return;
            if (m_pendente != Pendente::Nada) {
                agendaKeepAlive(quando + 1000);  // after the answer being waited for
                return;
            }
            enviarKeepAlive();
            // Counted from the due time, not from now, so a worker running late does not stretch
            // the interval.
            agendaKeepAlive(quando + intervaloKeepAlive());
            return;
        case TipoAgenda::Prazo:
            if (m_prazoMs != quando || m_estado == Estado::Desligado) return;
            // The reason is counted first, because encerra() clears the state and the outstanding
            // message that tell it.
            if (m_estado == Estado::Conectando) ++c.falhasConexao;
            if (m_estado == Estado::Identificando) ++c.semIdentificacao;
            if (m_pendente == Pendente::KeepAlive) ++c.keepAlivesSemResposta;
            // An unanswered event is counted by encerra().
            encerra(false);
            m_conexao->socket().abort();
            return;
    }
}

}  // namespace bench
