#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include "console/ComandosDispositivo.h"
#include "console/IMensagens.h"
#include "console/TMensagensReceptor.h"

namespace console {

// The periods of the link; tests shorten them.
struct TTemposLigacao {
    int keepAliveMs = 60000;          // "@" while the link is up
    int esperaConfirmacaoMs = 35000;  // a command's wait for its acknowledgement
    int intervaloMensagensMs = 100;   // the receiver ends an unframed message at a quiet pause
    int silencioLeituraMs = 30;       // bytes that may begin a "KRV" tag wait that long for the rest
};

// The console's one connection to the receiver's device port, on the main
// thread. On each connection it announces itself ("<") and keeps the link
// alive ("@"); it sends each command in a write of its own, spaced so that the
// receiver sees separate messages, and waits for the acknowledgement. What the
// receiver sends is cut into its messages as it arrives (TMensagensReceptor),
// and each is matched to the commands waiting. Socket errors are never shown: the link reports itself down and
// the hub's failure alarm asks for a new attempt, which starts only when none
// is under way (a receiver slow to accept is still reached).
class TClienteReceptor : public QObject {
    Q_OBJECT

public:
    explicit TClienteReceptor(IMensagens& mensagens, TTemposLigacao tempos = {}, QObject* parent = nullptr);
    // Takes effect at each timer's next start.
    void SetTempos(const TTemposLigacao& tempos);

    // A new attempt to that address, unless one is under way.
    void ConfiguraClientSocket(const QString& host, quint16 porta);
    // Closes the link and opens it to that address (the settings changed).
    void AtualizarParametrosClientSocket(const QString& host, quint16 porta);
    bool Conectado() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // Sends the command to the selected device and waits for its
    // acknowledgement; a command that cannot be built for that device sends
    // nothing and shows "Falha ao enviar comando!" at once (false).
    bool EnviarComando(TComando comando, const TDispositivoComandado& dispositivo);
    bool AguardandoConfirmacao() const { return m_tmrComando.isActive(); }

signals:
    void LigacaoEstabelecida();
    void LigacaoPerdida();
    // The wait ended with an acknowledgement.
    void ComandoConfirmado();
    // The wait ended without one, after the operator saw the message.
    void ComandoSemConfirmacao();

private:
    struct TMensagem {
        QByteArray bytes;
        bool comando = false;
    };

    void conecta(const QString& host, quint16 porta);
    void aoConectar();
    void aoPerder();
    void enfileira(const QByteArray& bytes, bool comando);
    void escreveProxima();
    void aoLer();
    void confere(const QByteArray& mensagem);
    void aoEsgotarEspera();

    IMensagens& m_mensagens;
    QTcpSocket m_socket;
    QList<TMensagem> m_fila;
    QList<QByteArray> m_idsComandados;
    TMensagensReceptor m_leitura;
    QTimer m_tmrHeartBeat;
    QTimer m_tmrComando;
    QTimer m_espacamento;
    QTimer m_silencio;
    bool m_conectando = false;
};

}  // namespace console
