#pragma once

#include <QWidget>
#include <functional>

#include "programmer/editors/TListaBufferEventos.h"
#include "programmer/editors/TModeloBufferEventos.h"

class QAction;
class QHBoxLayout;
class QPushButton;

namespace enlace {
class TDM;
}
namespace widgets {
class ThemedDBGrid;
}

namespace programador {

// The editors' events page ("Buffer de eventos "), shared by the 147-block,
// 3.0 and 70-block editors: the edited client's downloaded events in the
// grid dbgBuffer (several rows selectable, the current one sky blue with
// navy italics), ordered by a title click, "Selecionar Tudo" (its pop-up menu
// and Ctrl+A) and "Apagar" for the selected rows. The list opens each time
// the page shows and closes when it is left.
class TPaginaBufferEventos : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaBufferEventos(enlace::TDM& dm, QWidget* parent = nullptr);

    widgets::ThemedDBGrid& dbgBuffer() const { return *m_grade; }
    QPushButton& btnBufferApagar() const { return *m_apagar; }
    QAction& popmnuSelecionarTudo() const { return *m_selecionarTudo; }
    // The page's button row, where the editor places its "Baixar buffer".
    QHBoxLayout& Botoes() const { return *m_botoes; }
    TListaBufferEventos& Lista() { return m_lista; }

    // The data module reopened the list (a download stored events): the grid
    // reads it again.
    void Atualiza();

    // Actions, also called by tests.
    void dbgBufferTitleClick(int coluna);
    void popmnuSelecionarTudoClick();
    // Asks, then deletes the selected events.
    void btnBufferApagarClick();
    // Deletes the selected events without asking.
    void ApagaEventosSelecionados();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Runs a database action; a failure shows the database's text.
    void protegido(const std::function<void()>& acao);
    QList<int> linhasSelecionadas() const;
    void habilitaApagar();

    TListaBufferEventos m_lista;
    TModeloBufferEventos m_modelo;
    widgets::ThemedDBGrid* m_grade;
    QPushButton* m_apagar;
    QAction* m_selecionarTudo;
    QHBoxLayout* m_botoes;
};

}  // namespace programador
