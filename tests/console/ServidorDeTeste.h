#pragma once

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

// A stand-in for the receiver's device port: it cuts what each connection
// sends into messages at a 30 ms quiet pause, as the receiver does with
// messages that carry no length.
class ServidorDeTeste : public QObject {
public:
    static constexpr int SilencioMs = 30;

    struct Conexao {
        std::unique_ptr<QTcpSocket> socket;
        QByteArray pendente;
        QList<QByteArray> mensagens;
        QTimer silencio;
    };

    ServidorDeTeste() {
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) aceita(s);
        });
    }
    bool escuta(quint16 porta = 0) { return servidor.listen(QHostAddress::LocalHost, porta); }
    quint16 porta() const { return servidor.serverPort(); }

    Conexao& ultima() { return *conexoes.back(); }
    void envia(const QByteArray& bytes) {
        ultima().socket->write(bytes);
        ultima().socket->flush();
    }

    QTcpServer servidor;
    std::vector<std::unique_ptr<Conexao>> conexoes;

private:
    void aceita(QTcpSocket* s) {
        auto c = std::make_unique<Conexao>();
        Conexao* conexao = c.get();
        conexao->socket.reset(s);
        // Each write leaves at once, as its own segment: without this, a short
        // write waits for the previous one's acknowledgement and reaches the
        // console joined to the next.
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        conexao->silencio.setSingleShot(true);
        conexao->silencio.setInterval(SilencioMs);
        connect(&conexao->silencio, &QTimer::timeout, this,
                [conexao] { conexao->mensagens << std::exchange(conexao->pendente, {}); });
        connect(s, &QTcpSocket::readyRead, this, [conexao] {
            conexao->pendente += conexao->socket->readAll();
            conexao->silencio.start();
        });
        conexoes.push_back(std::move(c));
    }
};
