#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/ConexaoBD.h"
#include "data/TAcessoBD.h"
#include "platform/EnvironmentVariables.h"
#include "support/ServidorFirebird.h"
#include "support/TestDatabase.h"

using namespace dados;
using namespace platform::env;

namespace {

struct ConfigQuebrado {
    const char* caso;
    QString ip;
    QString porta;
    QStringList esperados;  // what the message must name; "{pasta}" is the program folder
};

}  // namespace

// A database that cannot be opened is reported with what was tried, where it
// came from and what to do; a value that is not a port names its key.
TEST(ConexaoBD, AFailedOpeningNamesWhatWasTriedAndWhereItCameFrom) {
    QTemporaryDir pasta;
    qputenv(kHome.name, pasta.path().toLocal8Bit());
    const QString ini = pasta.path() + "/config.ini";
    const QString arquivo = pasta.path() + "/DB/BD.FDB";
    const ConfigQuebrado casos[] = {
        {"a port that is a word", "127.0.0.1", "abc", {"DB_Porta", "\"abc\"", ini, "1 a 65535"}},
        {"a port out of range", "127.0.0.1", "70000", {"DB_Porta", "\"70000\"", ini}},
        {"an empty port", "127.0.0.1", "", {"DB_Porta", "\"\"", ini}},
        {"no server on the port",
         "127.0.0.1",
         "1",
         {"servidor 127.0.0.1", "porta 1", arquivo, ini, "DB_SENHA", "scripts/start-system"}},
        {"no file for the embedded engine", "", "3051", {"motor embutido", arquivo, ini}},
    };
    for (const ConfigQuebrado& c : casos) {
        TConfigArquivoIni config(pasta.path() + "/DB/");
        config.DB_IP = c.ip;
        config.DB_Porta = c.porta;
        try {
            AbreBancoCompartilhado(config, {"SYSDBA", "segredo-do-teste"}, QString("quebrado-") + c.caso);
            ADD_FAILURE() << c.caso << ": opened";
        } catch (const EErroBancoDados& e) {
            const QString mensagem = QString::fromStdString(e.what());
            for (const QString& esperado : c.esperados)
                EXPECT_TRUE(mensagem.contains(esperado))
                    << c.caso << ": no " << esperado.toStdString() << " in " << e.what();
            EXPECT_FALSE(mensagem.contains("segredo-do-teste")) << c.caso;
        }
    }
    qunsetenv(kHome.name);
}

// While a Super server has a file open, the embedded engine may not open it
// (the two would write it without knowing of each other): the open fails,
// and its message names the server to go through.
TEST(ConexaoBD, AFileASuperServerHoldsIsRefusedEmbeddedNamingTheServer) {
    testsupport::TestDatabase db;
    db.close();
    testsupport::ServidorFirebird servidor(testsupport::ServidorFirebird::Modo::Super);
    servidor.inicia();
    {
        QSqlDatabase pelo = servidor.abre(db.path(), "pelo-servidor-super");
        ASSERT_TRUE(pelo.isOpen()) << pelo.lastError().text().toStdString();
        const auto abreEmbutido = [&] { return AbreSessaoCompartilhada(db.config(), {"SYSDBA", "masterkey"}); };
        try {
            abreEmbutido();
            ADD_FAILURE() << "opened embedded while the server holds the file";
        } catch (const EErroBancoDados& e) {
            const QString mensagem = QString::fromStdString(e.what());
            for (const QString& esperado :
                 {servidor.raiz(), QString("porta %1").arg(servidor.porta()), QString("modo Super"), db.path()})
                EXPECT_TRUE(mensagem.contains(esperado)) << "no " << esperado.toStdString() << " in " << e.what();
        }
        pelo.close();
    }
    QSqlDatabase::removeDatabase("pelo-servidor-super");
}
