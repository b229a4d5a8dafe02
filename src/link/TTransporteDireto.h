#pragma once

#include <QSslSocket>
#include <QTimer>
#include <optional>

#include "link/ITransporte.h"
#include "link/TCortaRespostas.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"

namespace enlace {

// The scramble of the plain direct link: each byte's eight bits rotated left
// by this count going to the panel, right coming back. Shared with the panels.
inline constexpr int kRotacaoEthernet = 3;
quint8 RotacionaEnvio(quint8 b);
quint8 RotacionaRecepcao(quint8 b);

// Link error codes of socket failures on the direct link.
int CodigoErroSocket(QAbstractSocket::SocketError erro);

// The panel's TLS setting as its row keeps it (KRV_PAINEL.SSL_ENABLED).
struct TConfigDireto {
    QString sslEnabled;  // "T", "F" or empty
    QString arquivoCA;   // certificates trusted besides the system's store; empty: none
};

// The direct TCP link to a panel, with TLS or with the plain scramble. The
// panel's certificate is validated by its chain (the system's store plus the
// CA file); the panel is addressed by IP, so a name mismatch alone is
// accepted, and nothing else. TLS 1.0 to 1.2 are offered on this socket only.
//
// A certificate that does not validate ends the connection with its message
// and is never a reason to try the plain link. A panel that drops a working
// connection is opened again 2 s later with the other setting, unless its
// row says "T"; when that reopening drops too, or is not up (handshake
// included) within a reply wait, the transfer ends. The setting that
// worked is handed on to be stored in the row. A name that does not resolve
// is reported, never opened.
class TTransporteDireto : public ITransporte {
    Q_OBJECT
public:
    TTransporteDireto(const platform::Clock& clock, const TTemposEnlace& tempos, TConfigDireto config,
                      QObject* parent = nullptr);
    // The socket closes without a word: no drop or error is reported.
    ~TTransporteDireto() override { m_socket.disconnect(this); }

    // Resolves the address and opens the socket with TLS unless the row says "F".
    void AbreEthernet(const QString& endereco, quint16 porta);
    // Closes the link; no reopening follows. Called while a socket error is
    // being reported, it closes the socket once that report is over.
    void DesconectaEthernet();

    void envia(const QByteArray& quadro) override;
    void defineContexto(TContextoResposta contexto) override { m_corta.defineContexto(contexto); }
    qint64 tempoRespostaMs() const override { return m_tempos.tempoRespostaMs; }

    bool UsaTLS() const { return m_usaTLS; }
    bool Conectado() const;

    static constexpr int kReconexaoMs = 2000;
    static constexpr int kCodigoNomeNaoResolvido = 11001;

signals:
    // The setting that worked, for KRV_PAINEL.SSL_ENABLED ("T" or "F").
    void GravaSSL(const QString& valor);
    // The way was opened again with the other setting: the link's send count starts over.
    void Reaberto();
    // The reopening dropped too: the current transfer ends.
    void Caiu();
    // A socket failure, by its link error code, with its text.
    void ErroSocket(int codigo, const QString& texto);
    // The panel's certificate did not validate: the connection is ended, the
    // text says which checks failed and for which panel.
    void CertificadoRecusado(const QString& texto);

private:
    enum class Estado { Fechado, Normal, Reaberto };
    void abre();
    void conectado();
    void desconectado();
    void leitura();
    void configuraTLS();
    void fecha();
    void reportaErro(QAbstractSocket::SocketError erro);
    void recusaCertificado();

    const platform::Clock& m_clock;
    const TTemposEnlace& m_tempos;
    TConfigDireto m_config;
    QTimer m_reconexao;
    QTimer m_prazoReabertura;  // the reopened way must be up within a reply wait
    TCortaRespostas m_corta;
    QString m_endereco;
    quint16 m_porta = 0;
    bool m_usaTLS = true;
    QString m_falhaCertificado;  // the failed checks of the last handshake
    Estado m_estado = Estado::Fechado;
    bool m_tratandoErro = false;  // a socket error is being reported
    // Last, so that it goes first: its closing signals still reach the members above.
    QSslSocket m_socket;
};

}  // namespace enlace
