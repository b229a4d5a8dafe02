#pragma once

#include <QTcpSocket>
#include <QTimer>

#include "link/TEscritorPortaProgramador.h"
#include "moduleprogrammer/ITransporteModulo.h"
#include "moduleprogrammer/TTemposModulo.h"

namespace t520 {

// The way to the module through the receiver's programmer port. The session
// identifies itself ("PROGRA") until the receiver accepts ("KRV" 0xC7), then
// asks whether the module is on line (0xB3 "," 0xCD "," identifier ",") until
// it is, then keeps the link with "@" every 10 s. It never gives up: the
// receiver may start later, and an off-line or unknown module is asked about
// again; that the receiver has no such module is signalled each time it says
// so. A socket opened anew (after a drop) identifies itself and asks
// again. Messages for the module travel as 0xB3 "," 0xB4 "," identifier ","
// message; "PROGRA", "@" and texts that start with 0xB3 go as they are.
// Once the module is on line, what the receiver hands on is the module's
// but for its "@" answers. Every message goes through the programmer port's
// spaced writer.
class TSessaoRelay : public ITransporteModulo {
    Q_OBJECT
public:
    TSessaoRelay(QString host, quint16 porta, QByteArray identificador, const TTemposModulo& tempos,
                 QObject* parent = nullptr);
    // The socket closes without a word.
    ~TSessaoRelay() override { m_socket.disconnect(this); }

    // The session's timer on (relay mode starts it with the program).
    void inicia();

    bool abre() override { return true; }
    bool aberto() const override { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void envia(const QByteArray& mensagem) override;

    bool FConexaoAceita() const { return m_conexaoAceita; }
    bool FModuloOnline() const { return m_moduloOnline; }
    int FTentativasRelay() const { return m_tentativas; }

    static inline const QByteArray kIdentificacao = QByteArrayLiteral("PROGRA");
    static inline const QByteArray kKeepAlive = QByteArrayLiteral("@");

private:
    void tick();
    void leitura();
    void abreSocket();
    void escreve(const QByteArray& bytes);
    QByteArray consultaOnLine() const;

    QString m_host;
    quint16 m_porta;
    QByteArray m_identificador;
    const TTemposModulo& m_tempos;
    QTimer m_timer;
    QByteArray m_buffer;  // FBufferSocket
    bool m_conexaoAceita = false;
    bool m_moduloOnline = false;
    int m_tentativas = 0;
    // After the members above, so that its closing signals still reach them;
    // its writer goes first.
    QTcpSocket m_socket;
    enlace::TEscritorPortaProgramador m_escritor;
};

}  // namespace t520
