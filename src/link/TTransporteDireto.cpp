/*
 * Links to a panel over one socket, either in TLS or in plain bytes with their bits rotated, and
 * finds out which of the two the panel accepts. AbreEthernet resolves the address and abre
 * connects; a drop in Normal moves to Reaberto, and m_reconexao then opens again with the other
 * setting. Bytes received there bring the state back to Normal, while a second drop ends in Caiu.
 * A setting of "T" allows no such switch. Estado::Fechado marks a link that is down on purpose or
 * given up, and makes later drops silent.
 */
#include "link/TTransporteDireto.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslConfiguration>

namespace enlace {

namespace {

// Link error codes of the socket failures (the codes the error window knows).
struct TErroSocket {
    QAbstractSocket::SocketError erro;
    int codigo;
};
constexpr TErroSocket kErrosSocket[] = {
    {QAbstractSocket::ConnectionRefusedError, 10061}, {QAbstractSocket::SocketTimeoutError, 10060},
    {QAbstractSocket::RemoteHostClosedError, 10054},  {QAbstractSocket::HostNotFoundError, 11001},
    {QAbstractSocket::NetworkError, 10051},           {QAbstractSocket::SslHandshakeFailedError, 10054},
};
constexpr int kCodigoErroGenerico = 10050;

}  // namespace

// The two rotations undo each other, and the cast cuts the bits shifted above the byte. If the
// rotation were 3, 0x81 would go out as 0x0C and be read back as 0x81.
quint8 RotacionaEnvio(quint8 b) { return quint8((b << kRotacaoEthernet) | (b >> (8 - kRotacaoEthernet))); }
quint8 RotacionaRecepcao(quint8 b) { return quint8((b >> kRotacaoEthernet) | (b << (8 - kRotacaoEthernet))); }

int CodigoErroSocket(QAbstractSocket::SocketError erro) {
    for (const TErroSocket& e : kErrosSocket)
        if (e.erro == erro) return e.codigo;
    return kCodigoErroGenerico;
}

TTransporteDireto::TTransporteDireto(const platform::Clock& clock, const TTemposEnlace& tempos, TConfigDireto config,
                                     QObject* parent)
    : ITransporte(parent),
      m_clock(clock),
      m_tempos(tempos),
      m_config(std::move(config)),
      m_corta(TCortaRespostas::Modo::Direto, tempos.parcialMaximoMs) {
    m_reconexao.setSingleShot(true);
    m_reconexao.setInterval(kReconexaoMs);
    connect(&m_reconexao, &QTimer::timeout, this, [this] {
        // Switched before abre, which reads it to choose the kind of connection.
        m_usaTLS = !m_usaTLS;
        abre();
        m_prazoReabertura.start(int(m_tempos.tempoRespostaMs));
        emit atividade();
        emit Reaberto();
    });
    // A plain panel never answers the TLS greeting: without a deadline every
    // later frame would be dropped unsent until the send limit.
    m_prazoReabertura.setSingleShot(true);
    connect(&m_prazoReabertura, &QTimer::timeout, this, [this] {
        // The deadline means nothing once bytes have arrived or the link is usable; a TCP
        // connection still waiting for its handshake does not count as usable.
        if (m_estado != Estado::Reaberto || Conectado()) return;
        // Read before fecha, because the abort changes the socket's state.
        const bool ligado = m_socket.state() == QAbstractSocket::ConnectedState;
        fecha();  // a connected socket reports the drop itself
        if (!ligado) desconectado();
    });
    connect(&m_socket, &QSslSocket::connected, this, &TTransporteDireto::conectado);
    // TLS is reported as working only after the handshake, not when the TCP connection opens.
    connect(&m_socket, &QSslSocket::encrypted, this, [this] { emit GravaSSL(QStringLiteral("T")); });
    connect(&m_socket, &QSslSocket::disconnected, this, &TTransporteDireto::desconectado);
    connect(&m_socket, &QSslSocket::readyRead, this, &TTransporteDireto::leitura);
    connect(&m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& erros) {
        // The panel is addressed by IP: a name mismatch alone is accepted.
        QList<QSslError> nome;
        QStringList falhas;
        for (const QSslError& e : erros) {
            if (e.error() == QSslError::HostNameMismatch)
                nome << e;
            else if (!falhas.contains(e.errorString()))
                falhas << e.errorString();
        }
        // Has to be called inside this slot for the handshake to go on. With any other error
        // present nothing is ignored, Qt ends the handshake, and the text kept below turns the
        // failure into a certificate refusal.
        if (falhas.isEmpty()) return m_socket.ignoreSslErrors(nome);
        m_falhaCertificado = QStringLiteral("O certificado da central %1:%2 não foi validado: %3.")
                                 .arg(m_endereco)
                                 .arg(m_porta)
                                 .arg(falhas.join(QStringLiteral("; ")));
    });
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &TTransporteDireto::reportaErro);
}

