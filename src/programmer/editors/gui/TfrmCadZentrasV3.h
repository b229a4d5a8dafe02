#pragma once

#include "programmer/editors/TEditorZentrasV3.h"
#include "programmer/editors/gui/TfrmEditor147.h"

class QCheckBox;

namespace programador {

// The Zentra 20 and Zentra 8 Orvel 3.0 editor (products 161 and 162, the data
// module's product): the 147-block frame on this member's layout and field
// table, with "Alterar códigos de comunicação" and the answering-machine
// seconds that show only with their box. The window holds its model
// (TEditorZentrasV3), where storage attaches.
class TfrmCadZentrasV3 : public TfrmEditor147 {
    Q_OBJECT
public:
    explicit TfrmCadZentrasV3(TContextoEditor147 contexto, QWidget* pai = nullptr);
    // The model is made before the frame, which needs its engine.
    TfrmCadZentrasV3(std::unique_ptr<TEditorZentrasV3> modelo, TContextoEditor147 contexto, QWidget* pai);

    ~TfrmCadZentrasV3() override;

    TEditorZentrasV3& modelo() { return *m_modelo; }

protected:
    void aparenciaAplicada() override;

private:
    std::unique_ptr<TEditorZentrasV3> m_modelo;
    QCheckBox* m_alterarCodigos = nullptr;
};

}  // namespace programador
