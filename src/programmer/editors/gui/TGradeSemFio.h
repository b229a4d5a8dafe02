#pragma once

#include <QWidget>

#include "link/ModelosDispositivos.h"

class QPushButton;

namespace widgets {
class ThemedDBGrid;
}

namespace programador {

class TModeloDispositivos;
class TSemFioZentra32;

// One sub-page of the wireless page: a kind's device grid and its buttons
// (" Aprender ", "Editar", "Apagar", "Apagar Todos", "Atualizar", "Aprender
// Todos"), which hand their clicks to the page's logic.
class TGradeSemFio : public QWidget {
    Q_OBJECT
public:
    TGradeSemFio(TSemFioZentra32& semFio, enlace::TTipoDispositivo tipo, QWidget* parent = nullptr);

    widgets::ThemedDBGrid& Grade() const { return *m_grade; }
    // The buttons enabled or disabled together.
    void HabilitaBotoes(bool habilitar);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int linhaAtual() const;
    void ajustaColunas();

    TSemFioZentra32& m_semFio;
    enlace::TTipoDispositivo m_tipo;
    TModeloDispositivos* m_modelo;
    widgets::ThemedDBGrid* m_grade;
    QList<QPushButton*> m_botoes;
    QPushButton* m_aprenderTodos = nullptr;
};

}  // namespace programador
