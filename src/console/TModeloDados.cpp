#include "console/TModeloDados.h"

#include <QDateTime>

namespace console {

void TModeloDados::SetDados(const dados::TClientDataSet& dados) {
    beginResetModel();
    m_dados = dados;
    endResetModel();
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
