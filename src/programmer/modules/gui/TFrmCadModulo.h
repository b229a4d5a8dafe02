#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "platform/SerialPorts.h"
#include "programmer/IEditorEnlace.h"
#include "programmer/modules/TCadastroModulo.h"
#include "programmer/modules/TEditorModulo.h"
#include "programmer/modules/TPortaCabo.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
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

// The window of a module editor (the Zentra Vorta receiver's
// "TFrmCadReceptora", the T520 Ethernet's "TFrmCadT520Eth"), made from its
// description: the tool bar, the pages and their fields from its layout, the
// SIM groups' boxes, the reporting button with its warning, "Salvar" with
// change detection every second, "Sair" asking to save first. Registered
// with the program's window side as its kind of editor while it exists.
class TFrmCadModulo : public QDialog, public IEditorEnlace {
    Q_OBJECT
public:
    static const QString kPerguntaSair;
    static const QString kTitulo;
    static constexpr int kDetectaMs = 1000;

    TFrmCadModulo(const TDescricaoEditorModulo& descricao, enlace::TDM& dm, TEditoresEnlace* editores,
                  platform::MapaDePortas portas, const platform::Clock& clock, QWidget* pai = nullptr);
    ~TFrmCadModulo() override;

    TEditorModulo& editor() { return m_editor; }
    TCadastroModulo& cadastro() { return m_cadastro; }
    QTabWidget* paginas() const { return m_paginas; }
    QPushButton* botao(const QString& nome) const { return m_botoes.value(nome); }
    QWidget* campo(const QString& nome) const;
    QCheckBox* caixaSim(const QString& nome) const { return m_caixasSim.value(nome); }

    void salvar();
    bool sair();
    void detectaAlteracao();

    // IEditorEnlace
    enlace::TJanela Janela() const override { return m_descricao.enlace.editor; }
    bool Visivel() const override { return isVisible(); }
    enlace::OnLine* Enlace() const override { return nullptr; }
    void IniciaEnlace() override;
    void IniciaStatus() override {}
    void TerminaEnlace(bool enlace, bool) override;
    void MarcaConectado(bool conectado) override { ajustaBotaoConectar(conectado); }
    void PressionaDesconectar() override { m_editor.Desconecta(); }
    void TrazParaFrente() override;
    void AjustaVersao(quint8) override {}
    void MostraVersao(const QString& texto) override;
    std::optional<quint8> ComandoModulo() const override;
    void AbortaModulo() override;
    bool IdentidadeModuloRecebida() const override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void montaBarra();
    void montaPaginas();
    QWidget* montaPagina(int pagina);
    void adicionaCampos(QFormLayout* form, std::span<const TItemLayout> itens, int n);
    void adicionaCampo(QFormLayout* form, const QString& nome, const QString& legenda);
    void montaCaixasSim(QGroupBox* grupo, int sim);
    void mostraSim(int sim);
    // The description's rules: which fields show and take input.
    void aplicaRegrasCampos();
    void ajustaBotaoConectar(bool ligado);
    void conectaSerial();
    void recusa(const TRecusaModulo& recusa);
    void botaoEnviar(const std::optional<TRecusaModulo>& recusa);

    const TDescricaoEditorModulo& m_descricao;
    enlace::TDM& m_dm;
    TEditoresEnlace* m_editores;
    platform::MapaDePortas m_portas;
    TPortaCabo m_portaCabo;
    TEditorModulo m_editor;
    TCadastroModulo m_cadastro{m_dm, m_editor};
    std::unique_ptr<campos::TLigadorCampos> m_ligador;
    QHash<QString, QPushButton*> m_botoes;
    QHash<QString, QLabel*> m_rotulos;
    QHash<QString, QCheckBox*> m_caixasSim;
    QHash<int, QGroupBox*> m_gruposSim;
    QStringList m_campos;
    QSet<QString> m_desabilitados;  // by the description's rules
    QTabWidget* m_paginas = nullptr;
    QToolButton* m_conectar = nullptr;
    QAction* m_itemSerial = nullptr;
    QAction* m_itemDesconectar = nullptr;
    QLabel* m_rotuloEnlace = nullptr;
    QLabel* m_rotuloVersao = nullptr;
    QLabel* m_versao = nullptr;
    QTimer m_detecta;
    bool m_aberto = false;
    bool m_saindo = false;
};

}  // namespace programador
