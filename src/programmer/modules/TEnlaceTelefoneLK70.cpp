/*
 * Runs the LK70's exchanges over a transport, leaving the repeats and reply waits to m_envio and
 * the keep-alive to its own clock reading. Le and Escreve set m_comando, which bars a second
 * exchange until termina clears it. Timer shots and replies both lead to tick or termina, and each
 * of these re-arms the one-shot timer for the next moment due, unless the link has ended.
 */
#include "programmer/modules/TEnlaceTelefoneLK70.h"

#include <algorithm>

#include "data/KRVUtils.h"
#include "link/ITransporte.h"
#include "link/TLeitorSerial.h"
#include "programmer/modules/TEnlaceCaboLK70.h"

namespace programador {

namespace {

constexpr int kTamanhoTag = 3;
constexpr int kProdutoLK70 = 2;
const QByteArray kConfirma("KRV^");

}  // namespace

TEnlaceTelefoneLK70::TEnlaceTelefoneLK70(const platform::Clock& clock, enlace::ITransporte& saida, TEditorLK70& editor,
                                         qint64 tempoRespostaMs, bool temporizador, QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_saida(saida),
      m_editor(editor),
      m_tempos{.pausaEnvioMs = 0, .intervaloReenvioMs = tempoRespostaMs, .tempoRespostaMs = tempoRespostaMs},
      m_temporizador(temporizador),
      m_ultimaAtividade(clock.elapsedMs()) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TEnlaceTelefoneLK70::tick);
    connect(&m_saida, &enlace::ITransporte::resposta, this, &TEnlaceTelefoneLK70::resposta);
    // The image length is asked of the editor when a reply is checked, so it follows the model set
    // at that time.
    m_envio.defineConferente(
        [this](const QByteArray& recebido, const QByteArray& quadro) {
            return ConfereResposta(recebido, quadro, m_editor.Tamanho());
        },
        true);
    // The link counts as up from construction, so the keep-alive's 10 s start here.
    arma();
}

TEnlaceTelefoneLK70::~TEnlaceTelefoneLK70() = default;

enlace::TResposta TEnlaceTelefoneLK70::ConfereResposta(const QByteArray& recebido, const QByteArray& quadro,
                                                       int tamanhoImagem) {
    const qsizetype tag = recebido.indexOf("KRV");
    if (tag < 0) return {enlace::TResultadoResposta::SemTag, {}};
    // Bytes ahead of the tag are dropped, but bytes after the reply still count in the checks
    // below.
    const QByteArray r = recebido.mid(tag);
    if (r.size() <= kTamanhoTag) return {enlace::TResultadoResposta::TamanhoErrado, {}};
    const bool leitura = !quadro.isEmpty() && quint8(quadro[0]) == TEnlaceCaboLK70::kLeitura;
    // The whole reply must equal "KRV^"; one byte more makes it Outra.
    if (!leitura) return {r == kConfirma ? enlace::TResultadoResposta::Valida : enlace::TResultadoResposta::Outra, r};
    if (quint8(r[kTamanhoTag]) != TEnlaceCaboLK70::kLeitura) return {enlace::TResultadoResposta::Outra, r};
    // Tag, 0xB3, image and XOR: an image of 100 bytes needs exactly 3 + 1 + 100 + 1 = 105.
    if (r.size() != kTamanhoTag + 1 + tamanhoImagem + 1) return {enlace::TResultadoResposta::TamanhoErrado, {}};
    if (dados::krv::CheckSum(r.mid(kTamanhoTag + 1)) != 0) return {enlace::TResultadoResposta::CheckErrado, {}};
    return {enlace::TResultadoResposta::Valida, r};
}

bool TEnlaceTelefoneLK70::Le() {
    return inicia(TEnlaceCaboLK70::kLeitura, QByteArray(1, char(TEnlaceCaboLK70::kLeitura)),
                  TEnlaceCaboLK70::kRecebendo);
}

bool TEnlaceTelefoneLK70::Escreve() {
    return inicia(TEnlaceCaboLK70::kEscrita, TEnlaceCaboLK70::kEscrita + m_editor.MontaQuadroEscrita(),
                  TEnlaceCaboLK70::kEnviando);
}

