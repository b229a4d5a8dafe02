#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

#include "data/TAcessoBD.h"
#include "data/TClientDataSet.h"

namespace enlace {

// A query of the data module: its statement (values always bound), the rows
// of its last opening held in memory by column name, and a current row. The
// statement is read whole and its transaction ended at each opening, so no
// open cursor pins an old view of the database.
class TConsulta {
public:
    // Called after each opening and each change of the current row.
    std::function<void()> AposRolar;

    void setSQL(QString sql, QVariantList valores = {});
    const QString& SQL() const { return m_sql; }
    const QVariantList& Valores() const { return m_valores; }

    void Abre(dados::TAcessoBD& acesso);
    void Fecha();
    bool Aberta() const { return m_aberta; }
    // Opens again, staying on the current row while there still is one.
    void Reabre(dados::TAcessoBD& acesso);

    const dados::TClientDataSet& Dados() const { return m_dados; }
    int RecordCount() const { return m_dados.RecordCount(); }
    int Atual() const { return m_atual; }
    void setAtual(int linha);
    void Ultimo() { setAtual(RecordCount() - 1); }
    // A column of the current row (null without one).
    QVariant Valor(const QString& coluna) const;

private:
    QString m_sql;
    QVariantList m_valores;
    dados::TClientDataSet m_dados;
    bool m_aberta = false;
    int m_atual = -1;
};

}  // namespace enlace
