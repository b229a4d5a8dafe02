/*
 * Presents the events query as a read-only table, one row per record and one column per entry of
 * TBufferEventos::Colunas(). It holds a reference to the query and no copy of the rows, so
 * Atualiza has to be called after the query changes or attached views keep the old rows.
 */
#include "programmer/editors/TModeloBufferEventos.h"

#include <QDateTime>

#include "link/TConsulta.h"
#include "programmer/editors/TBufferEventos.h"

namespace programador {

namespace {

constexpr int kLarguraZona = 3;
const QString kDataHora = QStringLiteral("dd/MM/yyyy hh:mm");

QString Texto(const QString& coluna, const QVariant& valor) {
    // Zone 7 shows as "007"; a text of three or more characters is left as it is.
    if (coluna == QLatin1String("ZONA")) return valor.toString().rightJustified(kLarguraZona, '0');
    if (coluna == QLatin1String("DATAHORA") && valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime().toString(kDataHora);
    return valor.toString();
}

}  // namespace

TModeloBufferEventos::TModeloBufferEventos(const enlace::TConsulta& lista, QObject* parent)
    : QAbstractTableModel(parent), m_lista(lista) {}

void TModeloBufferEventos::Atualiza() {
    beginResetModel();
    endResetModel();
}

int TModeloBufferEventos::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_lista.RecordCount();
}

int TModeloBufferEventos::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(TBufferEventos::Colunas().size());
}

QVariant TModeloBufferEventos::data(const QModelIndex& index, int role) const {
    // The row is checked against the present record count, so an index from before the list shrank
    // gives an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lista.RecordCount()) return {};
    const QString coluna = QLatin1String(TBufferEventos::Colunas()[index.column()].coluna);
    return Texto(coluna, m_lista.Dados().Valor(index.row(), coluna));
}

QVariant TModeloBufferEventos::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers fall through to Qt's default, which numbers them from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(TBufferEventos::Colunas()[section].titulo);
}

}  // namespace programador
