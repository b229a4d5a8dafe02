#include "bench/DispositivoJorro.h"

#include <QHostAddress>
#include <cstdlib>

#include "bench/Relogio.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelNovo.h"

namespace bench {

namespace {
constexpr qint64 kBufferMaximo = 256 * 1024;  // bytes kept waiting to be sent
constexpr qint64 kSemResposta = 5000;         // events sent and not yet acknowledged, at most
constexpr int kQuadrosPorEscrita = 500;
}  // namespace

DispositivoJorro::DispositivoJorro(const ParametrosJorro& p) : m_parametros(p), m_inicioMs(agoraMs()) {
    m_painel = std::make_unique<sim::SimPainelNovo>(identificacaoNova(p.numero, perfilDe(p.numero, 0)));
    m_painel->setGuardarRecebido(false);
    connect(m_painel.get(), &sim::SimConexao::conectado, this, &DispositivoJorro::aoConectar);
    connect(m_painel.get(), &sim::SimConexao::respostaRecebida, this, &DispositivoJorro::aoResponder);
    connect(m_painel.get(), &sim::SimConexao::desconectado, this, [this] {
        if (!m_encerrado) std::_Exit(5);
    });
    connect(&m_painel->socket(), &QTcpSocket::bytesWritten, this, &DispositivoJorro::enche);
    connect(&m_canal, &CanalDeLinhas::linha, this, [](const QByteArray& linha) {
        if (linha == "sair") {
            CanalDeLinhas::escreve("ok sair");
            std::_Exit(0);
        }
    });
    connect(&m_canal, &CanalDeLinhas::fechado, this, [] { std::_Exit(3); });
    m_enchimento.setInterval(5);
    connect(&m_enchimento, &QTimer::timeout, this, &DispositivoJorro::enche);
    connect(&m_relato, &QTimer::timeout, this, &DispositivoJorro::relata);
    m_relato.start(1000);
    m_painel->socket().bind(QHostAddress(p.origem), 0);
    m_painel->conectar(p.host, p.porta);
    CanalDeLinhas::escreve("pronto");
}

DispositivoJorro::~DispositivoJorro() { m_painel->socket().disconnect(); }

void DispositivoJorro::aoConectar() { m_identificacao = m_painel->identificar(); }

void DispositivoJorro::aoResponder(const QByteArray& resposta) {
    if (m_identificado) {
        ++m_respostas;
        enche();
        return;
    }
    if (!sim::isLiberacao(resposta, m_identificacao)) return;
    m_identificado = true;
    m_fimMs = agoraMs() + m_parametros.duracaoMs;
    m_enchimento.start();
    enche();
}

// Frames are written straight to the socket, many at a time, for as long as
// less than the bound is waiting to leave and fewer than kSemResposta wait
// for their acknowledgement: a deep pipeline that runs as fast as the
// receiver takes it, yet leaves it a bounded backlog when the stream stops.
void DispositivoJorro::enche() {
    if (!m_identificado || m_encerrado) return;
    if (agoraMs() - m_inicioMs > m_parametros.limiteMs) std::_Exit(4);
    QTcpSocket& s = m_painel->socket();
    if (agoraMs() >= m_fimMs) {
        m_encerrado = true;
        m_enchimento.stop();
        s.abort();
        return;
    }
    while (s.bytesToWrite() < kBufferMaximo && qint64(m_sequencia) - m_respostas < kSemResposta) {
        QByteArray quadros;
        for (int i = 0; i < kQuadrosPorEscrita && qint64(m_sequencia) - m_respostas < kSemResposta &&
                        m_sequencia < kMaxEventosPorDispositivo;
             ++i)
            quadros += sim::montarQuadroEvento(m_quadro++, eventoNovo(m_parametros.numero, ++m_sequencia));
        if (quadros.isEmpty()) return;
        s.write(quadros);
    }
}

void DispositivoJorro::relata() {
    CanalDeLinhas::escreve(
        "estado t=" + QByteArray::number(agoraMs()) + " enviados=" + QByteArray::number(m_sequencia) +
        " respostas=" + QByteArray::number(m_respostas) + " identificado=" + QByteArray::number(int(m_identificado)) +
        " encerrado=" + QByteArray::number(int(m_encerrado)));
}

}  // namespace bench
