#pragma once

#include "programmer/editors/TEditorZentra32.h"
#include "programmer/editors/gui/TfrmEditorPainel.h"

class QCheckBox;

namespace programador {

// The Zentra 32 editor (product 160): the 147-block frame on this member's
// layout and field table, with the controls of its rules: the SIM boxes
// "Não detectar operadora automaticamente" and "Configurar PIN", the radio
// channel buttons, the digit count label, the auto-test caption, the boxes
// the zone types disable. The window holds its model (TEditorZentra32),
// where storage and the device lists attach.
class TfrmCadZentra32 : public TfrmEditorPainel {
    Q_OBJECT
public:
    explicit TfrmCadZentra32(TContextoEditor147 contexto, QWidget* pai = nullptr);
    // The model is made before the frame, which needs its engine.
    TfrmCadZentra32(std::unique_ptr<TEditorZentra32> modelo, TContextoEditor147 contexto, QWidget* pai);

    ~TfrmCadZentra32() override;

    TEditorZentra32& modelo() { return *m_modelo; }

protected:
    void botoesAtualizados(bool ligado) override;

private:
    void montaControlesSim();
    void montaBotoesCanal();
    void aplicaAparencia();
    void limpaGrafico();

    std::unique_ptr<TEditorZentra32> m_modelo;
    QList<QCheckBox*> m_naoDetectar;
    QList<QCheckBox*> m_configurarPIN;
    QPushButton* m_enviaCanal = nullptr;
    QPushButton* m_detectaCanal = nullptr;
    QLabel* m_digitos = nullptr;
};

}  // namespace programador
