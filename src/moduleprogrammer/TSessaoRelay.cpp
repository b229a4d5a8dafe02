#include "moduleprogrammer/TSessaoRelay.h"

namespace t520 {

namespace {

constexpr char kInicio = char(0xB3);
constexpr char kRepassa = char(0xB4);
constexpr char kConsulta = char(0xCD);
const QByteArray kAceito = QByteArrayLiteral("KRV\xC7");
const QByteArray kNaoCadastrado = QByteArrayLiteral("KRV\xD5");

QByteArray quadro(char tipo, const QByteArray& id, const QByteArray& mensagem) {
    return QByteArray(1, kInicio) + ',' + tipo + ',' + id + ',' + mensagem;
}

// Removes the first "KRV" 0xC7; false when there is none.
bool tiraAceito(QByteArray& buffer) {
    const qsizetype i = buffer.indexOf(kAceito);
    if (i < 0) return false;
    buffer.remove(i, kAceito.size());
    return true;
}

// The bytes at the end that may begin a "KRV" 0xC7 still to come.
qsizetype inicioPossivel(const QByteArray& buffer) {
    for (qsizetype n = std::min<qsizetype>(buffer.size(), kAceito.size() - 1); n > 0; --n)
        if (kAceito.startsWith(buffer.right(n))) return n;
    return 0;
}

}  // namespace

TSessaoRelay::TSessaoRelay(QString host, quint16 porta, QByteArray identificador, const TTemposModulo& tempos,
                           QObject* parent)
    : ITransporteModulo(parent),
      m_host(std::move(host)),
      m_porta(porta),
      m_identificador(std::move(identificador)),
      m_tempos(tempos),
      m_escritor(m_socket, platform::Clock::system(), tempos.intervaloMensagensMs) {
    connect(&m_timer, &QTimer::timeout, this, &TSessaoRelay::tick);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TSessaoRelay::leitura);
    // Socket errors show nothing: the session's timer opens it again.
}

void TSessaoRelay::inicia() {
    m_timer.start(m_tempos.sessaoMs);
    tick();
}

QByteArray TSessaoRelay::consultaOnLine() const { return quadro(kConsulta, m_identificador, {}); }

void TSessaoRelay::abreSocket() {
    m_conexaoAceita = m_moduloOnline = false;
    m_buffer.clear();
    m_timer.setInterval(m_tempos.sessaoMs);
    m_socket.abort();
    m_socket.connectToHost(m_host, m_porta);
    m_tentativas = 0;
    escreve(kIdentificacao);
}

void TSessaoRelay::escreve(const QByteArray& bytes) { m_escritor.escreve(bytes); }

void TSessaoRelay::envia(const QByteArray& mensagem) {
    if (m_socket.state() == QAbstractSocket::UnconnectedState) abreSocket();
    const bool direto = mensagem == kIdentificacao || mensagem == kKeepAlive || mensagem.startsWith(kInicio);
    escreve(direto ? mensagem : quadro(kRepassa, m_identificador, mensagem));
}

void TSessaoRelay::tick() {
    if (m_socket.state() == QAbstractSocket::UnconnectedState) {
        abreSocket();
    } else if (!m_conexaoAceita) {
        escreve(kIdentificacao);
        ++m_tentativas;
    } else if (m_moduloOnline) {
        escreve(kKeepAlive);
        m_timer.setInterval(m_tempos.keepAliveMs);
    } else {
        escreve(consultaOnLine());
        ++m_tentativas;
    }
}

// The receiver's acknowledgements first; once the module is on line the rest
// is the module's as it came, but for a read that is the receiver's "@" alone.
// A piece of an answer that begins with a data '@' goes on whole. Until then,
// what is neither acknowledgement is dropped but for the bytes that may begin
// one.
void TSessaoRelay::leitura() {
    m_buffer += m_socket.readAll();
    if (!m_conexaoAceita && tiraAceito(m_buffer)) {
        m_conexaoAceita = true;
        m_tentativas = 0;
    }
    if (!m_moduloOnline && m_conexaoAceita && tiraAceito(m_buffer)) {
        m_moduloOnline = true;
        m_tentativas = 0;
        return;  // the rest waits for the next read
    }
    if (!m_moduloOnline) {
        if (m_conexaoAceita && m_buffer.contains(kNaoCadastrado)) emit moduloDesconhecido();
        m_buffer = m_buffer.right(inicioPossivel(m_buffer));
        return;
    }
    const QByteArray modulo = std::exchange(m_buffer, {});
    if (!modulo.isEmpty() && modulo != kKeepAlive) emit recebido(modulo);
}

}  // namespace t520
