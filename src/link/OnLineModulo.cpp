/*
 * Moves the flagged blocks between the shared images and the transport, one exchange at a time.
 * Executa lists the blocks, proximoBloco prepares a frame, tick sends it when the timer fires,
 * trataResposta hands the answer to the exchange, and blocoConcluido stores the block and goes on
 * to the next. When the list runs out, or a block is stopped or unanswered, fimDoComando reports
 * the end. A nonzero m_comando means a command is running.
 */
#include "link/OnLineModulo.h"

#include <algorithm>

#include "link/Quadros.h"
#include "link/TabelaComandos.h"

namespace enlace {

namespace {

// The block whose write the module echoes with the bytes it keeps.
constexpr int kBlocoIdentidade = 62;

// Between the frames of a module the only wait is the answer's: the next send
// follows the run-out wait at once (after the data module's pause).
TTemposEnlace TemposModulo(const TTemposEnlace& tempos) {
    TTemposEnlace t = tempos;
    t.intervaloReenvioMs = 0;
    return t;
}

QByteArray Bloco(const TMatrizModulo& matriz, int bloco) {
    return QByteArray(reinterpret_cast<const char*>(matriz.data()) + bloco * kBytesPorBloco, kBytesPorBloco);
}

// `bytes` must hold at least kBytesPorBloco bytes, because the copy does not look at its size.
void PoeBloco(TMatrizModulo& matriz, int bloco, const QByteArray& bytes) {
    std::copy_n(reinterpret_cast<const quint8*>(bytes.constData()), kBytesPorBloco,
                matriz.begin() + bloco * kBytesPorBloco);
}

}  // namespace

// Only references to the description, transport, marks and images are kept, so they must outlive
// this object. m_envio is built from m_tempos, which must stay declared before it.
OnLineModulo::OnLineModulo(const TDescricaoOnLineModulo& descricao, const platform::Clock& clock,
                           const TTemposEnlace& tempos, ITransporte& transporte, TMarcasBlocos& transferir,
                           TImagensModulo& imagens, QObject* parent)
    : QObject(parent),
      m_descricao(descricao),
      m_tempos(TemposModulo(tempos)),
      m_transporte(transporte),
      m_transferir(transferir),
      m_imagens(imagens),
      m_envio(clock, m_tempos) {
    setObjectName(QString::fromLatin1(descricao.nome));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OnLineModulo::tick);
    connect(&m_transporte, &ITransporte::resposta, this, &OnLineModulo::trataResposta);
}

void OnLineModulo::Inicia() {
    m_imagens.ConhecidosNoEnlace.fill(false);
    emit Iniciado();
}

bool OnLineModulo::Executa(quint8 comando) {
    if (m_comando != 0 || m_terminado || (comando != kLer && comando != kGravar)) return false;
    m_comando = comando;
    m_blocos.clear();
    m_indice = 0;
    // The list is fixed here, so marks set while the command runs wait for the next Executa.
    for (int b = 0; b < kBlocosModulo; ++b)
        if (m_transferir[b]) m_blocos.push_back(b);
    emit IniciaProgresso(comando);
    proximoBloco();
    return true;
}

void OnLineModulo::proximoBloco() {
    // With no block flagged, Executa lands here at once and the command ends as complete without a
    // frame.
    if (m_indice >= m_blocos.size()) return fimDoComando(true, false);
    const int b = m_blocos[m_indice];
    const QByteArray parametros = m_comando == kLer ? QByteArray(1, char(b)) : char(b) + Bloco(m_imagens.Matriz, b);
    // The frame is built once, so a resend carries the bytes the image held at this moment.
    m_envio.inicia(MontaQuadro(m_comando, parametros), kLimiteContador, kEsperaRespostaMs);
    rearma();
}

void OnLineModulo::rearma() {
    const auto ms = msAteProximo();
    // QTimer takes an int, so the wait is cut to one day (86,400,000 ms); a tick that comes early
    // just rearms.
    if (ms)
        m_timer.start(int(std::min<qint64>(*ms, 24 * 3600 * 1000)));
    else
        m_timer.stop();
}