void TTransporteDireto::reportaErro(QAbstractSocket::SocketError erro) {
    if (!m_falhaCertificado.isEmpty()) return recusaCertificado();
    // A drop is handled by the disconnect; a connection that never came is an error.
    if (erro == QAbstractSocket::RemoteHostClosedError && m_estado != Estado::Fechado) return;
    // An error on a link that is still up is not reported; if the link then falls, desconectado
    // deals with it.
    if (m_estado == Estado::Normal && m_socket.state() == QAbstractSocket::ConnectedState) return;
    // A receiver of the signal may call DesconectaEthernet. While this flag is set that call only
    // marks the link closed, so the socket is not aborted inside its own error signal; the close
    // follows below.
    m_tratandoErro = true;
    emit ErroSocket(CodigoErroSocket(erro), m_socket.errorString());
    m_tratandoErro = false;
    if (m_estado == Estado::Fechado) fecha();
}

// Once per handshake, by the error or the drop that follows the failed
// checks; the socket closes after the report.
void TTransporteDireto::recusaCertificado() {
    if (m_estado == Estado::Fechado) return;
    // Set before the signal and the close, so the drop that the abort causes, or a second error,
    // finds the link closed and is not reported again.
    m_estado = Estado::Fechado;
    m_reconexao.stop();
    m_prazoReabertura.stop();
    m_tratandoErro = true;
    emit CertificadoRecusado(m_falhaCertificado);
    m_tratandoErro = false;
    fecha();
}

bool TTransporteDireto::Conectado() const {
    // In TLS mode an open TCP connection is not enough: frames are refused until encryption is up.
    return m_socket.state() == QAbstractSocket::ConnectedState && (!m_usaTLS || m_socket.isEncrypted());
}

void TTransporteDireto::AbreEthernet(const QString& endereco, quint16 porta) {
    DesconectaEthernet();
    m_porta = porta;
    // An empty setting starts with TLS and may fall back to plain; "T" stays with TLS; another
    // value, such as the "F" saved by conectado, starts plain and may try TLS.
    m_usaTLS = m_config.sslEnabled.isEmpty() || m_config.sslEnabled == QLatin1String("T");
    m_falhaCertificado.clear();
    const QHostAddress ip(endereco);
    if (!ip.isNull()) {
        m_endereco = ip.toString();
        return abre();
    }
    // The name is looked up without blocking; one that does not resolve is reported.
    QHostInfo::lookupHost(endereco, this, [this, endereco](const QHostInfo& info) {
        if (info.addresses().isEmpty())
            return emit ErroSocket(kCodigoNomeNaoResolvido, QStringLiteral("Endereço não encontrado: ") + endereco);
        m_endereco = info.addresses().first().toString();
        abre();
    });
}

void TTransporteDireto::DesconectaEthernet() {
    m_reconexao.stop();
    m_prazoReabertura.stop();
    // Comes before fecha, so the disconnect raised by the abort is ignored and no Caiu follows a
    // close that was asked for.
    m_estado = Estado::Fechado;
    if (!m_tratandoErro) fecha();
}

