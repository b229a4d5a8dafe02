/*
 * Keeps misbehaving connections going against the receiver while active, driven by line commands
 * and timers. tique opens garbage connections at a set rate and refills the half-open ones; an
 * oversized device runs a cycle of its own, moved from step to step by the answers and by the
 * timer in its Excessivo. m_ativo gates new work only, so what is already open ends by itself
 * after parar. The counters gather in m_cont, which relata writes out every second, and the
 * acknowledged events in m_confirmados, which the command confirmados saves to a file.
 */
#include "bench/Perturbador.h"

#include <sys/socket.h>

#include <QFile>
#include <QTcpSocket>
#include <QTextStream>
#include <cstdlib>

#include "bench/Identidades.h"
#include "bench/Relogio.h"
#include "sim/Bytes.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelNovo.h"

namespace bench {

namespace {

constexpr int kTiqueMs = 20;
constexpr int kExcessoBytes = 100 * 1024;  // past the receiver's 64 KiB bound for a message without an end
// The limit for one step, not for the cycle: connecting, identifying and each of the two events
// get it anew.
constexpr int kRespostaMs = 10000;
constexpr int kSilencioAposExcessoMs = 300;  // longer than the receiver's quiet pause

void semLinger(QTcpSocket* s) {
    // Closing with a zero linger time sends a reset instead of the orderly end.
    const linger l{1, 0};
    ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

}  // namespace

// One oversized device: its connection and where it is in its cycle.
struct Perturbador::Excessivo {
    quint32 numero;
    // Goes on across cycles and grows before each event, acknowledged or not, so a device never
    // sends two events under one number.
    quint32 sequencia = 0;
    std::unique_ptr<sim::SimPainelNovo> conexao;
    QTimer espera;  // the step's pause or its time limit
    // The last frame sent; an answer counts only if it matches this one.
    QByteArray enviado;
    enum class Passo { Parado, Conectando, Excesso, Identificando, QuadroLongo, Evento } passo = Passo::Parado;
};

Perturbador::Perturbador(const ParametrosPerturbador& parametros) : m_parametros(parametros), m_inicioMs(agoraMs()) {
    connect(&m_canal, &CanalDeLinhas::linha, this, &Perturbador::comando);
    // The exit code tells how the worker ended: 0 for sair, 3 for a closed command channel, 4 for
    // the time limit in tique.
    connect(&m_canal, &CanalDeLinhas::fechado, this, [] { std::_Exit(3); });
    connect(&m_tique, &QTimer::timeout, this, &Perturbador::tique);
    m_tique.start(kTiqueMs);
    connect(&m_relato, &QTimer::timeout, this, &Perturbador::relata);
    m_relato.start(1000);
    for (int i = 0; i < parametros.dispositivosExcessivos; ++i) {
        // Held by pointer, so the references to an Excessivo that the cycle's handlers capture
        // stay good when the vector grows.
        auto e = std::make_unique<Excessivo>();
        e->numero = parametros.primeiroDispositivo + quint32(i);
        e->espera.setSingleShot(true);
        m_excessivos.push_back(std::move(e));
    }
    // Written last, when the handlers are in place: ProcessoAuxiliar::inicia waits for this line
    // before it reports success.
    CanalDeLinhas::escreve("pronto");
}

Perturbador::~Perturbador() {
    // The members are destroyed before the QObject base drops its connections, so a socket closing
    // then would call handlers on a half-destroyed object. A device that never began a cycle has
    // no connection.
    for (auto& e : m_excessivos)
        if (e->conexao) e->conexao->socket().disconnect();
}

void Perturbador::comando(const QByteArray& linha) {
    const QList<QByteArray> partes = linha.split(' ');
    if (partes[0] == "iniciar") {
        m_ativo = true;
        for (auto& e : m_excessivos) cicloExcessivo(*e);
        CanalDeLinhas::escreve("ok iniciar");
    } else if (partes[0] == "parar") {
        // Nothing is closed here: an oversized device stops when its next cycle would begin, and
        // the other connections live out their time.
        m_ativo = false;
        CanalDeLinhas::escreve("ok parar");
    } else if (partes[0] == "confirmados") {
        // The line was split at blanks, so the path must not hold one.
        QFile f(QString::fromLocal8Bit(partes.value(1)));
        const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream s(&f);
        for (const auto& [n, seq] : m_confirmados) s << chaveEvento(n, seq).texto() << '\n';
        // Flushed before the answer, so that whoever reads the file on "ok confirmados" finds
        // every line. A count of -1 says that the file could not be opened.
        s.flush();
        CanalDeLinhas::escreve("ok confirmados " + QByteArray::number(ok ? qsizetype(m_confirmados.size()) : -1));
    } else if (partes[0] == "sair") {
        CanalDeLinhas::escreve("ok sair");
        std::_Exit(0);
    } else {
        CanalDeLinhas::escreve("erro comando desconhecido: " + linha);
    }
}

void Perturbador::tique() {
    const qint64 agora = agoraMs();
    // Checked before m_ativo, so the limit also ends an idle worker. Zero does not mean unlimited:
    // it ends the worker at the first tick after the starting millisecond.
    if (agora - m_inicioMs > m_parametros.limiteMs) std::_Exit(4);
    if (!m_ativo) return;
    if (m_proximoLixoMs == 0) m_proximoLixoMs = agora;
    // With 20 per second the due time advances by 50 ms for each connection, so a tick of 20 ms
    // opens one or none; after a short delay the missed ones are made up, at most a second's worth
    // per tick.
    for (int n = 0; m_proximoLixoMs <= agora && n < m_parametros.lixoPorSegundo; ++n) {
        abreLixo();
        m_proximoLixoMs += 1000 / std::max(1, m_parametros.lixoPorSegundo);
    }
    if (m_proximoLixoMs < agora - 1000) m_proximoLixoMs = agora;  // no burst after a stall
    while (m_meioAbertasAgora < m_parametros.meioAbertas) abreMeioAberta();
}

QTcpSocket* Perturbador::novaConexao() {
    auto* s = new QTcpSocket(this);
    s->bind(m_parametros.origem, 0);
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError erro) {
        // Set once the connection stands, this property tells a failure to connect from an error
        // on an open connection.
        if (s->property("conectada").toBool()) {
            if (erro != QAbstractSocket::RemoteHostClosedError || s->property("fechando").toBool()) return;
            // A connection that closed its own sending side is expected to be closed in turn.
            if (s->property("envioFechado").toBool())
                ++m_cont.meioFechadasEncerradas;
            else
                ++m_cont.fechadasPeloReceptor;
        } else {
            ++m_cont.falhasConexao;
        }
    });
    connect(s, &QTcpSocket::connected, s, [s] { s->setProperty("conectada", true); });
    connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
    s->connectToHost(m_parametros.host, m_parametros.porta);
    return s;
}

