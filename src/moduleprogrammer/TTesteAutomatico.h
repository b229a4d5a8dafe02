#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

#include "moduleprogrammer/IJanelaTeste.h"
#include "platform/Clock.h"

namespace t520 {

// The automatic jig test of a test window, without widgets: a list of steps
// worked through by a 500 ms timer that switches the module's outputs, waits
// for the status the jig should give and asks the operator what the jig's
// LEDs show. The module's status answers come in through defineStatus; the
// window draws the state and follows mudou(). The two models' tests are the
// two subclasses.
class TTesteAutomatico : public QObject {
    Q_OBJECT
public:
    enum class EstadoLinha { Limpa, Atual, Feita, Falhou };
    enum class Resultado { Nenhum, Testando, Ok, Erro };
    enum class Cor { Preto, Vermelho, Verde };

    TTesteAutomatico(IJanelaTeste& janela, const platform::Clock& clock, QStringList linhas, int intervaloMs,
                     QObject* parent = nullptr);

    // "Iniciar teste".
    void BtnInciartesteClick();
    // "Cancelar", also called by every failed step.
    void btnCancelarClick();
    // The user left automatic mode: the error indicator goes.
    void escondeErro();
    // A status answer of the module: its outputs and inputs.
    void defineStatus(quint8 saidas, quint8 entradas);

    const QStringList& linhas() const { return m_linhas; }
    EstadoLinha estado(int linha) const { return m_estados[std::size_t(linha)]; }
    Resultado resultado() const { return m_resultado; }
    bool iniciarHabilitado() const { return m_iniciarHabilitado; }
    bool cancelarHabilitado() const { return m_cancelarHabilitado; }
    bool rodando() const { return m_tmrTesteAuto.isActive(); }
    // The action to take: its two lines (shown when not empty), its colour and whether it blinks.
    const QString& acao() const { return m_acao; }
    const QString& acao2() const { return m_acao2; }
    Cor corAcao() const { return m_corAcao; }
    bool piscando() const { return m_piscando; }
    // The elapsed seconds of the last test that passed.
    int segundos() const { return m_segundos; }

signals:
    void mudou();

protected:
    // One tick of the timer on the current step; false when a question or a
    // check failed (the test was cancelled).
    virtual bool passo() = 0;
    // What "Iniciar teste" sets besides the common start.
    virtual void iniciaPasso() = 0;

    void envia(char comando) { m_janela.envia(comando); }
    // A question while the timer stands; No fails the step with the error.
    bool pergunta(const QString& texto, const QString& erro, bool aviso = false);
    bool falha(const QString& texto);
    // The current line done, the next current; the counters start again.
    void avanca();
    void mostraAcao(const QString& texto, Cor cor = Cor::Preto, const QString& texto2 = {});
    void escondeAcao();
    void sucesso();
    bool status(quint8 saidas, quint8 entradas) const { return m_saidas == saidas && m_entradas == entradas; }
    // The tick's end: the status is asked again, unless the test stopped.
    void pedeStatus();

    IJanelaTeste& m_janela;
    int m_passo = 0;
    int m_linhaAtual = 0;
    int m_contador = 0;
    int m_contador2 = 0;
    quint8 m_saidas = 255;
    quint8 m_entradas = 255;
    QTimer m_tmrTesteAuto;

private:
    void tick();

    const platform::Clock& m_clock;
    QStringList m_linhas;
    std::vector<EstadoLinha> m_estados;
    Resultado m_resultado = Resultado::Nenhum;
    bool m_iniciarHabilitado = true;
    bool m_cancelarHabilitado = false;
    QString m_acao;
    QString m_acao2;
    Cor m_corAcao = Cor::Preto;
    bool m_piscando = false;
    qint64 m_inicio = 0;
    int m_segundos = 0;
};

}  // namespace t520
