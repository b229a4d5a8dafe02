#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <functional>

namespace rx {

// One listening port of the receiver. It listens on every IPv4 address with a
// deep backlog (thousands of devices reconnect at once after a restart). When
// accepting fails because the process ran out of file descriptors, a plain
// server stops accepting for good; this one pauses, says so once, and tries
// again shortly. Before it comes to that, a connection accepted while only
// the reserve of open files is left makes room for itself by closing another
// that has not identified itself (see setAbreEspaco), or, when there is none,
// is closed at once, so that the log and the database always have files to
// work with; the refusals are logged, the first one at once and their count
// when connections are accepted again.
class TServidorSocket : public QObject {
    Q_OBJECT
public:
    static constexpr int kBacklog = 4096;
    static constexpr int kPausaAposErroMs = 500;
    static constexpr int kReservaArquivos = 64;

    explicit TServidorSocket(QObject* parent = nullptr);

    // Opens the port; false with erro() set when it cannot. Closes first when open.
    bool abre(quint16 porta);
    void fecha();
    bool aberto() const { return m_servidor.isListening(); }
    quint16 porta() const { return m_porta; }
    QString erro() const { return m_erro; }
    bool portaEmUso() const { return m_emUso; }
    // abreEspaco closes a connection to make room for a new one; false when
    // there is none it may close.
    void setAbreEspaco(std::function<bool()> abreEspaco) { m_abreEspaco = std::move(abreEspaco); }

signals:
    void novaConexao(QTcpSocket* socket);
    void falhaAoAceitar(const QString& mensagem);

private:
    void aceitaPendentes();
    void erroAoAceitar(QAbstractSocket::SocketError erro);
    bool semArquivosDeReserva(const QTcpSocket& socket) const;
    void recusa(QTcpSocket* socket);
    void fimDasRecusas();

    QTcpServer m_servidor;
    QTimer m_retomada;
    quint16 m_porta = 0;
    QString m_erro;
    bool m_emUso = false;
    bool m_avisado = false;
    long m_limiteArquivos = 0;  // read when the port opens
    quint64 m_recusadas = 0;    // since the last connection accepted
    std::function<bool()> m_abreEspaco;
};

}  // namespace rx