void OnLineModulo::tick() {
    // Taken before m_envio.tick(), which may end the exchange: only a running exchange that ends
    // here may conclude the block.
    const bool emCurso = m_envio.emCurso();
    if (const auto quadro = m_envio.tick()) {
        m_transporte.envia(*quadro);
        return rearma();
    }
    if (emCurso && !m_envio.emCurso()) return blocoConcluido();
    rearma();
}

void OnLineModulo::trataResposta(const QByteArray& resposta) {
    // An answer after its exchange ended, or the receiving program's on-line
    // notice, is no answer to a block.
    if (m_comando == 0 || !m_envio.emCurso()) return;
    if (resposta.size() > 3 && quint8(resposta[3]) == kRespostaConfirmada) return;
    m_envio.trataResposta(resposta, {}, [this](const TResposta& r) { return julga(r); });
    if (!m_envio.emCurso()) return blocoConcluido();
    // Whatever did not settle the frame uses its try: the frame goes again.
    m_envio.encerraEspera();
    if (!m_envio.emCurso()) return blocoConcluido();
    tick();
}

// Byte 3 of a reply is its command and byte 4 its block number; the data starts at byte 5.
bool OnLineModulo::julga(const TResposta& r) const {
    const int bloco = m_blocos[m_indice];
    const bool doBloco = quint8(r.quadro[4]) == bloco;
    if (m_comando == kLer) return r.resultado == TResultadoResposta::Valida && doBloco;
    if (quint8(r.quadro[3]) != kGravar) return false;
    return r.resultado == TResultadoResposta::Valida || (bloco == kBlocoIdentidade && doBloco);
}

void OnLineModulo::blocoConcluido() {
    const TDesfecho desfecho = *m_envio.desfecho();
    if (desfecho == TDesfecho::Parado) return fimDoComando(false, false);
    if (desfecho != TDesfecho::Respondido) return fimDoComando(false, true);
    if (m_comando == kLer)
        guardaLeitura(m_envio.resposta().quadro);
    else
        guardaEscrita();
    // Cleared only once the block is stored, so after an abort the blocks not yet moved keep their
    // marks.
    m_transferir[m_blocos[m_indice]] = 0;
    emit AvancaProgresso(1);
    ++m_indice;
    proximoBloco();
}

// Only the mark of the block asked for is cleared: with 4 and 5 flagged, the frames read 4 and 5,
// then 5 and 6.
void OnLineModulo::guardaLeitura(const QByteArray& resposta) {
    const int bloco = m_blocos[m_indice];
    for (int k = 0; k < 2 && bloco + k < kBlocosModulo; ++k) {
        PoeBloco(m_imagens.MatrizDispositivo, bloco + k, resposta.mid(5 + k * kBytesPorBloco, kBytesPorBloco));
        m_imagens.BlocosRecebidos[bloco + k] = 1;
        m_imagens.ConhecidosNoEnlace[bloco + k] = true;
    }
}

// Stores the working image's block, not the echo, so Matriz must not change between the send and
// its answer.
void OnLineModulo::guardaEscrita() {
    const int bloco = m_blocos[m_indice];
    PoeBloco(m_imagens.MatrizDispositivo, bloco, Bloco(m_imagens.Matriz, bloco));
    m_imagens.ConhecidosNoEnlace[bloco] = true;
}

void OnLineModulo::fimDoComando(bool completo, bool falhou) {
    const quint8 comando = m_comando;
    m_timer.stop();
    if (completo && comando == kLer) emit LeituraConcluida();
    if (falhou) emit ErroConexao(kErroSemResposta);
    if (falhou) emit FalhaProgresso();
    emit EncerraAguarde();
    // Executa refuses while this is set, so it is cleared before ComandoConcluido lets a slot
    // start the next command.
    m_comando = 0;
    emit ComandoConcluido(comando, completo);
    if (falhou || m_terminado) {
        m_terminado = true;
        emit FimOnLineModulo();
    }
}

void OnLineModulo::Aborta() {
    if (m_comando == 0) return;
    m_envio.para();
    blocoConcluido();
}

void OnLineModulo::Termina() {
    if (m_terminado) return;
    // Set before the running command is stopped, so that fimDoComando sees it and emits
    // FimOnLineModulo itself.
    m_terminado = true;
    if (m_comando != 0) {
        m_envio.para();
        return blocoConcluido();
    }
    m_timer.stop();
    emit FimOnLineModulo();
}

}  // namespace enlace
