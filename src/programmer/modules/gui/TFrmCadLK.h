#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "programmer/IEditorEnlace.h"
#include "programmer/modules/TCadastroLK70.h"
#include "programmer/modules/TEditorLK70.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace campos {
class TLigadorCampos;
}
namespace enlace {
class TDM;
}

namespace programador {

class TEditoresEnlace;

// The LK70 editor: the client's page and the programming page, each field a
// widget bound to the image's engine; "Salvar" to the client row, change
// detection every second, "Sair" asking to save first. Registered with the
// program's window side as the LK70 editor while it exists.
class TFrmCadLK : public QDialog, public IEditorEnlace {
    Q_OBJECT
public:
    static const QString kPerguntaSair;
    static constexpr int kDetectaMs = 1000;

    TFrmCadLK(enlace::TDM& dm, TEditoresEnlace* editores, QWidget* pai = nullptr);
    ~TFrmCadLK() override;

    TEditorLK70& editor() { return m_editor; }
    TCadastroLK70& cadastro() { return m_cadastro; }
    QWidget* campo(const QString& nome) const { return m_campos.value(nome); }
    QTabWidget* paginas() const { return m_paginas; }
    QPushButton* botao(const QString& nome) const;

    void salvar();
    // "Sair": asks to save while "Salvar" is enabled; false when it stays.
    bool sair();
    // Change detection: "Salvar" follows the unsaved changes.
    void detectaAlteracao();

    // IEditorEnlace
    enlace::TJanela Janela() const override { return enlace::TJanela::EditorLK70; }
    bool Visivel() const override { return isVisible(); }
    enlace::OnLine* Enlace() const override { return nullptr; }
    void IniciaEnlace() override {}
    void IniciaStatus() override {}
    void TerminaEnlace(bool, bool) override {}
    void MarcaConectado(bool) override {}
    void PressionaDesconectar() override {}
    void TrazParaFrente() override;
    void AjustaVersao(quint8) override {}
    void MostraVersao(const QString&) override {}
    QString TempoEnganaSecretaria() const override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void montaPaginas();
    void ligaCampos();
    void mostraUnidades();
    void ocultaSenhas();
    void recusa(const TRecusaLK70& recusa);
    QString textoMostrado(const QString& campo) const;

    enlace::TDM& m_dm;
    TEditoresEnlace* m_editores;
    TEditorLK70 m_editor;
    TCadastroLK70 m_cadastro{m_dm, m_editor};
    std::unique_ptr<campos::TLigadorCampos> m_ligador;
    QHash<QString, QPointer<QWidget>> m_campos;
    QHash<QString, QPushButton*> m_botoes;
    QTabWidget* m_paginas = nullptr;
    QLabel* m_rotuloEnlace = nullptr;
    QToolButton* m_conectar = nullptr;
    QTimer m_detecta;
    bool m_aberto = false;
    bool m_saindo = false;
};

}  // namespace programador
