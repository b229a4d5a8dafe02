#pragma once

#include <QHash>
#include <QWidget>
#include <array>

#include "console/TPaginasConfiguracao.h"
#include "console/TdmLocal.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QAction;
class QWidget;

namespace console {

// The settings window: a list of pages beside the shown page and "Salvar";
// a page, and "Salvar", is usable only while the rights of the user logged in
// now grant it (applied when the window is shown, and by AplicaDireitos).
// The pages show and edit a TPaginasConfiguracao, which holds the rules; the
// window only copies between it and the controls. Another page (the internet
// test sites) is added with AdicionaPagina.
class TfrmConfiguracoes : public QWidget {
    Q_OBJECT

public:
    TfrmConfiguracoes(TdmLocal& hub, IMensagens& mensagens, QWidget* parent = nullptr);

    // Adds a page after the others, reached by its title in the list.
    void AdicionaPagina(const QString& titulo, QWidget* pagina);
    // A button for `acao` on the database page (the maintenance on demand).
    void AdicionaAcaoBancoDeDados(QAction* acao);
    void MostraPagina(TPagina pagina);
    void AplicaDireitos();

    // "Salvar": checks the pages (a balloon on the first fault), then saves.
    void actSalvarExecute();
    bool Alterado() const;
    QLineEdit* Campo(TCampo campo) const { return m_campos[size_t(campo)]; }
    const TPaginasConfiguracao& Paginas() const { return m_paginas; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* criaGeral();
    QWidget* criaMonitoramento();
    QWidget* criaTempos();
    QWidget* criaEventosInternos();
    QWidget* criaRelatorio();
    QWidget* criaBancoDeDados();
    QLineEdit* criaCampo(TCampo campo, QWidget* pai);
    QCheckBox* caixa(const QString& nome, QWidget* pai);
    void spin(QFormLayout* form, const QString& nome);
    void lista(QFormLayout* form, const QString& nome);
    QWidget* criaSom(TListaSom TPaginasConfiguracao::*lista, const QString& titulo, const char* padrao,
                     QComboBox*& combo);
    void alterado();  // reads the controls, applies the rules, enables "Salvar"
    void mostra();    // the model into the controls
    void le();        // the controls into the model
    void habilita();
    void marcaAlterado(bool alterado);
    void alterarImagem();
    void mostraLogo();

    TdmLocal& m_hub;
    IMensagens& m_mensagens;
    TPaginasConfiguracao m_paginas;
    bool m_mostrando = false;
    bool m_alterado = false;
    bool m_podeSalvar = false;

    QListWidget* m_lista;
    QStackedWidget* m_pilha;
    QPushButton* m_salvar;
    std::array<QLineEdit*, NumeroDeCampos> m_campos{};
    QHash<QString, QCheckBox*> m_caixas;
    QHash<QString, QComboBox*> m_combos;
    QHash<QString, QSpinBox*> m_spins;
    std::array<QCheckBox*, NumeroDeLinhasEventos> m_enviar{};
    std::array<QCheckBox*, 7> m_dias{};
    QTimeEdit* m_horario;
    QLabel* m_logo;
    QComboBox* m_somFalha;
    QComboBox* m_somEvento;
    QWidget* m_painelSomFalha;
    QWidget* m_painelSomEvento;
    QWidget* m_painelManutencao;
    QList<QWidget*> m_rotulosMCDI;
};

}  // namespace console
