#include "console/TdmMain.h"

#include <QFile>
#include <exception>

#include "console/AtualizacoesBanco.h"
#include "data/ConexaoBD.h"
#include "data/TAcessoBD.h"

using namespace dados;

namespace console {

namespace {

const char* const kConexao = "dmMain";
const char* const kBanco = "BD.FDB";
const char* const kBackup = "BD_BKP.FDB";
const QString kErroConexao = "Erro ao conectar-se no banco de dados: ";

// Firebird 3's words for a database file of another on-disk structure.
bool ehEstruturaDiferente(const EErroBancoDados& e) {
    return e.erro().text().contains("unsupported on-disk structure", Qt::CaseInsensitive);
}

QString mensagemServidor(const EErroBancoDados& e) {
    const QString texto = e.erro().databaseText();
    return texto.isEmpty() ? e.erro().text() : texto;
}

}  // namespace

TdmMain::TdmMain(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais, IMensagens& mensagens,
                 platform::Clock& relogio)
    : m_config(config), m_credenciais(credenciais), m_mensagens(mensagens), m_relogio(relogio) {}

TdmMain::~TdmMain() {
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConexao);
}

void TdmMain::abre() {
    try {
        m_banco = AbreBancoCompartilhado(m_config, m_credenciais, kConexao);
    } catch (...) {
        QSqlDatabase::removeDatabase(kConexao);
        throw;
    }
}

bool TdmMain::Conecta() {
    // A missing database with a backup beside it: the backup becomes the
    // database.
    if (!QFile::exists(arquivo(kBanco)) && QFile::exists(arquivo(kBackup)))
        QFile::rename(arquivo(kBackup), arquivo(kBanco));
    try {
        abre();
        return true;
    } catch (const EErroBancoDados& e) {
        if (ehEstruturaDiferente(e)) return restauraBackup(mensagemServidor(e));
        m_mensagens.Erro(kErroConexao + mensagemServidor(e));
    } catch (const std::exception& e) {
        m_mensagens.Erro(kErroConexao + QString::fromUtf8(e.what()));
    }
    return false;
}

// The database file the server cannot read is kept under a new name in its
// folder, and the backup of the last maintenance takes its place. Without a
// backup nothing is moved: the file stays where it is for the operator.
bool TdmMain::restauraBackup(const QString& mensagemServidor) {
    const QString aviso = kErroConexao + mensagemServidor + "\r\n" +
                          "Verifique se existem versões diferentes do Firebird sendo executados utilizando a mesma "
                          "porta.";
    if (!QFile::exists(arquivo(kBackup))) {
        m_mensagens.Erro(aviso + "\r\nNão há backup para restaurar o banco de dados.");
        return false;
    }
    const QString mantido = "BD_" + m_relogio.now().toString("yyyyMMdd_HHmmss") + ".FDB";
    m_mensagens.Erro(aviso + "\r\n" +
                     "O software íra restaurar o banco de dados com o backup feito na última manutenção." + "\r\n" +
                     "O banco de dados atual será mantido como " + arquivo(mantido) + ".");
    if (!QFile::rename(arquivo(kBanco), arquivo(mantido)) || !QFile::rename(arquivo(kBackup), arquivo(kBanco))) {
        m_mensagens.Erro(kErroConexao + "não foi possível restaurar o backup em " + arquivo(kBanco) + ".");
        return false;
    }
    try {
        abre();
        return true;
    } catch (const std::exception& e) {
        m_mensagens.Erro(kErroConexao + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TdmMain::AlteraTriggerEventos() {
    try {
        TAcessoBD acesso(m_banco);
        acesso.ExecutaSQL(SqlTriggerEventosBI());
        return true;
    } catch (const std::exception& e) {
        m_mensagens.Erro("Erro ao atualizar o banco de dados: " + QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace console
