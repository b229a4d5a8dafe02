/*
 * Joins the wireless logic to its windows: the page makes one grid for each kind and acts as the
 * IJanelaSemFio through which the logic asks questions, shows messages and opens or closes learn
 * dialogs. It can be used as a tab widget of its own, or through ColocaEm, which keeps the page
 * hidden and moves its grids into an editor window. In both cases m_grades still reaches the
 * grids, so their buttons are switched from here.
 */
#include "programmer/editors/gui/TPaginaSemFio.h"

#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/gui/TFrmApreenderControle.h"
#include "programmer/editors/gui/TFrmApreenderSensor.h"
#include "programmer/editors/gui/TFrmApreenderTeclado.h"
#include "programmer/editors/gui/TGradeSemFio.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "widgets/CaixaMensagem.h"

namespace programador {

using enlace::TTipoDispositivo;

namespace {
constexpr int kMargem = 9;
}  // namespace

TPaginaSemFio::TPaginaSemFio(enlace::TEstadoProgramacao& estado, enlace::TDispositivosSemFio& dispositivos,
                             QWidget* parent)
    : QTabWidget(parent), m_semFio(estado, dispositivos, *this) {
    for (const auto& [tipo, titulo] : kSubPaginas) {
        m_grades[tipo] = new TGradeSemFio(m_semFio, tipo, this);
        // These margins are for the page's own tabs; ColocaEm sets them to zero once a grid sits
        // in the editor window.
        m_grades[tipo]->setContentsMargins(kMargem, kMargem, kMargem, kMargem);
        addTab(m_grades[tipo], QString::fromUtf8(titulo));
    }
}

TPaginaSemFio* TPaginaSemFio::ColocaEm(TfrmCadZentra32& janela, enlace::TEstadoProgramacao& estado,
                                       enlace::TDispositivosSemFio& dispositivos, std::function<QVariant()> idPainel) {
    auto* pagina = new TPaginaSemFio(estado, dispositivos, &janela);
    pagina->hide();
    pagina->Logica().acompanha(janela.modelo().quadro());
    pagina->Logica().defineIdPainel(std::move(idPainel));
    for (const auto& [tipo, titulo] : kSubPaginas) {
        TGradeSemFio& grade = pagina->Grade(tipo);
        janela.colocaPagina(kPaginaSemFioZentra32, QString::fromUtf8(titulo), &grade);
        grade.setContentsMargins(0, 0, 0, 0);
        grade.show();  // it was a hidden tab of the page's own
    }
    // mudou only reports later changes, so the buttons start disabled and wait for the first one.
    pagina->HabilitaDispositivosSemFio(false);
    // With the page as context object, the connection ends when the page is destroyed and the
    // lambda cannot use a dead pointer.
    connect(&janela.conexao(), &TConexaoEditor147::mudou, pagina,
            [pagina, &janela] { pagina->HabilitaDispositivosSemFio(janela.conexao().ligado()); });
    return pagina;
}

TFrmApreender* TPaginaSemFio::Dialogo(TTipoDispositivo tipo) const {
    const auto it = m_dialogos.find(tipo);
    // Null both for a kind never opened and for a dialog already deleted, since QPointer clears
    // itself. Entries therefore need no removal from the map.
    return it == m_dialogos.end() ? nullptr : it->second.data();
}

void TPaginaSemFio::HabilitaDispositivosSemFio(bool habilitar) {
    for (const auto& [tipo, grade] : m_grades) grade->HabilitaBotoes(habilitar);
}

bool TPaginaSemFio::Pergunta(const QString& texto) { return widgets::PerguntaSimNao(texto, this); }

void TPaginaSemFio::Mensagem(const QString& texto) { widgets::MensagemAviso(texto, this); }

void TPaginaSemFio::AbreDialogo(TTipoDispositivo tipo, const std::optional<TEntradaAprender>& alterar) {
    // One dialog per kind: an earlier one is cancelled before its map entry is replaced, as
    // afterwards FechaDialogo could no longer reach it.
    if (TFrmApreender* aberto = Dialogo(tipo)) aberto->reject();
    TFrmApreender* dialogo = nullptr;
    switch (tipo) {
        case TTipoDispositivo::Sensor: dialogo = new TFrmApreenderSensor(m_semFio, this); break;
        case TTipoDispositivo::Controle: dialogo = new TFrmApreenderControle(m_semFio, this); break;
        case TTipoDispositivo::Teclado: dialogo = new TFrmApreenderTeclado(m_semFio, this); break;
    }
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->Prepara(alterar);
    m_dialogos[tipo] = dialogo;
    // open() returns at once instead of waiting for the user. The dialog is prepared and stored
    // before this, so the logic can find and close it from now on; WA_DeleteOnClose then frees it.
    dialogo->open();
}

void TPaginaSemFio::FechaDialogo(TTipoDispositivo tipo) {
    // Closes with accept, whereas AbreDialogo rejects a dialog it replaces; with none open this
    // does nothing.
    if (TFrmApreender* dialogo = Dialogo(tipo)) dialogo->accept();
}

}  // namespace programador
