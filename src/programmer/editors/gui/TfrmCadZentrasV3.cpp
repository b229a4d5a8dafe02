/*
 * Puts a check box for changing the communication codes above the panel code field and shows the
 * answering-machine seconds when the model says so. A click goes to the model; aparenciaAplicada()
 * brings the model's state back to the controls after the frame has applied its enabling.
 */
#include "programmer/editors/gui/TfrmCadZentrasV3.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

#include "campos/TMotorCampos.h"
#include "campos/gui/TLigadorCampos.h"
#include "link/TDM.h"
#include "programmer/editors/LayoutZentrasV3.h"
#include "programmer/editors/TabelaZentrasV3.h"

namespace programador {

TfrmCadZentrasV3::TfrmCadZentrasV3(TContextoEditor147 contexto, QWidget* pai)
    : TfrmCadZentrasV3(std::make_unique<TEditorZentrasV3>(contexto.dm, contexto.dm.Produto), std::move(contexto), pai) {
}

TfrmCadZentrasV3::TfrmCadZentrasV3(std::unique_ptr<TEditorZentrasV3> modelo, TContextoEditor147 contexto, QWidget* pai)
    : TfrmEditor147(enlace::TJanela::EditorV3, LayoutZentrasV3(), TabelaZentrasV3(), *modelo, std::move(contexto), pai),
      m_modelo(std::move(modelo)) {
    m_alterarCodigos = new QCheckBox(QStringLiteral("Alterar códigos de comunicação"));
    m_alterarCodigos->setObjectName("chkAlterarCodigos");
    QFormLayout* cliente = formulario(kPaginaClienteV3, {});
    int linha = 0;
    // Finds the row now holding the panel code; inserting at that index pushes the field down by
    // one.
    cliente->getWidgetPosition(ligador().widget("edtCodPainel"), &linha, nullptr);
    cliente->insertRow(linha, m_alterarCodigos);
    connect(m_alterarCodigos, &QCheckBox::clicked, m_modelo.get(), &TEditorZentrasV3::defineAlterarCodigos);
    // The frame's call came before the box existed, so the first state is shown here.
    aparenciaAplicada();
}

TfrmCadZentrasV3::~TfrmCadZentrasV3() { desmonta(); }

void TfrmCadZentrasV3::aparenciaAplicada() {
    // Made after the frame, which shows the model's enabling while it is built.
    if (!m_alterarCodigos) return;
    // setChecked() does not emit clicked, so showing the state does not write it back to the
    // model.
    m_alterarCodigos->setChecked(m_modelo->alterarCodigos());
    const bool segundos = m_modelo->tempoEnganaVisivel();
    ligador().widget(TEditorZentrasV3::kTempoEngana)->setVisible(segundos);
    if (QLabel* r = rotulo(TEditorZentrasV3::kTempoEngana)) r->setVisible(segundos);
}

}  // namespace programador