void Perturbador::fecha(QTcpSocket* s, bool comReset) {
    // Set before the abort, so that our own close is not counted as the receiver's.
    s->setProperty("fechando", true);
    // The linger option acts when the descriptor is closed, so it has to be set before abort.
    if (comReset && s->state() == QAbstractSocket::ConnectedState) semLinger(s);
    s->abort();
    s->deleteLater();
}

// Random bytes, or a frame with a wrong check byte or an impossible length,
// or an event block with characters outside its alphabet.
QByteArray Perturbador::lixo() {
    std::uniform_int_distribution<int> byte(0, 255);
    auto aleatorios = [&](int n) {
        QByteArray b(n, '\0');
        for (char& c : b) c = char(byte(m_sorteio));
        return b;
    };
    // The draws come from m_sorteio, which has a fixed seed; the timers decide which connection
    // gets which draw.
    switch (std::uniform_int_distribution<int>(0, 3)(m_sorteio)) {
        case 0: {
            QByteArray q = "{" + sim::umByte(24) + aleatorios(22);
            // The frame has 24 bytes, as its length byte says, and the last is the check byte. XOR
            // with a value other than zero makes sure that it is wrong, whatever the random bytes
            // are.
            q[23] = char(sim::xorDe(q.left(23)) ^ 0x5A);
            return q;
        }
        // The length byte is 0 to 4, less than any whole frame needs, though 30 more bytes follow.
        case 1: return "{" + sim::umByte(quint8(byte(m_sorteio) % 5)) + aleatorios(30);
        case 2: return "$" + aleatorios(15);
        default: return aleatorios(1 + std::uniform_int_distribution<int>(0, 4095)(m_sorteio));
    }
}

