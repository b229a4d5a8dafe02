#include "data/ConexaoBD.h"

#include "data/TAcessoBD.h"

namespace dados {

QSqlDatabase AbreBancoCompartilhado(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais,
                                    const QString& nomeConexao) {
    QSqlDatabase banco = QSqlDatabase::addDatabase("QIBASE", nomeConexao);
    banco.setDatabaseName(config.NomeBanco());
    banco.setUserName(credenciais.usuario);
    banco.setPassword(credenciais.senha);
    banco.setConnectOptions("ISC_DPB_LC_CTYPE=ISO8859_1");
    if (!banco.open()) throw EErroBancoDados(banco.lastError());
    return banco;
}

}  // namespace dados
