/*
 * Runs a stored statement and keeps its rows and a current row, -1 when there is none.
 */
#include "link/TConsulta.h"

namespace enlace {

void TConsulta::setSQL(QString sql, QVariantList valores) {
    Fecha();
    m_sql = std::move(sql);
    m_valores = std::move(valores);
}

void TConsulta::Abre(dados::TAcessoBD& acesso) {
    m_dados = acesso.ExecutaLeitura(m_sql, m_valores);
    m_aberta = true;
    m_atual = m_dados.IsEmpty() ? -1 : 0;
    if (AposRolar) AposRolar();
}

void TConsulta::Fecha() {
    m_dados = {};
    m_aberta = false;
    m_atual = -1;
}

void TConsulta::Reabre(dados::TAcessoBD& acesso) {
    // Saved first because Abre moves to row 0. When the row is restored, AposRolar runs twice: for
    // the opening and for the move.
    const int marca = m_atual;
    Abre(acesso);
    if (marca >= 0 && marca < RecordCount()) setAtual(marca);
}

void TConsulta::setAtual(int linha) {
    m_atual = linha >= 0 && linha < RecordCount() ? linha : -1;
    if (AposRolar) AposRolar();
}

QVariant TConsulta::Valor(const QString& coluna) const {
    return m_atual < 0 ? QVariant() : m_dados.Valor(m_atual, coluna);
}

}  // namespace enlace