void Perturbador::abreLixo() {
    QTcpSocket* s = novaConexao();
    ++m_cont.lixo;
    const QByteArray dados = lixo();
    const bool comReset = std::uniform_int_distribution<int>(0, 1)(m_sorteio) == 1;
    const int vidaMs = std::uniform_int_distribution<int>(50, 300)(m_sorteio);
    connect(s, &QTcpSocket::connected, s, [s, dados] { s->write(dados); });
    // The life counts from the opening, not from the connection. With s as context, the timer is
    // dropped if the socket goes first.
    QTimer::singleShot(vidaMs, s, [this, s, comReset] { fecha(s, comReset); });
}

void Perturbador::abreMeioAberta() {
    static const QByteArray partes[] = {
        QByteArray(),                     // nothing at all
        QByteArray("{\x30\x01!0000", 8),  // the start of an identification frame
        QByteArray("$1234113", 8),        // half an event block
        QByteArray("!35", 3),             // the start of an old identification
    };
    QTcpSocket* s = novaConexao();
    ++m_cont.meioAbertas;
    // Counted at once, without waiting for the connection, or the loop in tique that fills up to
    // the limit would not end.
    ++m_meioAbertasAgora;
    const QByteArray parte = partes[std::uniform_int_distribution<int>(0, 3)(m_sorteio)];
    const bool fechaEnvio = std::uniform_int_distribution<int>(0, 1)(m_sorteio) == 1;
    connect(s, &QTcpSocket::connected, s, [s, parte, fechaEnvio] {
        if (!parte.isEmpty()) s->write(parte);
        // Qt buffers what is written, while shutdown acts on the descriptor itself: bytes still in
        // the buffer could not be sent after it.
        s->flush();
        if (!fechaEnvio) return;
        // Lets novaConexao count the receiver's close as the expected answer to ours.
        s->setProperty("envioFechado", true);
        ::shutdown(int(s->socketDescriptor()), SHUT_WR);
    });
    // Gone before the receiver's 60 s for an identification would close it.
    const int vidaMs = std::uniform_int_distribution<int>(20000, 55000)(m_sorteio);
    // The place is freed only here, even if the connection failed or the receiver closed it early,
    // so a refused connection is not replaced at once in a tight loop.
    QTimer::singleShot(vidaMs, this, [this, s] {
        --m_meioAbertasAgora;
        fecha(s, true);
    });
}

