#include "data/TDao.h"

#include "data/KRVUtils.h"

namespace dados {

void TDao::criar(const QStringList& ListaCampos, const QVariantList& ListaParametros) {
    executaSql(krv::InsertInto(FNomeDaTabela, ListaCampos.join(", "), krv::Marcadores(ListaCampos.size())),
               ListaParametros);
}

int TDao::atualizar(const QStringList& ListaCampos, const QVariantList& ListaParametros, const QString& ClausulaWhere,
                    const QVariantList& ParametrosWhere) {
    QStringList atribuicoes;
    for (const QString& campo : ListaCampos) atribuicoes << campo + " = ?";
    return executaSql(krv::UpdateSQL(FNomeDaTabela, atribuicoes.join(','), ClausulaWhere),
                      ListaParametros + ParametrosWhere);
}

int TDao::apagar(const QString& ClausulaWhere, const QVariantList& ParametrosWhere) {
    return executaSql(krv::DeleteSQL(FNomeDaTabela, ClausulaWhere), ParametrosWhere);
}

TClientDataSet TDao::lerPorId(const QString& ClausulaWhere, const QVariantList& ParametrosWhere) {
    return retornaDados(krv::SelectFromWhere("*", FNomeDaTabela, ClausulaWhere), ParametrosWhere);
}

int TDao::executaSql(const QString& sql, const QVariantList& parametros) {
    return Acesso().ExecutaSQL(sql, parametros);
}

TClientDataSet TDao::retornaDados(const QString& sql, const QVariantList& parametros) {
    return Acesso().ExecutaLeitura(sql, parametros);
}

}  // namespace dados
