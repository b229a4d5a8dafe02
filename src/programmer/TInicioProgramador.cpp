/*
 * Builds the database access and then the data module on top of it, and runs upkeep, command line
 * and login decision in one try block. An exception derived from std::exception ends the start
 * with false and a message in m_erro. DM and Acesso dereference what conecta creates, so they may
 * be used only after it has succeeded.
 */
#include "programmer/TInicioProgramador.h"

#include <QSqlDatabase>
#include <exception>

#include "data/TAcessoBD.h"
#include "link/ConexaoProgramador.h"
#include "link/TDM.h"
#include "platform/TLogProgramador.h"
#include "programmer/TManutencaoBanco.h"

namespace programador {

TInicioProgramador::TInicioProgramador(QString pastaPrograma, enlace::IJanelasProgramador& janelas,
                                       platform::TLogProgramador& log)
    : m_pasta(std::move(pastaPrograma)), m_janelas(janelas), m_log(log) {}

TInicioProgramador::~TInicioProgramador() {
    // The order matters: the data module was built on the access object, so it goes first, and Qt
    // wants no connection object left in use when the name is removed.
    FechaBanco();
    m_dm.reset();
    m_acesso.reset();
    if (QSqlDatabase::contains(kConexao)) QSqlDatabase::removeDatabase(kConexao);
}

bool TInicioProgramador::Inicia(const QStringList& argumentos) {
    // Names the step under way for the catch block, so it has to change before the step it
    // describes begins.
    QString etapa = QString::fromUtf8("Não foi possível abrir o banco de dados do programador: ");
    try {
        conecta();
        etapa = QString::fromUtf8("Não foi possível atualizar o banco de dados do programador: ");
        TManutencaoBanco(*m_acesso, *m_dm, [this](const QString& linha) { m_log.Registra(linha); }).Executa();
        m_linha = LeLinhaDeComando(argumentos);
        enlace::TDM& dm = *m_dm;
        dm.ModoDireto = m_linha.ModoDireto;
        dm.ModoMonitor = m_linha.ModoMonitor;
        dm.ModoFone = m_linha.ModoFone;
        dm.IdDispositivo = m_linha.IdDispositivo;
        dm.NomeCliente = m_linha.NomeCliente;
        dm.LinhaComando = m_linha.LinhaComando;
        if (!dm.LinhaComando.isEmpty()) m_log.Registra(QStringLiteral("command line: ") + dm.LinhaComando);
        dm.VersaoParametro = m_linha.VersaoParametro;
        dm.Produto = m_linha.Produto;
        etapa = QString::fromUtf8("Não foi possível ler a configuração do programador: ");
        m_login = decideLogin();
        return true;
    } catch (const std::exception& e) {
        m_erro = etapa + QString::fromUtf8(e.what());
        m_log.Registra(m_erro);
        FechaBanco();
        return false;
    }
}

void TInicioProgramador::conecta() {
    m_acesso = std::make_unique<dados::TAcessoBD>(enlace::AbreBancoProgramador(m_pasta, kConexao));
    m_dm = std::make_unique<enlace::TDM>(*m_acesso, m_janelas);
}

TDecisaoLogin TInicioProgramador::decideLogin() {
    const dados::TClientDataSet config = m_acesso->ExecutaLeitura("select PEDESENHA, IDIOMA from CONFIG");
    // CONFIG may hold no row; DecideLogin then gets an empty text.
    const QString pedeSenha = config.IsEmpty() ? QString() : config.Texto(0, "PEDESENHA");
    const bool semUsuarios = m_acesso->ExecutaLeitura("select count(*) QTDE from USUARIOS").Inteiro(0, "QTDE") == 0;
    return DecideLogin(pedeSenha, semUsuarios);
}

void TInicioProgramador::FechaBanco() {
    // The false stops Qt from reopening a closed connection just to close it again. The test lets
    // this run before conecta and more than once, as after a failed start followed by the
    // destructor.
    if (QSqlDatabase::contains(kConexao)) QSqlDatabase::database(kConexao, false).close();
}

}  // namespace programador
