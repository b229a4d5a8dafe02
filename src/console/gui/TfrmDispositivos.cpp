/*
 * Shows device rows in a read-only grid: Mostra hands the rows to the model and then trims the
 * columns, while every change in the search field goes through Pesquisa to the model's local
 * filter, which narrows the rows already there.
 */
#include "console/gui/TfrmDispositivos.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "console/TitulosColunas.h"
#include "console/gui/TAjusteColunas.h"
#include "console/gui/TPintorCelula.h"

namespace console {

TfrmDispositivos::TfrmDispositivos(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Veltra Com " + QCoreApplication::applicationVersion());
    auto* layout = new QVBoxLayout(this);
    auto* pesquisa = new QLineEdit(this);
    pesquisa->setPlaceholderText("Pesquisar");
    m_modelo.SetColunas(ColunasPrimeirasDispositivos(), true);
    m_grade = new QTableView(this);
    m_grade->setModel(&m_modelo);
    new TAjusteColunas(*m_grade);
    m_grade->setItemDelegate(new TPintorCelula("STATUS", {}, m_grade));
    m_grade->setSortingEnabled(true);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    layout->addWidget(pesquisa);
    layout->addWidget(m_grade, 1);
    resize(900, 480);
    connect(pesquisa, &QLineEdit::textChanged, this, &TfrmDispositivos::Pesquisa);
}

void TfrmDispositivos::Mostra(const dados::TClientDataSet& dispositivos) {
    m_modelo.SetDados(dispositivos);
    // Follows SetDados so that the columns counted are those of the new data. With 14 columns, 0
    // to 9 are shown and 10 to 13 hidden; each call sets both states, so a column hidden earlier
    // can come back.
    for (int coluna = 0; coluna < m_modelo.columnCount(); ++coluna)
        m_grade->setColumnHidden(coluna, coluna >= CamposMostrados);
}

void TfrmDispositivos::Pesquisa(const QString& texto) { m_modelo.SetFiltroLocal(texto); }

}  // namespace console
