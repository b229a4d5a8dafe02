/*
 * Runs a list of test steps on a repeating timer. Each tick calls the subclass's passo(), which
 * judges the outputs and inputs last stored by defineStatus; when it returns true, 'x' asks for a
 * new status for a later tick. The outcome lies in m_resultado, the line states and the two button
 * flags, and mudou() tells the window to draw them. A test ends through btnCancelarClick, which
 * falha also calls, or through sucesso.
 */
#include "moduleprogrammer/TTesteAutomatico.h"

namespace t520 {

TTesteAutomatico::TTesteAutomatico(IJanelaTeste& janela, const platform::Clock& clock, QStringList linhas,
                                   int intervaloMs, QObject* parent)
    : QObject(parent),
      m_janela(janela),
      m_clock(clock),
      m_linhas(std::move(linhas)),
      m_estados(std::size_t(m_linhas.size()), EstadoLinha::Limpa) {
    m_tmrTesteAuto.setInterval(intervaloMs);
    connect(&m_tmrTesteAuto, &QTimer::timeout, this, &TTesteAutomatico::tick);
}

void TTesteAutomatico::BtnInciartesteClick() {
    m_passo = 0;
    m_contador = m_contador2 = 0;
    m_resultado = Resultado::Testando;
    m_corAcao = Cor::Preto;
    m_iniciarHabilitado = false;
    m_cancelarHabilitado = true;
    m_inicio = m_clock.elapsedMs();
    // No status from before the start satisfies a step.
    m_saidas = m_entradas = 255;
    std::fill(m_estados.begin(), m_estados.end(), EstadoLinha::Limpa);
    m_linhaAtual = 0;
    // The list must have at least one line.
    m_estados[0] = EstadoLinha::Atual;
    iniciaPasso();
    envia('x');
    m_tmrTesteAuto.start();
    emit mudou();
}

void TTesteAutomatico::btnCancelarClick() {
    m_resultado = Resultado::Erro;
    m_cancelarHabilitado = false;
    m_iniciarHabilitado = true;
    m_tmrTesteAuto.stop();
    escondeAcao();
    emit mudou();
}

void TTesteAutomatico::escondeErro() {
    if (m_resultado != Resultado::Erro) return;
    m_resultado = Resultado::Nenhum;
    emit mudou();
}

void TTesteAutomatico::defineStatus(quint8 saidas, quint8 entradas) {
    m_saidas = saidas;
    m_entradas = entradas;
}

void TTesteAutomatico::tick() {
    if (passo()) pedeStatus();
    emit mudou();
}

void TTesteAutomatico::pedeStatus() { envia('x'); }

bool TTesteAutomatico::pergunta(const QString& texto, const QString& erro, bool aviso) {
    const bool rodava = m_tmrTesteAuto.isActive();
    m_tmrTesteAuto.stop();
    const bool sim = m_janela.pergunta(texto, aviso);
    if (!sim) return falha(erro);
    // If a cancel came in while the question stood, starting the timer would revive the cancelled
    // test.
    if (rodava && m_resultado == Resultado::Testando) m_tmrTesteAuto.start();
    return true;
}

// The result is false throughout, so that a step can end with "return falha(...)" and tick then
// asks for no status.
bool TTesteAutomatico::falha(const QString& texto) {
    m_janela.erro(texto);
    m_estados[std::size_t(m_linhaAtual)] = EstadoLinha::Falhou;
    btnCancelarClick();
    return false;
}

void TTesteAutomatico::avanca() {
    m_estados[std::size_t(m_linhaAtual)] = EstadoLinha::Feita;
    // The last line has no successor: it stays done and current. m_passo is left to the subclass,
    // whose steps need not match the lines.
    if (m_linhaAtual + 1 < int(m_estados.size())) m_estados[std::size_t(++m_linhaAtual)] = EstadoLinha::Atual;
    m_contador = m_contador2 = 0;
}

void TTesteAutomatico::mostraAcao(const QString& texto, Cor cor, const QString& texto2) {
    m_acao = texto;
    m_acao2 = texto2;
    m_corAcao = cor;
    m_piscando = true;
}

void TTesteAutomatico::escondeAcao() {
    m_acao.clear();
    m_acao2.clear();
    m_piscando = false;
}

void TTesteAutomatico::sucesso() {
    m_tmrTesteAuto.stop();
    m_cancelarHabilitado = false;
    m_iniciarHabilitado = true;
    m_resultado = Resultado::Ok;
    m_estados[std::size_t(m_linhaAtual)] = EstadoLinha::Feita;
    // Whole seconds, cut off: 12999 ms gives 12.
    m_segundos = int((m_clock.elapsedMs() - m_inicio) / 1000);
}

}  // namespace t520
