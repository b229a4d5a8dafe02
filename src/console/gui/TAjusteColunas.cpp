#include "console/gui/TAjusteColunas.h"

#include <QHeaderView>
#include <QTableView>

#include "console/TModeloDados.h"

namespace console {

namespace {

QString campo(const QAbstractItemModel& modelo, int coluna) {
    return modelo.headerData(coluna, Qt::Horizontal, TModeloDados::PapelCampo).toString();
}

}  // namespace

TAjusteColunas::TAjusteColunas(QTableView& grade) : QObject(&grade), m_grade(grade) {
    // After the grid's own handling of the new rows.
    connect(grade.model(), &QAbstractItemModel::modelReset, this, &TAjusteColunas::Ajusta);
    connect(grade.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna) {
        if (!m_ajustando && m_grade.model()) m_doOperador.insert(campo(*m_grade.model(), coluna));
    });
}

void TAjusteColunas::Ajusta() {
    const QAbstractItemModel& modelo = *m_grade.model();
    QStringList campos;
    for (int c = 0; c < modelo.columnCount(); ++c) campos << campo(modelo, c);
    const bool outrasColunas = campos != m_campos;
    if (outrasColunas) {
        m_campos = campos;
        m_doOperador.clear();
    } else if (!m_grade.isVisible()) {
        return;
    }
    // 0: the rows in view only (a hidden grid would be measured whole).
    m_grade.horizontalHeader()->setResizeContentsPrecision(outrasColunas ? LinhasMedidas : 0);
    m_ajustando = true;
    QHeaderView& titulos = *m_grade.horizontalHeader();
    const QAbstractItemView& vista = m_grade;  // where the grid's measure is public
    for (int c = 0; c < campos.size(); ++c) {
        if (m_doOperador.contains(campos[c])) continue;
        // Only wider with new rows: the columns do not jump at every read.
        const int atual = outrasColunas ? 0 : titulos.sectionSize(c);
        const int conteudo = std::max({atual, vista.sizeHintForColumn(c), titulos.sectionSizeHint(c)});
        titulos.resizeSection(c, std::clamp(conteudo, LarguraMinima, LarguraMaxima));
    }
    m_ajustando = false;
}

}  // namespace console
