#pragma once

#include <QDialog>
#include <QList>

#include "console/TEdicaoAcessos.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace console {

// "Segurança", the rights editor: every right under its category with a
// check that grants or refuses it, and the outside programmer's two groups of
// permissions, each governed by its right. Read-only, it only shows them
// (the users page shows a user's profile so): the tree scrolls, nothing
// changes.
class TfrmAcessos : public QDialog {
    Q_OBJECT

public:
    TfrmAcessos(const TEdicaoAcessos& acessos, bool somenteLeitura = false, QWidget* parent = nullptr);

    // The strings as edited; read them once the dialog ended with OK.
    const TEdicaoAcessos& Acessos() const { return m_acessos; }

    QTreeWidgetItem* ItemDoDireito(int direito) const;
    QCheckBox* CaixaDePermissao(TGrupoPermissao grupo, int indice) const;
    QPushButton* Botao(const QString& texto) const;

private:
    QGroupBox* criaGrupo(TGrupoPermissao grupo, const QString& titulo);
    void mostra();

    TEdicaoAcessos m_acessos;
    QTreeWidget* m_arvore;
    QList<QTreeWidgetItem*> m_itens;  // by right
    QList<QCheckBox*> m_caixas[2];    // by group
    bool m_mostrando = false;
};

}  // namespace console
