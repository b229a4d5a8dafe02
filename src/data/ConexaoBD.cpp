#include "data/ConexaoBD.h"

#include <QMutex>
#include <QMutexLocker>

#include "data/KRVUtils.h"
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

QString ArquivoIni() { return krv::PathDoEXE() + "config.ini"; }

EErroBancoDados Falha(const QString& texto, const QSqlError& erro = {}) {
    return EErroBancoDados(QSqlError(texto, QString(), erro.type(), erro.nativeErrorCode()));
}

// A server named by a port that is no port would be taken by the client for
// a host name; it is refused here, naming the key.
void VerificaPorta(const TConfigArquivoIni& config) {
    if (config.DB_IP.isEmpty()) return;
    bool ok = false;
    const uint porta = config.DB_Porta.toUInt(&ok);
    if (ok && porta >= 1 && porta <= 65535) return;
    throw Falha(QString("DB_Porta de %1 vale \"%2\", que não é uma porta (1 a 65535); corrija o valor.")
                    .arg(ArquivoIni(), config.DB_Porta));
}

QString Tentativa(const TConfigArquivoIni& config) {
    const QString arquivo = config.DB_Path + "BD.FDB";
    if (config.DB_IP.isEmpty())
        return QString("arquivo %1 pelo motor embutido (DB_IP vazio e PATH_DB em %2)").arg(arquivo, ArquivoIni());
    return QString("servidor %1, porta %2, arquivo %3 (DB_IP, DB_Porta e PATH_DB em %4)")
        .arg(config.DB_IP, config.DB_Porta, arquivo, ArquivoIni());
}

}  // namespace

QSqlDatabase AbreBancoCompartilhado(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais,
                                    const QString& nomeConexao) {
    VerificaPorta(config);
    QMutexLocker trava(&aberturaDeConexoes());
    QSqlDatabase banco = QSqlDatabase::addDatabase("QIBASE", nomeConexao);
    banco.setDatabaseName(config.NomeBanco());
    banco.setUserName(credenciais.usuario);
    banco.setPassword(credenciais.senha);
    banco.setConnectOptions("ISC_DPB_LC_CTYPE=ISO8859_1");
    if (!banco.open()) {
        const QSqlError erro = banco.lastError();
        QString motivo = erro.text().trimmed();
        if (!motivo.endsWith('.')) motivo += '.';
        throw Falha(QString("%1: %2 Verifique esses valores, DB_USUARIO e DB_SENHA, e se o servidor Firebird do sistema está em "
                                "execução (scripts/start-system).")
                        .arg(Tentativa(config), motivo),
                    erro);
    }
    return banco;
}

}  // namespace dados