// connect -> more than the buffer bound without a pause -> pause -> identify
// -> an event frame far too long (read up to its 23rd byte: stored and
// acknowledged) -> a proper event (acknowledged) -> close; and again while
// active.
void Perturbador::cicloExcessivo(Excessivo& e) {
    using P = Excessivo::Passo;
    if (!m_ativo) {
        if (e.conexao) e.conexao->socket().abort();
        e.passo = P::Parado;
        return;
    }
    ++m_cont.excessoCiclos;
    if (e.conexao) {
        // The old connection's signals are cut before it is given up: a late disconnect would
        // otherwise reach the handlers, which work on the same Excessivo, and disturb the new
        // cycle.
        e.conexao->socket().disconnect();
        e.conexao->disconnect();
        e.conexao.release()->deleteLater();
    }
    // The timer outlives the connection; without this each cycle would add one more timeout
    // handler.
    e.espera.disconnect();
    e.conexao = std::make_unique<sim::SimPainelNovo>(identificacaoNova(e.numero, perfilDe(e.numero, 0)));
    e.conexao->setGuardarRecebido(false);
    e.conexao->socket().bind(m_parametros.origem, 0);
    sim::SimPainelNovo& c = *e.conexao;
    // The next cycle replaces the connection, so it starts from the event loop and not inside one
    // of that connection's own signals. The 100 ms also keep a refused device from retrying
    // without a pause.
    auto proximo = [this, &e] { QTimer::singleShot(100, this, [this, &e] { cicloExcessivo(e); }); };
    auto espera = [&e](int ms) { e.espera.start(ms); };

    connect(&c, &sim::SimConexao::conectado, this, [&e, espera] {
        std::uniform_int_distribution<int> letra('a', 'z');
        // Seeded with the device's number, so a device sends the same letters in each cycle.
        // Lower-case letters hold none of the characters "{", "$" and "!" that begin a message.
        std::mt19937 s(e.numero);
        QByteArray excesso(kExcessoBytes, 'a');
        for (char& ch : excesso) ch = char(letra(s));
        e.conexao->enviar(excesso);
        e.passo = Excessivo::Passo::Excesso;
        espera(kSilencioAposExcessoMs);
    });
    connect(&c, &sim::SimConexao::desconectado, this, [this, &e, proximo] {
        // Parado means that the cycle was already over; in any other step the close came from
        // outside and is counted.
        if (e.passo != Excessivo::Passo::Parado) ++m_cont.fechadasPeloReceptor;
        e.passo = Excessivo::Passo::Parado;
        e.espera.stop();
        proximo();
    });
    connect(&c, &sim::SimConexao::respostaRecebida, this, [this, &e, espera](const QByteArray& r) {
        // An answer that does not fit both the step and the last frame is ignored, and the step's
        // time limit goes on running.
        if (e.passo == P::Identificando && sim::isLiberacao(r, e.enviado)) {
            ++m_cont.excessoIdentificados;
            ++e.sequencia;
            // Bytes 5 to 23 of a proper event frame, counted from 1: the 19 bytes after its 4-byte
            // head. Then 231 times '7' fill the data up to 250.
            QByteArray dados = sim::montarQuadroEvento(0, eventoNovo(e.numero, e.sequencia)).mid(4, 19);
            dados += QByteArray(250 - dados.size(), '7');  // 255 bytes in all: the longest frame there is
            e.enviado = e.conexao->enviarQuadro('$', dados);
            e.passo = P::QuadroLongo;
            espera(kRespostaMs);
        } else if (e.passo == P::QuadroLongo && sim::isAckForEvent(r, e.enviado)) {
            ++m_cont.excessoLongoConfirmado;
            m_confirmados.emplace_back(e.numero, e.sequencia);
            ++e.sequencia;
            // The proper event waits for the long one's acknowledgement; without it the time limit
            // ends the cycle.
            e.enviado = e.conexao->enviarEvento(eventoNovo(e.numero, e.sequencia));
            e.passo = P::Evento;
            espera(kRespostaMs);
        } else if (e.passo == P::Evento && sim::isAckForEvent(r, e.enviado)) {
            ++m_cont.excessoConfirmados;
            m_confirmados.emplace_back(e.numero, e.sequencia);
            e.passo = P::Parado;
            e.espera.stop();
            // With the socket's signals cut, its close does not come back as a disconnect, so the
            // next cycle is scheduled here.
            e.conexao->socket().disconnect();
            e.conexao->desconectar();
            QTimer::singleShot(100, this, [this, &e] { cicloExcessivo(e); });
        }
    });
    connect(&e.espera, &QTimer::timeout, this, [this, &e, espera, proximo] {
        switch (e.passo) {
            // Here the timeout is no failure: the silence after the excess is over, and the device
            // identifies itself on the same connection.
            case P::Excesso:
                e.enviado = e.conexao->identificar();
                e.passo = P::Identificando;
                espera(kRespostaMs);
                return;
            default:  // an answer that did not come: connecting, identifying, or an event
                ++m_cont.excessoSemResposta;
                e.passo = P::Parado;
                e.conexao->socket().abort();
                proximo();
                return;
        }
    });
    e.passo = P::Conectando;
    espera(kRespostaMs);
    c.conectar(m_parametros.host, m_parametros.porta);
}

void Perturbador::relata() {
    // The names are the keys that ProcessoAuxiliar::campo looks up. meioAbertasAgora is the
    // present number and may fall; the others only grow.
    const std::pair<const char*, qint64> campos[] = {
        {"lixo", m_cont.lixo},
        {"meioAbertas", m_cont.meioAbertas},
        {"meioAbertasAgora", m_meioAbertasAgora},
        {"falhasConexao", m_cont.falhasConexao},
        {"fechadasPeloReceptor", m_cont.fechadasPeloReceptor},
        {"meioFechadasEncerradas", m_cont.meioFechadasEncerradas},
        {"excessoCiclos", m_cont.excessoCiclos},
        {"excessoIdentificados", m_cont.excessoIdentificados},
        {"excessoLongoConfirmado", m_cont.excessoLongoConfirmado},
        {"excessoConfirmados", m_cont.excessoConfirmados},
        {"excessoSemResposta", m_cont.excessoSemResposta},
    };
    QByteArray t = "perturbacao t=" + QByteArray::number(agoraMs());
    for (const auto& [nome, valor] : campos) t += ' ' + QByteArray(nome) + '=' + QByteArray::number(valor);
    CanalDeLinhas::escreve(t);
}

}  // namespace bench
