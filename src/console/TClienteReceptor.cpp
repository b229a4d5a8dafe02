#include "console/TClienteReceptor.h"

#include "console/ConfirmacaoComando.h"

namespace console {

namespace {
const QByteArray Anuncio = "<";
const QByteArray KeepAlive = "@";
const QString FalhaAoEnviar = "Falha ao enviar comando!";
}  // namespace

TClienteReceptor::TClienteReceptor(IMensagens& mensagens, TTemposLigacao tempos, QObject* parent)
    : QObject(parent), m_mensagens(mensagens) {
    m_tmrComando.setSingleShot(true);
    m_espacamento.setSingleShot(true);
    m_silencio.setSingleShot(true);
    SetTempos(tempos);

    connect(&m_socket, &QTcpSocket::connected, this, &TClienteReceptor::aoConectar);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TClienteReceptor::aoPerder);
    // Only a failed attempt matters here; errors of a connected socket end
    // in its disconnection.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (!m_conectando || m_socket.state() == QAbstractSocket::ConnectedState) return;
        m_conectando = false;
        emit LigacaoPerdida();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, &TClienteReceptor::aoLer);
    connect(&m_silencio, &QTimer::timeout, this, [this] { confere(m_leitura.Silencio()); });
    connect(&m_espacamento, &QTimer::timeout, this, &TClienteReceptor::escreveProxima);
    connect(&m_tmrHeartBeat, &QTimer::timeout, this, [this] { enfileira(KeepAlive, false); });
    connect(&m_tmrComando, &QTimer::timeout, this, &TClienteReceptor::aoEsgotarEspera);
}

void TClienteReceptor::SetTempos(const TTemposLigacao& tempos) {
    m_tmrHeartBeat.setInterval(tempos.keepAliveMs);
    m_tmrComando.setInterval(tempos.esperaConfirmacaoMs);
    m_espacamento.setInterval(tempos.intervaloMensagensMs);
    m_silencio.setInterval(tempos.silencioLeituraMs);
}

void TClienteReceptor::ConfiguraClientSocket(const QString& host, quint16 porta) {
    if (m_conectando) return;
    conecta(host, porta);
}

void TClienteReceptor::AtualizarParametrosClientSocket(const QString& host, quint16 porta) { conecta(host, porta); }

void TClienteReceptor::conecta(const QString& host, quint16 porta) {
    m_conectando = false;
    m_socket.abort();
    m_conectando = true;
    m_socket.connectToHost(host, porta);
}

void TClienteReceptor::aoConectar() {
    m_conectando = false;
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit LigacaoEstabelecida();
    enfileira(Anuncio, false);
    m_tmrHeartBeat.start();
}

void TClienteReceptor::aoPerder() {
    m_fila.clear();
    m_espacamento.stop();
    m_leitura.Limpa();
    m_silencio.stop();
    emit LigacaoPerdida();
}

bool TClienteReceptor::EnviarComando(TComando comando, const TDispositivoComandado& dispositivo) {
    const auto bytes = MontaComando(comando, dispositivo);
    if (!bytes) {
        m_mensagens.Erro(FalhaAoEnviar);
        return false;
    }
    m_idsComandados << dispositivo.id;
    enfileira(*bytes, true);
    return true;
}

// A message written while the link is down is lost; a command's wait starts
// all the same, so that its failure is shown.
void TClienteReceptor::enfileira(const QByteArray& bytes, bool comando) {
    if (!Conectado()) {
        if (comando && !m_tmrComando.isActive()) m_tmrComando.start();
        return;
    }
    m_fila.append({bytes, comando});
    if (!m_espacamento.isActive()) escreveProxima();
}

// Each message in a write of its own, the next one after the pause at which
// the receiver ends a message. A command joins the wait already running.
void TClienteReceptor::escreveProxima() {
    if (m_fila.isEmpty()) return;
    const TMensagem mensagem = m_fila.takeFirst();
    m_socket.write(mensagem.bytes);
    m_socket.flush();
    if (mensagem.comando && !m_tmrComando.isActive()) m_tmrComando.start();
    m_espacamento.start();
}

void TClienteReceptor::aoLer() {
    for (const QByteArray& mensagem : m_leitura.Recebe(m_socket.readAll())) confere(mensagem);
    m_silencio.start();
}

// Only a command written and still waiting can be acknowledged: what the
// receiver sends meanwhile (its own "{" among them) is no acknowledgement.
void TClienteReceptor::confere(const QByteArray& mensagem) {
    if (!AguardandoConfirmacao() || !IsConfirmacaoComando(mensagem, m_idsComandados)) return;
    m_tmrComando.stop();
    m_idsComandados.clear();
    emit ComandoConfirmado();
}

void TClienteReceptor::aoEsgotarEspera() {
    m_idsComandados.clear();
    m_mensagens.Erro(FalhaAoEnviar);
    emit ComandoSemConfirmacao();
}

}  // namespace console