bool TEnlaceTelefoneLK70::inicia(quint8 comando, const QByteArray& quadro, const QString& texto) {
    if (!m_ligado || m_comando != 0) return false;
    // Set before the signal below, so a slot that asks for another exchange is refused.
    m_comando = comando;
    // The reader cuts the read reply at the model's length.
    m_saida.defineContexto({kProdutoLK70, quint8(m_editor.ModeloKesli() ? enlace::kVersaoLK70Kesli : 0)});
    emit aguarde(texto);
    m_envio.inicia(quadro, kEnvios - 2, m_tempos.tempoRespostaMs);
    // Asks for the first frame now instead of waiting for a timer shot.
    tick();
    return true;
}

void TEnlaceTelefoneLK70::Aborta() {
    if (m_comando == 0) return;
    m_envio.para();
    termina();
}

void TEnlaceTelefoneLK70::Para() {
    if (!m_ligado) return;
    if (m_comando != 0) m_envio.para();
    // Cleared before the signals, so a slot calling Para again returns at the top and the end is
    // signalled once.
    m_ligado = false;
    m_comando = 0;
    m_timer.stop();
    emit fimAguarde();
    emit fim();
}

std::optional<qint64> TEnlaceTelefoneLK70::msAteProximo() const {
    if (!m_ligado) return std::nullopt;
    if (m_comando != 0) return m_envio.msAteProximo();
    // With the last activity at 5000 ms and the clock at 12000, 3000 ms remain; an overdue
    // keep-alive gives 0, not a negative time.
    return std::max<qint64>(0, m_ultimaAtividade + kManutencaoMs - m_clock.elapsedMs());
}

void TEnlaceTelefoneLK70::tick() {
    if (!m_ligado) return;
    if (m_comando != 0) {
        if (const auto quadro = m_envio.tick()) m_saida.envia(*quadro);
        if (!m_envio.emCurso()) return termina();
    } else if (m_clock.elapsedMs() - m_ultimaAtividade >= kManutencaoMs) {
        m_saida.envia(QByteArray(1, char(kManutencao)));
        // The keep-alive counts as activity itself, so the next one is due 10 s later.
        m_ultimaAtividade = m_clock.elapsedMs();
    }
    arma();
}

void TEnlaceTelefoneLK70::resposta(const QByteArray& resposta) {
    if (m_comando == 0) return;  // the keep-alive's answer, or one after its exchange ended
    m_envio.trataResposta(resposta, {},
                          [](const enlace::TResposta& r) { return r.resultado == enlace::TResultadoResposta::Valida; });
    if (!m_envio.emCurso()) return termina();
    // A reply that did not end the exchange leads straight to the sender's next step, without
    // waiting for the timer set earlier.
    tick();
}

// The exchange is over: a read shows what came; used-up sends end the link
// with error 22; a stop ends it silently.
void TEnlaceTelefoneLK70::termina() {
    // The outcome is copied and m_comando cleared before any signal, because a slot of fimAguarde
    // may already start the next exchange.
    const auto desfecho = m_envio.desfecho();
    const quint8 comando = std::exchange(m_comando, 0);
    m_ultimaAtividade = m_clock.elapsedMs();
    if (desfecho == enlace::TDesfecho::Respondido && comando == TEnlaceCaboLK70::kLeitura) {
        // Skips the tag and 0xB3, and the length leaves out the XOR byte at the end.
        m_editor.DefineMatrizModulo(m_envio.resposta().quadro.mid(kTamanhoTag + 1, m_editor.Tamanho()));
        m_editor.ExibeMatriz();
        m_editor.AtualizaMatriz();
    }
    emit fimAguarde();
    if (desfecho == enlace::TDesfecho::EnviosEsgotados) {
        emit erroConexao(kErroEnviosEsgotados);
        // Para emits fimAguarde once more before fim, so receivers get it twice on this path.
        return Para();
    }
    arma();
}

void TEnlaceTelefoneLK70::arma() {
    if (!m_temporizador) return;
    if (const auto ms = msAteProximo())
        m_timer.start(int(*ms));
    else
        m_timer.stop();
}

}  // namespace programador
