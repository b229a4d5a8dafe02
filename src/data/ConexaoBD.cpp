#include "data/ConexaoBD.h"

#include <ibase.h>

#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <cstdarg>
#include <vector>

#include "data/KRVUtils.h"
#include "data/TAcessoBD.h"
#include "data/TSessaoFirebird.h"
#include "platform/ServidorComArquivo.h"
#include "platform/TerminationSignal.h"

namespace dados {

namespace {

std::atomic<int> esperaPorTrava{EsperaPorTravaPadraoSegundos};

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

// The failure to open the database named by config.ini: what was tried, the
// server's reason and what to check.
EErroBancoDados FalhaDeAbertura(const TConfigArquivoIni& config, const QSqlError& erro) {
    QString motivo = erro.text().trimmed();
    if (!motivo.endsWith('.')) motivo += '.';
    return Falha(
        QString("%1: %2 Verifique esses valores, DB_USUARIO e DB_SENHA, e se o servidor Firebird do sistema está em "
                "execução (scripts/start-system).")
            .arg(Tentativa(config), motivo),
        erro);
}

// A Super server holds the files it has open alone: the engine refuses an
// embedded open of one of them with this reason.
const QString kAbertoPorOutroMotor = "Database already opened with engine instance, incompatible with current";

// An embedded open refused because a server holds the file gets, as its
// reason, the server to go through; any other error stays as it is.
QSqlError ComServidorQueSegura(const QString& nomeBanco, const QSqlError& erro) {
    if (nomeBanco.contains(':') || !erro.text().contains(kAbertoPorOutroMotor)) return erro;
    const auto servidor = platform::ServidorComArquivo::Procura(nomeBanco);
    const QString quem = servidor ? servidor->Descricao() : QString("um servidor Firebird");
    return QSqlError(QString("o arquivo %1 está aberto por %2, em modo Super, que não o divide com o motor "
                             "embutido; abra-o por esse servidor (DB_IP e DB_Porta de config.ini)")
                         .arg(nomeBanco, quem),
                     QString(), erro.type(), erro.nativeErrorCode());
}

// Opens a connection; when it fails, frees the name again (so it can be
// opened later) and answers the error with a closed connection.
QSqlDatabase Conecta(const QString& nomeBanco, const TCredenciaisBD& credenciais, const QString& nomeConexao,
                     QSqlError& erro) {
    QMutexLocker trava(&AberturaDeConexoes());
    QSqlDatabase banco = QSqlDatabase::addDatabase("QIBASE", nomeConexao);
    banco.setDatabaseName(nomeBanco);
    banco.setUserName(credenciais.usuario);
    banco.setPassword(credenciais.senha);
    banco.setConnectOptions("ISC_DPB_LC_CTYPE=ISO8859_1");
    const bool aberto = banco.open();
    platform::TerminationSignal::takeBack();  // an attachment sets the client library's own handler
    if (aberto) return banco;
    erro = ComServidorQueSegura(nomeBanco, banco.lastError());
    banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(nomeConexao);
    return banco;
}

}  // namespace

void DefineEsperaPorTrava(int segundos) { esperaPorTrava = segundos; }

int EsperaPorTrava() { return esperaPorTrava; }

QSqlDatabase AbreBanco(const QString& nomeBanco, const TCredenciaisBD& credenciais, const QString& nomeConexao) {
    QSqlError erro;
    QSqlDatabase banco = Conecta(nomeBanco, credenciais, nomeConexao, erro);
    if (!banco.isOpen()) throw EErroBancoDados(erro);
    return banco;
}

QSqlDatabase AbreBancoCompartilhado(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais,
                                    const QString& nomeConexao) {
    VerificaPorta(config);
    QSqlError erro;
    QSqlDatabase banco = Conecta(config.NomeBanco(), credenciais, nomeConexao, erro);
    if (banco.isOpen()) return banco;
    throw FalhaDeAbertura(config, erro);
}

std::unique_ptr<TSessaoBD> AbreSessaoCompartilhada(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais) {
    VerificaPorta(config);
    try {
        return std::make_unique<TSessaoFirebird>(config.NomeBanco(), credenciais);
    } catch (const EErroBancoDados& e) {
        throw FalhaDeAbertura(config, ComServidorQueSegura(config.NomeBanco(), e.erro()));
    }
}

QMutex& AberturaDeConexoes() {
    static QMutex mutex;
    return mutex;
}

QByteArray ParametrosDeTransacao() {
    const int segundos = EsperaPorTrava();
    const char parametros[] = {isc_tpb_version3,
                               isc_tpb_write,
                               isc_tpb_concurrency,
                               isc_tpb_wait,
                               isc_tpb_lock_timeout,
                               4,
                               char(segundos & 0xFF),
                               char((segundos >> 8) & 0xFF),
                               0,
                               0};
    return QByteArray(parametros, sizeof parametros);
}

}  // namespace dados

// Qt's Firebird driver starts every transaction through isc_start_transaction
// with no parameters of its own, which Firebird takes as a snapshot that
// writes and waits for a locked row without a limit; the driver offers no way
// to change them. This definition takes the place of the client library's
// for the whole program (the link exports it, so the driver's calls come
// here): a transaction started without parameters gets those same ones plus
// the lock timeout (ParametrosDeTransacao); one started with parameters keeps
// them. Both go on to the client library's isc_start_multiple.
extern "C" __attribute__((visibility("default"))) ISC_STATUS ISC_EXPORT_VARARG
isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transacao, short quantas, ...) {
    // One database of a transaction, as isc_start_multiple takes it.
    struct TBancoDaTransacao {
        isc_db_handle* banco;
        int tamanho;
        const char* parametros;
    };
    const QByteArray comEspera = dados::ParametrosDeTransacao();
    std::vector<TBancoDaTransacao> bancos(quantas > 0 ? quantas : 0);
    va_list args;
    va_start(args, quantas);
    for (TBancoDaTransacao& b : bancos) {
        b.banco = va_arg(args, isc_db_handle*);
        b.tamanho = va_arg(args, int);
        b.parametros = va_arg(args, const char*);
        if (b.tamanho == 0) {
            b.tamanho = int(comEspera.size());
            b.parametros = comEspera.constData();
        }
    }
    va_end(args);
    return isc_start_multiple(status, transacao, quantas, bancos.data());
}
