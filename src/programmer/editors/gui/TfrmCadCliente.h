#pragma once

#include <QList>
#include <memory>

#include "programmer/editors/TEditorCadCliente.h"
#include "programmer/editors/gui/TfrmEditorPainel.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace programador {

// The 70-block panels' editor window (products 4, 5, 6, 30, 43): the shared
// frame with this family's transfers, layout and table (the frame dials
// with its panel phone and codes), the answering-machine and code boxes,
// the SIM boxes beside their fields, and the enabling its rules decide.
class TfrmCadCliente : public TfrmEditorPainel {
    Q_OBJECT
public:
    explicit TfrmCadCliente(TContextoEditor147 contexto, QWidget* pai = nullptr);
    // The model is made before the frame, which needs its engine.
    TfrmCadCliente(std::unique_ptr<TEditorCadCliente> modelo, TContextoEditor147 contexto, QWidget* pai);
    ~TfrmCadCliente() override;

    TEditorCadCliente& modelo() { return *m_modelo; }

    // IEditorEnlace: the version set-up of a read, and the bypass of a dial-up.
    void AjustaVersao(quint8 versao) override;
    bool EnganaSecretariaMarcada() const override;
    // The link core's new-record path: the zone names and general options
    // follow the version, product and options in force.
    void AjustaNomesZonas(quint8 versao, int produto) override;
    void DefineTagOpcoesGerais(int tag) override;

protected:
    void botoesAtualizados(bool ligado) override;

private:
    void montaCliente();
    void montaControlesSim();
    void aplicaAparencia();

    std::unique_ptr<TEditorCadCliente> m_modelo;
    QCheckBox* m_enganaSecretaria = nullptr;
    QCheckBox* m_alterarCodigos = nullptr;
    QList<QCheckBox*> m_naoDetectar;
    QList<QCheckBox*> m_configurarPIN;
    QLabel* m_digitos = nullptr;
};

}  // namespace programador
