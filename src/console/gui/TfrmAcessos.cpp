/*
 * Edits a copy of a user's access strings through a tree of rights and two groups of check boxes.
 * A click changes m_acessos, then mostra() redraws the tree and the boxes from it, so the strings
 * stay the one source of what is shown. The m_mostrando flag keeps that redraw from being taken
 * for more clicks. The caller's object is left as it was; the result is read through Acessos().
 */
#include "console/gui/TfrmAcessos.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "console/TabelaDireitos.h"

namespace console {

namespace {
constexpr int PapelDireito = Qt::UserRole;
}

TfrmAcessos::TfrmAcessos(const TEdicaoAcessos& acessos, bool somenteLeitura, QWidget* parent)
    : QDialog(parent), m_acessos(acessos) {
    setWindowTitle("Segurança");
    resize(520, 620);
    auto* layout = new QVBoxLayout(this);
    m_arvore = new QTreeWidget(this);
    m_arvore->header()->hide();
    QHash<QString, QTreeWidgetItem*> raizes;
    for (const QString& categoria : CategoriasDeDireitos()) {
        // Direitos() must use these same category names: a category missing here would give its
        // rights a null parent, and they would not enter the tree.
        raizes[categoria] = new QTreeWidgetItem(m_arvore, {categoria});
        raizes[categoria]->setFlags(Qt::ItemIsEnabled);
    }
    // Read-only, the tree still scrolls: only its checks cannot be changed.
    const Qt::ItemFlags marcavel = somenteLeitura ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    for (const TDireito& d : Direitos()) {
        auto* item = new QTreeWidgetItem(raizes[d.categoria], {d.rotulo});
        item->setData(0, PapelDireito, d.numero);
        item->setFlags(marcavel);
        // ItemDoDireito() uses the right's number as the position in this list, so Direitos() has
        // to list number n at position n.
        m_itens << item;
    }
    m_arvore->expandAll();
    layout->addWidget(m_arvore, 1);
    layout->addWidget(
        criaGrupo(TGrupoPermissao::Monitorar, "Permissões Monitorar (Software Programador Linha Tervia)"));
    layout->addWidget(criaGrupo(TGrupoPermissao::Programador, "Permissões Gerais (Software Programador Linha Tervia)"));

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* liberar = botoes->addButton("Liberar Todos", QDialogButtonBox::ActionRole);
    QPushButton* bloquear = botoes->addButton("Bloquear Todos", QDialogButtonBox::ActionRole);
    QPushButton* salvar = botoes->addButton("Salvar", QDialogButtonBox::AcceptRole);
    botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
    layout->addWidget(botoes);
    connect(liberar, &QPushButton::clicked, this, [this] {
        m_acessos.LiberarTodos();
        mostra();
    });
    connect(bloquear, &QPushButton::clicked, this, [this] {
        m_acessos.BloquearTodos();
        mostra();
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_arvore, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // Category rows carry no number in PapelDireito, so their variant is invalid and they are
        // skipped. Without the m_mostrando test, each setCheckState() in mostra() that changes a
        // check would toggle that right again.
        if (m_mostrando || !item->data(0, PapelDireito).isValid()) return;
        m_acessos.Alterna(item->data(0, PapelDireito).toInt());
        mostra();
    });
    // The first fill comes before the read-only cut, since mostra() enables boxes one by one; a
    // box inside a disabled group stays disabled whatever its own setting.
    mostra();
    if (!somenteLeitura) return;
    for (QWidget* w : QList<QWidget*>{liberar, bloquear, salvar}) w->setEnabled(false);
    for (QGroupBox* grupo : findChildren<QGroupBox*>()) grupo->setEnabled(false);
}

QGroupBox* TfrmAcessos::criaGrupo(TGrupoPermissao grupo, const QString& titulo) {
    auto* caixa = new QGroupBox(titulo, this);
    auto* layout = new QVBoxLayout(caixa);
    const QStringList& permissoes = TEdicaoAcessos::Permissoes(grupo);
    for (int i = 0; i < permissoes.size(); ++i) {
        auto* marca = new QCheckBox(permissoes[i], caixa);
        layout->addWidget(marca);
        // The position in this list is the permission's index in Permissoes(grupo), and the
        // group's value picks the list, so it must be 0 or 1.
        m_caixas[int(grupo)] << marca;
        connect(marca, &QCheckBox::toggled, this, [this, grupo, i](bool marcada) {
            if (m_mostrando) return;
            m_acessos.DefinePermissao(grupo, i, marcada);
            mostra();
        });
    }
    return caixa;
}

// The tree and the boxes as the strings say.
void TfrmAcessos::mostra() {
    m_mostrando = true;
    for (QTreeWidgetItem* item : std::as_const(m_itens))
        item->setCheckState(0, m_acessos.Concedido(item->data(0, PapelDireito).toInt()) ? Qt::Checked : Qt::Unchecked);
    for (TGrupoPermissao grupo : {TGrupoPermissao::Monitorar, TGrupoPermissao::Programador})
        for (int i = 0; i < m_caixas[int(grupo)].size(); ++i) {
            m_caixas[int(grupo)][i]->setEnabled(m_acessos.GrupoHabilitado(grupo));
            m_caixas[int(grupo)][i]->setChecked(m_acessos.Permissao(grupo, i));
        }
    m_mostrando = false;
}

QTreeWidgetItem* TfrmAcessos::ItemDoDireito(int direito) const {
    return direito >= 0 && direito < m_itens.size() ? m_itens[direito] : nullptr;
}

QCheckBox* TfrmAcessos::CaixaDePermissao(TGrupoPermissao grupo, int indice) const {
    // An index out of range gives null, as QList::value() returns a default pointer.
    return m_caixas[int(grupo)].value(indice);
}

QPushButton* TfrmAcessos::Botao(const QString& texto) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    return nullptr;
}

}  // namespace console
