#pragma once

#include <QList>

#include "programmer/editors/gui/TfrmEditorPainel.h"

class QCheckBox;
class QLabel;

namespace programador {

class TModeloEditor147;

// The window of a 147-block editor: the panel editors' frame on the shared
// 147-block model, with the controls of its shared rules (the SIM boxes "Não
// detectar operadora automaticamente" and "Configurar PIN", the digit count
// label, the account balloon, the emptied PGM time) and the enabling the
// model decides, boxes it disables struck out. A member adds its own.
class TfrmEditor147 : public TfrmEditorPainel {
    Q_OBJECT
public:
    TfrmEditor147(enlace::TJanela janela, const TLayoutEditor& layout, std::span<const campos::TCampo> tabela,
                  TModeloEditor147& modelo, TContextoEditor147 contexto, QWidget* pai = nullptr);

protected:
    void botoesAtualizados(bool ligado) override;
    // Runs after the enabling the model decided is shown: the member's own controls.
    virtual void aparenciaAplicada() {}
    void aplicaAparencia();

private:
    void montaControlesSim();
    void ligaEdits();

    TModeloEditor147& m_modelo;
    QList<QCheckBox*> m_naoDetectar;
    QList<QCheckBox*> m_configurarPIN;
    QLabel* m_digitos = nullptr;
};

}  // namespace programador
