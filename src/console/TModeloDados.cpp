#include "console/TModeloDados.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>

namespace console {

namespace {

// Values of one type compare as that type (numbers as numbers, moments as
// moments); null comes first; anything else compares as its text.
bool Antes(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    const QPartialOrdering ordem = QVariant::compare(a, b);
    if (ordem == QPartialOrdering::Unordered) return a.toString() < b.toString();
    return ordem == QPartialOrdering::Less;
}

}  // namespace

void TModeloDados::SetDados(const dados::TClientDataSet& dados) {
    beginResetModel();
    m_dados = dados;
    if (!m_campoOrdem.isEmpty() && m_dados.TemCampo(m_campoOrdem)) m_dados = reordenado(ordenacao());
    endResetModel();
}

void TModeloDados::sort(int coluna, Qt::SortOrder ordem) {
    if (coluna < 0 || coluna >= m_dados.Campos().size()) {
        m_campoOrdem.clear();
        return;
    }
    m_campoOrdem = m_dados.Campos().at(coluna);
    m_ordem = ordem;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QList<int> origem = ordenacao();
    m_dados = reordenado(origem);
    // The selection and the current cell stay on their rows.
    QList<int> destino(origem.size());
    for (int i = 0; i < origem.size(); ++i) destino[origem[i]] = i;
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList depois;
    for (const QModelIndex& i : antes) depois << index(destino[i.row()], i.column());
    changePersistentIndexList(antes, depois);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QList<int> TModeloDados::ordenacao() const {
    QList<int> ordem(m_dados.RecordCount());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
        const QVariant va = m_dados.Valor(a, m_campoOrdem), vb = m_dados.Valor(b, m_campoOrdem);
        return m_ordem == Qt::AscendingOrder ? Antes(va, vb) : Antes(vb, va);
    });
    return ordem;
}

dados::TClientDataSet TModeloDados::reordenado(const QList<int>& ordem) const {
    QList<QVariantList> linhas;
    for (int origem : ordem) {
        QVariantList linha;
        for (const QString& campo : m_dados.Campos()) linha << m_dados.Valor(origem, campo);
        linhas << linha;
    }
    return {m_dados.Campos(), linhas};
}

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

int TModeloDados::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_dados.RecordCount(); }

int TModeloDados::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_dados.Campos().size()); }

QVariant TModeloDados::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    const QString& campo = m_dados.Campos().at(indice.column());
    const QVariant valor = m_dados.Valor(indice.row(), campo);
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().toString(FormatoDataHora);
    return m_dados.Texto(indice.row(), campo);
}

QVariant TModeloDados::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao >= m_dados.Campos().size()) return {};
    return m_dados.Campos().at(secao);
}

}  // namespace console
