/*
 * Runs one TCP peer: outgoing messages are written whole or in paced pieces, and incoming bytes
 * are cut into replies by the derived class's cortar. aoLer adds to m_buffer, and processar takes
 * whole messages from it, queues them in m_respostas and signals them. A remainder waits for more
 * bytes, for the silence timer or for the connection to close. The waitFor functions and
 * semResposta run a nested event loop through esperar, which tests its condition again at each
 * atividade signal, so code that changes a waited state must emit it.
 */
#include "sim/SimConexao.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <utility>

namespace sim {

SimConexao::SimConexao(QObject* parent) : QObject(parent), m_socket(this) {
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit conectado();
        emit atividade();
    });
    // The leftover bytes are cut before desconectado() goes out, so its handlers already find the
    // last replies queued.
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_buffer.isEmpty()) processar(true);  // no more bytes can complete it
        emit desconectado();
        emit atividade();
    });
    // A refused connection reports an error without a disconnected signal; this is what lets
    // waitForConnected return before its time is up.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &SimConexao::atividade);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &SimConexao::atividade);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SimConexao::aoLer);
}

// The socket goes after this object's derived parts: nothing it signals while
// closing may reach them.
SimConexao::~SimConexao() {
    // This is QObject's disconnect: it drops the signal handlers, not the link. abort() on an open
    // socket signals disconnected, and that handler could reach the pure virtual cortar after the
    // derived part is gone.
    m_socket.disconnect();
    m_socket.abort();
}

void SimConexao::conectar(const QString& host, quint16 porta) { m_socket.connectToHost(host, porta); }

void SimConexao::desconectar() {
    // Qt still sends what the socket has buffered, but pieces in m_pendente have not reached it;
    // call waitForWritten() first when sending with a pause.
    if (m_socket.state() != QAbstractSocket::UnconnectedState) m_socket.disconnectFromHost();
}

bool SimConexao::isConectado() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

bool SimConexao::waitForConnected(int timeoutMs) {
    esperar(
        [this] {
            return m_socket.state() != QAbstractSocket::ConnectingState &&
                   m_socket.state() != QAbstractSocket::HostLookupState;
        },
        timeoutMs);
    return isConectado();
}

