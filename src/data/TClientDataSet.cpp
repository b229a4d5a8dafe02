/*
 * Reads single cells of a query result held in memory, by row number and column name. The typed
 * readers all go through Valor, which throws when the column or the row does not exist.
 */
#include "data/TClientDataSet.h"

namespace dados {

TClientDataSet::TClientDataSet(QStringList campos, QList<QVariantList> linhas)
    : m_campos(std::move(campos)), m_linhas(std::move(linhas)) {}

int TClientDataSet::indice(const QString& campo) const {
    // The first match wins, so of two columns whose names differ only in case, the later one
    // cannot be reached by name.
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TClientDataSet::Valor(int linha, const QString& campo) const {
    const int i = indice(campo);
    if (i < 0) throw ECampoInexistente(campo);
    if (linha < 0 || linha >= m_linhas.size()) throw std::out_of_range("row out of range");
    return m_linhas[linha][i];
}

QString TClientDataSet::Texto(int linha, const QString& campo) const { return Valor(linha, campo).toString(); }

int TClientDataSet::Inteiro(int linha, const QString& campo) const { return Valor(linha, campo).toInt(); }

bool TClientDataSet::Flag(int linha, const QString& campo) const { return Texto(linha, campo) == "T"; }

}  // namespace dados
