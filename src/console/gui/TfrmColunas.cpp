/*
 * Builds a check list from the header's model and applies each tick to the header straight away,
 * then calls the save callback. The header is held by reference and must outlive the dialog.
 */
#include "console/gui/TfrmColunas.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace console {

TfrmColunas::TfrmColunas(QHeaderView& titulos, std::function<void()> salvar, QWidget* parent)
    : QDialog(parent), m_titulos(titulos), m_salvar(std::move(salvar)) {
    setWindowTitle("Escolha as colunas");
    auto* layout = new QVBoxLayout(this);
    m_lista = new QListWidget(this);
    m_lista->setViewMode(QListView::ListMode);
    m_lista->setFlow(QListView::TopToBottom);
    m_lista->setWrapping(true);
    m_lista->setResizeMode(QListView::Adjust);
    m_lista->setMinimumSize(420, 360);
    QAbstractItemModel* modelo = titulos.model();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        auto* item = new QListWidgetItem(modelo->headerData(coluna, Qt::Horizontal).toString(), m_lista);
        // The logical column is kept with the item; setSectionHidden() takes logical indexes, so
        // columns the user has dragged elsewhere still match.
        item->setData(Qt::UserRole, coluna);
        item->setCheckState(titulos.isSectionHidden(coluna) ? Qt::Unchecked : Qt::Checked);
    }
    auto* fechar = new QPushButton("Fechar", this);
    layout->addWidget(m_lista);
    layout->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after the list is filled, as setting the first checks also emits itemChanged and
    // would save the layout for each column.
    connect(m_lista, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_titulos.setSectionHidden(item->data(Qt::UserRole).toInt(), item->checkState() != Qt::Checked);
        m_salvar();
    });
}

}  // namespace console
