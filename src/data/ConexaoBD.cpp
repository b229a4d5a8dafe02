#include "data/ConexaoBD.h"

#include <QMutex>
#include <QMutexLocker>

#include "data/TAcessoBD.h"

namespace dados {

namespace {

// Connections are opened one at a time in a process. Attaching from two
// threads at once through the embedded engine has been seen to corrupt the
// heap (a process that then hung in free() at exit); once open, each
// connection works on its own thread in parallel.
QMutex& aberturaDeConexoes() {
    static QMutex mutex;
    return mutex;
}

}  // namespace

QSqlDatabase AbreBancoCompartilhado(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais,
                                    const QString& nomeConexao) {
    return AbreBanco(config.NomeBanco(), credenciais, nomeConexao);
}

QSqlDatabase AbreBanco(const QString& nomeBanco, const TCredenciaisBD& credenciais, const QString& nomeConexao) {
    QMutexLocker trava(&aberturaDeConexoes());
    QSqlDatabase banco = QSqlDatabase::addDatabase("QIBASE", nomeConexao);
    banco.setDatabaseName(nomeBanco);
    banco.setUserName(credenciais.usuario);
    banco.setPassword(credenciais.senha);
    banco.setConnectOptions("ISC_DPB_LC_CTYPE=ISO8859_1");
    if (!banco.open()) throw EErroBancoDados(banco.lastError());
    return banco;
}

}  // namespace dados
