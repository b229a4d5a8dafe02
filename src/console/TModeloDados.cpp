/*
 * Holds the rows twice: m_todos as they were read and m_dados as the grid shows them. New rows,
 * columns or filter text rebuild m_dados from m_todos inside a model reset, with m_colunas worked
 * out first because the filter searches those columns. A sort by a column instead rearranges
 * m_dados in place, so that the selection survives, and leaves its field and direction behind for
 * the next rebuild.
 */
#include "console/TModeloDados.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>

#include "console/RegrasCelula.h"
#include "console/TitulosColunas.h"

namespace console {

namespace {

// Values of one type compare as that type (numbers as numbers, moments as
// moments); null comes first; anything else compares as its text.
bool Antes(const QVariant& a, const QVariant& b) {
    // Two nulls tie, so neither comes before the other, as a sort's comparison must answer.
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    const QPartialOrdering ordem = QVariant::compare(a, b);
    if (ordem == QPartialOrdering::Unordered) return a.toString() < b.toString();
    return ordem == QPartialOrdering::Less;
}

}  // namespace

void TModeloDados::SetColunas(QStringList campos, bool demais) {
    beginResetModel();
    m_campos = std::move(campos);
    m_demais = demais;
    m_colunas = colunas();
    mostra();
    endResetModel();
}

// With m_campos {A, B}, rows holding B, C, A and m_demais set, the answer is A, B, C. The
// comparison ignores case so that a field asked for as "a" is not added a second time as "A".
QStringList TModeloDados::colunas() const {
    QStringList colunas;
    for (const QString& c : m_campos)
        if (m_todos.TemCampo(c)) colunas << c;
    if (m_demais)
        for (const QString& c : m_todos.Campos())
            if (!colunas.contains(c, Qt::CaseInsensitive)) colunas << c;
    return colunas;
}

void TModeloDados::SetDados(const dados::TClientDataSet& dados) {
    beginResetModel();
    m_todos = dados;
    m_colunas = colunas();
    mostra();
    endResetModel();
}

// The early return for an unchanged text avoids a reset, which would cost the view its selection.
void TModeloDados::SetFiltroLocal(const QString& texto) {
    if (texto == m_filtro) return;
    beginResetModel();
    m_filtro = texto;
    mostra();
    endResetModel();
}

// Dates are formatted here, ahead of the data set's own text; both data() and the filter come
// through this method, so a filter of "05/03" matches a date shown as 05/03.
QString TModeloDados::texto(const dados::TClientDataSet& fonte, int linha, const QString& campo) {
    const QVariant valor = fonte.Valor(linha, campo);
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().toString(FormatoDataHora);
    return fonte.Texto(linha, campo);
}

// Call it between beginResetModel and endResetModel, since the number of rows may change. A sort
// field that the new rows lack is forgotten here.
void TModeloDados::mostra() {
    if (!m_campoOrdem.isEmpty() && !m_todos.TemCampo(m_campoOrdem)) m_campoOrdem.clear();
    if (m_filtro.isEmpty() && m_campoOrdem.isEmpty()) {
        m_dados = m_todos;
        return;
    }
    QList<int> linhas;
    for (int i = 0; i < m_todos.RecordCount(); ++i)
        if (passaNoFiltro(i)) linhas << i;
    m_dados = reordenado(m_todos, ordenacao(m_todos, std::move(linhas)));
}

// Some column shows the filter's text, whatever its case.
bool TModeloDados::passaNoFiltro(int linha) const {
    if (m_filtro.isEmpty()) return true;
    return std::any_of(m_colunas.begin(), m_colunas.end(), [&](const QString& campo) {
        return TextoExibido(texto(m_todos, linha, campo)).contains(m_filtro, Qt::CaseInsensitive);
    });
}

void TModeloDados::sort(int coluna, Qt::SortOrder ordem) {
    if (coluna < 0 || coluna >= m_colunas.size()) {
        m_campoOrdem.clear();
        return;
    }
    m_campoOrdem = m_colunas.at(coluna);
    m_ordem = ordem;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> linhas(m_dados.RecordCount());
    std::iota(linhas.begin(), linhas.end(), 0);
    // origem[new] is the old row; destino below is its inverse. With origem {2, 0, 1}, destino is
    // {1, 2, 0}: the row that was at 2 is now at 0, and its persistent indexes move there.
    const QList<int> origem = ordenacao(m_dados, std::move(linhas));
    m_dados = reordenado(m_dados, origem);
    // The selection and the current cell stay on their rows.
    QList<int> destino(origem.size());
    for (int i = 0; i < origem.size(); ++i) destino[origem[i]] = i;
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList depois;
    for (const QModelIndex& i : antes) depois << index(destino[i.row()], i.column());
    changePersistentIndexList(antes, depois);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QList<int> TModeloDados::ordenacao(const dados::TClientDataSet& fonte, QList<int> linhas) const {
    if (m_campoOrdem.isEmpty()) return linhas;
    std::stable_sort(linhas.begin(), linhas.end(), [&](int a, int b) {
        const QVariant va = fonte.Valor(a, m_campoOrdem), vb = fonte.Valor(b, m_campoOrdem);
        // Descending swaps the arguments instead of reversing the result, so tied rows keep their
        // previous order both ways, and nulls come last.
        return m_ordem == Qt::AscendingOrder ? Antes(va, vb) : Antes(vb, va);
    });
    return linhas;
}

// Rows missing from ordem are dropped, which is how the filter takes effect. Every field is
// copied, shown or not, so Linha and Texto can still use fields without a column.
dados::TClientDataSet TModeloDados::reordenado(const dados::TClientDataSet& fonte, const QList<int>& ordem) {
    QList<QVariantList> linhas;
    linhas.reserve(ordem.size());
    for (int origem : ordem) {
        QVariantList linha;
        for (const QString& campo : fonte.Campos()) linha << fonte.Valor(origem, campo);
        linhas << linha;
    }
    return {fonte.Campos(), linhas};
}

// Searches the rows shown, so a row hidden by the filter gives -1. It compares the data set's own
// text, not the date format of the grid.
int TModeloDados::Linha(const QString& campo, const QString& valor) const {
    if (!m_dados.TemCampo(campo)) return -1;
    for (int i = 0; i < m_dados.RecordCount(); ++i)
        if (m_dados.Texto(i, campo) == valor) return i;
    return -1;
}

QString TModeloDados::Texto(int linha, const QString& campo) const {
    if (linha < 0 || linha >= m_dados.RecordCount() || !m_dados.TemCampo(campo)) return {};
    return m_dados.Texto(linha, campo);
}

// A cell has no children in a table, hence 0 under a valid parent.
int TModeloDados::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_dados.RecordCount(); }

int TModeloDados::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant TModeloDados::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    return texto(m_dados, indice.row(), m_colunas.at(indice.column()));
}

QVariant TModeloDados::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= m_colunas.size()) return {};
    if (papel == PapelCampo) return m_colunas.at(secao);
    return papel == Qt::DisplayRole ? QVariant(TituloDaColuna(m_colunas.at(secao))) : QVariant();
}

}  // namespace console
