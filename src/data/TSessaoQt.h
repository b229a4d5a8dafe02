#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <memory>

#include "data/TSessaoBD.h"

class QSqlQuery;

namespace dados {

// A connection through Qt's Firebird driver (QIBASE). The driver ties a
// prepared statement to the transaction it first ran in, so each statement
// text is prepared once per transaction and dropped at its end.
class TSessaoQt : public TSessaoBD {
public:
    explicit TSessaoQt(QSqlDatabase banco) : m_banco(std::move(banco)) {}

    const QSqlDatabase& Banco() const { return m_banco; }

    void verificaUso() const override;
    void iniciaTransacao() override;
    void confirma() override;
    void desfaz() override;
    TResultadoSQL executa(const QString& sql, const QVariantList& parametros, bool contarLinhas) override;

private:
    QSqlQuery& preparada(const QString& sql);

    QSqlDatabase m_banco;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;  // of the open transaction
};

}  // namespace dados