void TTransporteDireto::fecha() {
    m_socket.abort();
    // A partial reply from the old connection must not be joined to the first bytes of the next.
    m_corta.limpa();
}

void TTransporteDireto::configuraTLS() {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    if (!m_config.arquivoCA.isEmpty()) {
        QList<QSslCertificate> cas = c.caCertificates();
        // Added to the system's authorities, not put in their place.
        cas << QSslCertificate::fromPath(m_config.arquivoCA);
        c.setCaCertificates(cas);
    }
    // Panels speak TLS 1.0 to 1.2; 1.0 and 1.1 need the lowered security
    // level, set on this socket only. Qt marks the 1.0 floor deprecated, but
    // the panels in the field need it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    c.setProtocol(QSsl::TlsV1_0OrLater);
#pragma GCC diagnostic pop
    c.setBackendConfigurationOption("MaxProtocol", "TLSv1.2");
    c.setBackendConfigurationOption("CipherString", "DEFAULT:@SECLEVEL=0");
    c.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket.setSslConfiguration(c);
}

void TTransporteDireto::abre() {
    fecha();
    // Only a closed link becomes Normal. Reaberto is kept, so that desconectado knows the other
    // setting has already been tried.
    if (m_estado == Estado::Fechado) m_estado = Estado::Normal;
    if (m_usaTLS) {
        configuraTLS();
        // The third argument is the name checked against the certificate. It is the IP address
        // here, which is why sslErrors lets a name mismatch pass.
        m_socket.connectToHostEncrypted(m_endereco, m_porta, m_endereco);
    } else {
        m_socket.connectToHost(m_endereco, m_porta);
    }
}

void TTransporteDireto::conectado() {
    if (!m_usaTLS) emit GravaSSL(QStringLiteral("F"));
}

// Decides what a drop means by the state. Starting from "F", the first drop leads to Reaberto and
// a TLS attempt after kReconexaoMs; if that drops before any byte comes, the link closes with
// Caiu. A certificate failure takes precedence over both, as switching to plain would bypass the
// check.
void TTransporteDireto::desconectado() {
    switch (m_estado) {
        case Estado::Fechado: return;
        case Estado::Normal:
            if (!m_falhaCertificado.isEmpty()) return recusaCertificado();
            if (m_config.sslEnabled == QLatin1String("T")) {
                m_estado = Estado::Fechado;
                emit Caiu();
                return;
            }
            m_estado = Estado::Reaberto;
            m_reconexao.start();
            return;
        case Estado::Reaberto:
            if (!m_falhaCertificado.isEmpty()) return recusaCertificado();
            m_prazoReabertura.stop();
            m_estado = Estado::Fechado;
            emit Caiu();
            return;
    }
}

void TTransporteDireto::envia(const QByteArray& quadro) {
    if (!Conectado()) return;  // a frame for a closed link is dropped
    // What is left of an earlier reply is dropped, so it cannot be taken as the start of the
    // answer to this frame.
    m_corta.limpa();
    QByteArray bytes = quadro;
    // Only plain links rotate the bytes; under TLS the frame goes out unchanged.
    if (!m_usaTLS)
        for (char& c : bytes) c = char(RotacionaEnvio(quint8(c)));
    m_socket.write(bytes);
}

void TTransporteDireto::leitura() {
    QByteArray bytes = m_socket.readAll();
    if (bytes.isEmpty()) return;
    if (!m_usaTLS)
        for (char& c : bytes) c = char(RotacionaRecepcao(quint8(c)));
    // From here a later drop may switch the setting again, and the reopening deadline finds
    // nothing to do.
    if (m_estado == Estado::Reaberto) m_estado = Estado::Normal;  // the other setting works
    emit atividade();
    // One read may complete several replies or none; m_corta keeps an unfinished one for the next
    // read, with the clock to judge its age.
    for (const QByteArray& r : m_corta.recebe(bytes, m_clock.elapsedMs())) emit resposta(r);
}

}  // namespace enlace