bool SimConexao::waitForDisconnected(int timeoutMs) {
    return esperar([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

void SimConexao::enviar(const QByteArray& mensagem) {
    // The direct write needs an empty queue: after a change back to whole writes, a new message
    // must not overtake pieces still pending.
    if (m_tamanhoPedaco <= 0 && m_pendente.isEmpty()) {
        m_socket.write(mensagem);
        return;
    }
    m_pendente += mensagem;
    if (m_pausaPedacoMs <= 0) {
        while (!m_pendente.isEmpty()) escreverPedaco();
        return;
    }
    QTimer& t = temporizador(m_pacing, &SimConexao::escreverPedaco);
    // 10 bytes with piece size 4 go out as 4 now, 4 after one pause and 2 after the next. While
    // the timer runs, a new message only joins the queue.
    if (!t.isActive()) {
        escreverPedaco();
        t.start(m_pausaPedacoMs);
    }
}

void SimConexao::enviarJuntos(const QList<QByteArray>& mensagens) { enviar(mensagens.join()); }

void SimConexao::setTamanhoPedaco(int bytes) { m_tamanhoPedaco = bytes; }
void SimConexao::setPausaEntrePedacosMs(int ms) { m_pausaPedacoMs = ms; }

void SimConexao::escreverPedaco() {
    // If the piece size was set to 0 meanwhile, all that is pending goes out in one write.
    const qsizetype n = m_tamanhoPedaco > 0 ? m_tamanhoPedaco : m_pendente.size();
    m_socket.write(m_pendente.left(n));
    m_pendente.remove(0, n);
    // Without the flush, Qt could gather several pieces in its buffer and send them as one write.
    m_socket.flush();
    if (m_pendente.isEmpty() && m_pacing) m_pacing->stop();
    emit atividade();
}

// Covers the queue and Qt's buffer; it does not tell that the peer has read the bytes.
bool SimConexao::waitForWritten(int timeoutMs) {
    return esperar([this] { return m_pendente.isEmpty() && m_socket.bytesToWrite() == 0; }, timeoutMs);
}

std::optional<QByteArray> SimConexao::waitForReply(int timeoutMs) {
    esperar([this] { return !m_respostas.isEmpty() || m_socket.state() == QAbstractSocket::UnconnectedState; },
            timeoutMs);
    if (m_respostas.isEmpty()) return std::nullopt;
    return m_respostas.takeFirst();
}

// Each wake-up scans the queue from the start, so `aceita` may see the same reply several times
// and should have no side effects.
std::optional<QByteArray> SimConexao::waitForReply(const std::function<bool(const QByteArray&)>& aceita,
                                                   int timeoutMs) {
    qsizetype i = -1;
    auto achou = [&] {
        for (i = 0; i < m_respostas.size(); ++i)
            if (aceita(m_respostas.at(i))) return true;
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    };
    esperar(achou, timeoutMs);
    if (!achou()) return std::nullopt;
    // achou is also true when the connection is closed; i then stands past the end, meaning that
    // no reply matched.
    if (i >= m_respostas.size()) return std::nullopt;
    return m_respostas.takeAt(i);
}

// A reply already queued fails this at once and stays queued. A closed connection does not shorten
// the wait.
bool SimConexao::semResposta(int timeoutMs) {
    esperar([this] { return !m_respostas.isEmpty(); }, timeoutMs);
    return m_respostas.isEmpty();
}

QList<QByteArray> SimConexao::tomarRespostas() { return std::exchange(m_respostas, {}); }

// m_buffer is left alone, so a message half received before the call is still completed after it.
void SimConexao::limparRecebido() {
    m_recebido.clear();
    m_respostas.clear();
}

void SimConexao::aoLer() {
    const QByteArray dados = m_socket.readAll();
    if (m_guardar) m_recebido += dados;
    m_buffer += dados;
    processar(false);
}

void SimConexao::processar(bool fimDosDados) {
    const Corte c = cortar(m_buffer, fimDosDados);
    // Removed before the signals below, so a handler that runs the event loop cannot have the same
    // bytes cut twice.
    m_buffer.remove(0, c.consumidos);
    for (const QByteArray& r : c.mensagens) {
        if (m_guardar) m_respostas.append(r);
        emit respostaRecebida(r);
    }
    // Starting a running timer restarts it, so the quiet time counts from the latest bytes.
    if (!m_buffer.isEmpty())
        temporizador(m_silencio, &SimConexao::aoSilencio).start(m_pausaSilencioMs);
    else if (m_silencio)
        m_silencio->stop();
    emit atividade();
}

void SimConexao::aoSilencio() { processar(true); }

// Creates and connects the timer on first use. Until then the pointer is null, which is why the
// callers test it before stop().
QTimer& SimConexao::temporizador(std::unique_ptr<QTimer>& t, void (SimConexao::*aoDisparar)()) {
    if (!t) {
        t = std::make_unique<QTimer>();
        connect(t.get(), &QTimer::timeout, this, aoDisparar);
    }
    return *t;
}

// The condition is tested before the deadline, so one already met succeeds even with a timeout of
// 0. The deadline is set once, so unrelated activity cannot lengthen the wait.
bool SimConexao::esperar(const std::function<bool()>& condicao, int timeoutMs) {
    const QDeadlineTimer prazo(timeoutMs);
    while (!condicao()) {
        if (prazo.hasExpired()) return false;
        QEventLoop loop;
        QTimer limite;
        limite.setSingleShot(true);
        connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &SimConexao::atividade, &loop, &QEventLoop::quit);
        limite.start(int(qMax<qint64>(1, prazo.remainingTime())));
        loop.exec();
    }
    return true;
}

}  // namespace sim
