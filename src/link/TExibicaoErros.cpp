/*
 * Turns an error code into a message and the closing of links that goes with it. The effect is
 * acted on in two switches around the message box: some effects close links before the text shows,
 * others after it is dismissed. m_erroExibido stays set throughout, so errors raised by the
 * closing itself are dropped too.
 */
#include "link/TExibicaoErros.h"

namespace enlace {

void TExibicaoErros::MostraErroConexao(int codigo) {
    // A dropped error does not set FalhaLink either.
    if (m_erroExibido) return;
    m_erroExibido = true;
    const TErroConexao erro = ErroConexao(codigo);
    // Set before the box opens, so code running in its modal loop already sees it.
    if (erro.falhaLink()) FalhaLink = true;
    switch (erro.efeito) {
        case TEfeitoErro::Terminar147Antes: m_janelas.TerminaEnlaces147(true, true); break;
        case TEfeitoErro::FecharProgressoAntes:
            m_janelas.CancelaProgresso();
            m_janelas.TerminaEnlaces147(true, true);
            break;
        default: break;
    }
    if (erro.caixa != TCaixaErro::Nenhuma) m_janelas.MostraMensagem(erro.caixa, erro.texto);
    switch (erro.efeito) {
        case TEfeitoErro::DesconectarTodos:
            m_janelas.DesconectaTodos(false);
            m_janelas.TerminaEnlaces147(false, true);
            break;
        case TEfeitoErro::FrenteEDesconectarTodos:
            m_janelas.TrazEditoresParaFrente();
            m_janelas.DesconectaTodos(false);
            m_janelas.TerminaEnlaces147(true, false);
            break;
        case TEfeitoErro::DesconectarSem70:
            m_janelas.DesconectaTodos(true);
            m_janelas.TerminaEnlaces147(false, true);
            break;
        default: break;
    }
    m_erroExibido = false;
}

void TExibicaoErros::MostraFalha(const QString& texto) {
    if (m_erroExibido) return;
    m_erroExibido = true;
    m_janelas.MostraMensagem(TCaixaErro::Aviso, texto);
    m_erroExibido = false;
}

}  // namespace enlace
