#pragma once

#include "programmer/editors/TEditorZentra32.h"
#include "programmer/editors/gui/TfrmEditor147.h"

namespace programador {

// The Zentra 32 editor (product 160): the 147-block frame on this member's
// layout and field table, with the radio channel buttons and the channel
// chart. The window holds its model (TEditorZentra32), where storage and the
// device lists attach.
class TfrmCadZentra32 : public TfrmEditor147 {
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
    void montaBotoesCanal();
    void limpaGrafico();

    std::unique_ptr<TEditorZentra32> m_modelo;
    QPushButton* m_enviaCanal = nullptr;
    QPushButton* m_detectaCanal = nullptr;
};

}  // namespace programador
