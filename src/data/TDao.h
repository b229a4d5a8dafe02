#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "data/TAcessoBD.h"
#include "data/TClientDataSet.h"

namespace dados {

// Generic access to one table: statements built from column lists, with the
// values bound in the same order.
class TDao {
public:
    // On the main thread's access object, taken at each statement.
    explicit TDao(QString NomeDaTabela) : FNomeDaTabela(std::move(NomeDaTabela)) {}
    // On the access object of a thread's own connection.
    TDao(QString NomeDaTabela, TAcessoBD& acesso) : FNomeDaTabela(std::move(NomeDaTabela)), m_acesso(&acesso) {}

    const QString& NomeDaTabela() const { return FNomeDaTabela; }
    TAcessoBD& Acesso() const { return m_acesso ? *m_acesso : TAcessoBD::getInstance(); }

    void criar(const QStringList& ListaCampos, const QVariantList& ListaParametros);
    int atualizar(const QStringList& ListaCampos, const QVariantList& ListaParametros,
                  const QString& ClausulaWhere = {}, const QVariantList& ParametrosWhere = {});
    // Writes these columns of the row whose column campoChave holds chave as
    // a grouped write (see TAcessoBD::EscreveEmGrupo): in a transaction with
    // grouped writes it waits and goes with the other rows' updates of the
    // same columns, several in one statement.
    void atualizarEmGrupo(const QStringList& ListaCampos, const QVariantList& ListaParametros,
                          const QString& campoChave, const QVariant& chave);
    // Inserts a row as a grouped write, as atualizarEmGrupo: ListaCampos
    // without the key column campoChave, whose value is chave.
    void criarEmGrupo(const QStringList& ListaCampos, const QVariantList& ListaParametros, const QString& campoChave,
                      const QVariant& chave);
    int apagar(const QString& ClausulaWhere, const QVariantList& ParametrosWhere = {});
    TClientDataSet lerPorId(const QString& ClausulaWhere, const QVariantList& ParametrosWhere = {});

    int executaSql(const QString& sql, const QVariantList& parametros = {});
    TClientDataSet retornaDados(const QString& sql, const QVariantList& parametros = {});

private:
    QString FNomeDaTabela;
    TAcessoBD* m_acesso = nullptr;  // none: the main thread's
};

}  // namespace dados
