#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <optional>

#include "sim/Cortes.h"

class QTimer;

namespace sim {

// One simulated peer of the receiver on one TCP connection. It writes messages
// (whole, cut into pieces, or several in one write), keeps what it receives and
// cuts it into replies by the structure its kind of peer expects.
//
// Two ways of use:
// - in tests, synchronously: conectar() then waitForConnected(), enviar(), and
//   waitForReply(timeoutMs), which runs the event loop until a reply is cut or
//   the time is up (nothing else is blocked: a receiver in the same process
//   keeps working);
// - in a load generator, event-driven: react to conectado(), respostaRecebida()
//   and desconectado(); with setGuardarRecebido(false) nothing is kept, so that
//   thousands of peers stay small.
class SimConexao : public QObject {
    Q_OBJECT

public:
    ~SimConexao() override;

    void conectar(const QString& host, quint16 porta);
    void desconectar();
    bool isConectado() const;
    bool waitForConnected(int timeoutMs);
    bool waitForDisconnected(int timeoutMs);

    // Writes one message. With a piece size, the message goes out in pieces of
    // that many bytes, each its own write, pushed to the network at once, and
    // with the pause between pieces when one is set.
    void enviar(const QByteArray& mensagem);
    // Several messages joined in one write.
    void enviarJuntos(const QList<QByteArray>& mensagens);
    void setTamanhoPedaco(int bytes);  // 0: each write whole (default); 1: one byte at a time
    void setPausaEntrePedacosMs(int ms);
    // Until every byte written so far has left this side.
    bool waitForWritten(int timeoutMs);

    // The next reply not yet taken, waiting up to the time given; nothing when
    // the time is up or the connection is closed without one.
    std::optional<QByteArray> waitForReply(int timeoutMs);
    // The first reply, taken or arriving, that `aceita` accepts; the others stay
    // queued in their order.
    std::optional<QByteArray> waitForReply(const std::function<bool(const QByteArray&)>& aceita, int timeoutMs);
    // True when no reply arrives within the time given.
    bool semResposta(int timeoutMs);
    // Replies not yet taken, oldest first; tomarRespostas() takes them all.
    const QList<QByteArray>& respostas() const { return m_respostas; }
    QList<QByteArray> tomarRespostas();
    // Every byte received since the start (or the last limparRecebido()).
    const QByteArray& recebido() const { return m_recebido; }
    void limparRecebido();

    // Whether received bytes and replies are kept (default) or only signalled.
    void setGuardarRecebido(bool guardar) { m_guardar = guardar; }
    // How long the line must stay quiet before bytes that form no whole message
    // are taken as one (default 50 ms).
    void setPausaSilencioMs(int ms) { m_pausaSilencioMs = ms; }

    QTcpSocket& socket() { return m_socket; }

signals:
    void conectado();
    void desconectado();
    void respostaRecebida(const QByteArray& resposta);
    // Anything happened on the connection; wakes the bounded waits.
    void atividade();

protected:
    explicit SimConexao(QObject* parent = nullptr);
    // Cuts the buffered bytes into replies by this peer's kind.
    virtual Corte cortar(const QByteArray& dados, bool fimDosDados) const = 0;

private:
    void aoLer();
    void processar(bool fimDosDados);
    void escreverPedaco();
    bool esperar(const std::function<bool()>& condicao, int timeoutMs);
    QTimer& temporizador(std::unique_ptr<QTimer>& t, void (SimConexao::*aoDisparar)());
    void aoSilencio();

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QByteArray m_recebido;
    QList<QByteArray> m_respostas;
    QByteArray m_pendente;  // pieces not yet written
    std::unique_ptr<QTimer> m_pacing;
    std::unique_ptr<QTimer> m_silencio;
    int m_tamanhoPedaco = 0;
    int m_pausaPedacoMs = 0;
    int m_pausaSilencioMs = 50;
    bool m_guardar = true;
};

}  // namespace sim
