#pragma once

#include <QObject>
#include <QTimer>

#include "moduleprogrammer/IJanelaTeste.h"

namespace t520 {

// The hand-worked part of a test window: the output buttons, "Atualizar",
// "Atualizar automaticamente" (a status request every 500 ms) and the
// "Modo Automático" rule that decides which of them may be used.
class TTesteManual : public QObject {
    Q_OBJECT
public:
    // The output groups' tags: the button's tag (0 "Acionar", 1 "Desacionar")
    // is added to the group's to give the command byte.
    static constexpr int kPGM1 = 112, kPGM2 = 114, kReleRetorno = 116, kReleOnline = 118;
    static constexpr int kAcionar = 0, kDesacionar = 1;

    explicit TTesteManual(IJanelaTeste& janela, int intervaloMs = 500, QObject* parent = nullptr);

    // The window shows: the status is asked and automatic mode ticked.
    void aoMostrar();
    void ChkBoxModoAutoClick(bool marcado);
    void CheckBox1Click(bool marcado);
    void atualizar() { m_janela.envia('x'); }
    void saida(int tagGrupo, int tagBotao) { m_janela.envia(char(tagGrupo + tagBotao)); }

    bool modoAutomatico() const { return m_modoAuto; }
    bool atualizarAutomaticamente() const { return m_atualizarAuto; }
    bool atualizarAutomaticamenteHabilitado() const { return !m_modoAuto; }
    bool atualizarHabilitado() const { return !m_modoAuto && !m_atualizarAuto; }

signals:
    void mudou();
    // The user left automatic mode: the error indicator goes.
    void saiuDoModoAutomatico();

private:
    IJanelaTeste& m_janela;
    QTimer m_timer1;
    bool m_modoAuto = false;
    bool m_atualizarAuto = false;
};

}  // namespace t520
