#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "programmer/ProdutosProgramador.h"
#include "programmer/TListaClientes.h"
#include "programmer/TModeloListaClientes.h"

class QAction;
class QLabel;
class QToolButton;

namespace enlace {
class TDM;
class TTransporteRelay;
}  // namespace enlace
namespace widgets {
class ThemedDBGrid;
}

namespace programador {

class TFabricaJanelas;

// The panel programmer's main window in local work: the client list,
// "Novo" with its model menu, "Editar", "Apagar", "Configurações", "Sair"
// and the relay icon. It opens the editors by product through the window
// factory; a database error of an action is shown with the database's text
// and ends nothing.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // relay: the relay socket of local work (none in tests without one).
    TfrmMain(enlace::TDM& dm, TFabricaJanelas& fabrica, enlace::TTransporteRelay* relay, QWidget* parent = nullptr);

    static inline const QString kClasse = QStringLiteral("TfrmMainProgramadorZen20");

    // Actions, also called by tests.
    void EscolheModelo(int produto);
    void JVArwbtnNovoClick();
    void btnEditarClick();
    void btnApagarClick();
    void btnConfigClick();
    void btnSairClick();
    void OrdenaPorColuna(int coluna);
    void AbreNovoCliente(const QString& entrada);

    int ModeloEscolhido() const { return m_modeloEscolhido; }
    widgets::ThemedDBGrid& Grade() const { return *m_grade; }
    QToolButton& BotaoNovo() const { return *m_novo; }
    QAction& AcaoEditar() const { return *m_editar; }
    QAction& AcaoApagar() const { return *m_apagar; }
    TListaClientes& Lista() { return m_lista; }
    void MostraLixeira(bool cheia);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montaBarra();
    void montaGrade();
    void recarrega();
    void mostraRelay();
    // Runs a database action; a failure shows the database's text.
    void protegido(const std::function<void()>& acao);
    void editorModulo();
    void abreEditor(const QString& classeEditor, const QString& classeMonitor, int tag);

    enlace::TDM& m_dm;
    TFabricaJanelas& m_fabrica;
    enlace::TTransporteRelay* m_relay;
    TListaClientes m_lista;
    TModeloListaClientes m_modelo;
    int m_modeloEscolhido = kNenhumModelo;
    widgets::ThemedDBGrid* m_grade = nullptr;
    QToolButton* m_novo = nullptr;
    QAction* m_editar = nullptr;
    QAction* m_apagar = nullptr;
    QAction* m_config = nullptr;
    QAction* m_sair = nullptr;
    QLabel* m_iconeRelay = nullptr;
    QAction* m_acaoRelay = nullptr;
    QTimer m_tmrRelay;
};

}  // namespace programador
