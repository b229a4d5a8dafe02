/*
 * Rebuilds the database: gbak backs it up, restores the backup into a second file, and that file
 * takes the live one's name if the row counts agree. The work is a chain of steps on the event
 * loop, which wait for a process, a thread or a zero timer and then call the next, from Executa to
 * reconecta. The tool's process is shared, so m_aoTerminarFerramenta holds the step that handles
 * its end. Failures go through falha, which also leads to reconecta, so the run still ends with
 * Terminado.
 */
#include "console/TManutencaoBanco.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>

#include "console/TdmLocal.h"
#include "data/ConexaoBD.h"
#include "data/TAcessoBD.h"

using namespace dados;

namespace console {

const QString TManutencaoBanco::MensagemSemManutencao = "Não foi possível fazer manutenção no banco de dados.";
const QString TManutencaoBanco::MensagemFalhaInesperada =
    "Falha na manutenção no banco de dados! Reinicie o programa.\rO software fará outra tentativa brevemente!";
const QString TManutencaoBanco::MensagemProblemaExterno =
    "Problema na manutenção! Caso o problema persista reinicie o computador.";
const QString TManutencaoBanco::ArquivoBackup = "BD.FBK";
const QString TManutencaoBanco::ArquivoRestaurado = "BD_RESTAURADO.FDB";
const QString TManutencaoBanco::ArquivoAnterior = "BD_BKP.FDB";

namespace {

const QString kArquivoVivo = "BD.FDB";

// What must survive the restore.
struct TContagens {
    int eventos = 0;
    int clientes = 0;
    bool operator==(const TContagens&) const = default;
};

struct TLeituraArquivo {
    TContagens contagens;
    int outrasConexoes = 0;
};

// Counts the rows of a database file, and the connections attached to it
// other than this one (the engine's own ones aside).
TLeituraArquivo leArquivo(const QString& nomeBanco, const TCredenciaisBD& credenciais, const QString& conexao) {
    TLeituraArquivo leitura;
    {
        QSqlDatabase banco = AbreBanco(nomeBanco, credenciais, conexao);
        TAcessoBD acesso(banco);
        const auto conta = [&](const QString& sql) { return acesso.ExecutaLeitura(sql).Inteiro(0, "QTDE"); };
        leitura.contagens = {conta("select count(*) as QTDE from EVENTOS"),
                             conta("select count(*) as QTDE from CLIENTE")};
        // The coalesce counts a connection whose system flag is null as an ordinary one.
        leitura.outrasConexoes = conta(
            "select count(*) as QTDE from MON$ATTACHMENTS "
            "where MON$ATTACHMENT_ID <> current_connection and coalesce(MON$SYSTEM_FLAG, 0) = 0");
        banco.close();
    }
    // Stands outside the block because Qt wants no handle to a connection left when it is removed;
    // banco and acesso are gone by now.
    QSqlDatabase::removeDatabase(conexao);
    return leitura;
}

bool renomeia(const QString& de, const QString& para) {
    // On POSIX systems std::rename replaces an existing target, which QFile::rename refuses to do,
    // so a BD_BKP.FDB from an earlier run gives way to the new one.
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// The last line the tool wrote, to say why it failed.
QString ultimaLinha(QProcess& processo) {
    const QStringList linhas = QString::fromLocal8Bit(processo.readAll()).split('\n', Qt::SkipEmptyParts);
    return linhas.isEmpty() ? QString() : linhas.last().trimmed();
}

}  // namespace

TManutencaoBanco::TManutencaoBanco(TdmLocal& hub, TCredenciaisBD credenciais, IMensagens& mensagens,
                                   std::function<void()> reiniciaServidor, QObject* parent)
    : QObject(parent),
      m_hub(hub),
      m_credenciais(std::move(credenciais)),
      m_mensagens(mensagens),
      m_reiniciaServidor(std::move(reiniciaServidor)) {
    // Errors written to stderr then also reach readAll, where ultimaLinha looks for the reason of
    // a failure.
    m_ferramenta.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_ferramenta, &QProcess::finished, this, [this](int codigo, QProcess::ExitStatus status) {
        (this->*m_aoTerminarFerramenta)(status == QProcess::NormalExit ? codigo : -1);
    });
    connect(&m_ferramenta, &QProcess::errorOccurred, this, [this](QProcess::ProcessError erro) {
        // A tool that never started emits no finished, so the chain has to be ended here. A crash
        // does emit it, and handling that here too would run falha twice.
        if (erro != QProcess::FailedToStart) return;
        falha(m_ferramenta.program() + ": " + m_ferramenta.errorString(), MensagemProblemaExterno);
    });
}

TManutencaoBanco::~TManutencaoBanco() {
    // Disconnected first, or the kill would emit finished and run the next step on an object being
    // destroyed.
    m_ferramenta.disconnect(this);
    m_ferramenta.kill();
    m_ferramenta.waitForFinished(1000);
}

// The two parts are simply joined, so DB_Path must end with its separator.
QString TManutencaoBanco::arquivo(const QString& nome) const { return m_hub.GetConfigArqIni().DB_Path + nome; }

QString TManutencaoBanco::nomeNoServidor(const QString& caminho) const {
    const TConfigArquivoIni& ini = m_hub.GetConfigArqIni();
    // With the host "servidor" and port 3050 this gives "servidor/3050:/dados/BD.FDB". Files are
    // also checked and renamed here by the bare path, so the console and the server must see them
    // under the same name.
    return ini.DB_IP.isEmpty() ? caminho : QString("%1/%2:%3").arg(ini.DB_IP, ini.DB_Porta, caminho);
}

QStringList TManutencaoBanco::enderecoServidor() const {
    const TConfigArquivoIni& ini = m_hub.GetConfigArqIni();
    if (ini.DB_IP.isEmpty()) return {};
    // With -se gbak works through the server's service manager, which opens the files itself; that
    // is why they are passed as bare paths, without nomeNoServidor.
    return {"-se", QString("%1/%2:service_mgr").arg(ini.DB_IP, ini.DB_Porta)};
}

void TManutencaoBanco::passa(TEtapa etapa) {
    m_etapa = etapa;
    emit EtapaIniciada(etapa);
}

void TManutencaoBanco::rodaFerramenta(const QStringList& argumentos, void (TManutencaoBanco::*aoTerminar)(int codigo)) {
    // gbak takes the user and password from these variables, which keeps them out of the argument
    // list that a process listing shows.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("ISC_USER", m_credenciais.usuario);
    ambiente.insert("ISC_PASSWORD", m_credenciais.senha);
    m_ferramenta.setProcessEnvironment(ambiente);
    m_aoTerminarFerramenta = aoTerminar;
    m_ferramenta.start(m_hub.GetConfigArqIni().CaminhoGbak, argumentos);
}

// ---- The steps -----------------------------------------------------------------

void TManutencaoBanco::Executa(bool reabreServicos) {
    // A call during a run is dropped and gets no Terminado of its own.
    if (EmExecucao()) return;
    m_reabreServicos = reabreServicos;
    m_trocado = false;
    m_versaoFerramenta.clear();
    passa(TEtapa::Fechamento);
    emit Progresso(0);
    // After the caller's window has been shown.
    QTimer::singleShot(0, this, &TManutencaoBanco::fechaTudo);
}

void TManutencaoBanco::fechaTudo() {
    // Stays set until reconecta; meanwhile TManutencaoAgendada::Tick does nothing.
    m_hub.SetRealizandoBakupRestauracao(true);
    m_hub.FecharServicos();
    // Noted before the connection is closed, so that reconecta registers the events again only if
    // they were registered before.
    m_eventosRegistrados = m_hub.EventosRegistrados();
    m_hub.GerenciarConexaoIBDatabase(false);
    emit Progresso(1);
    passa(TEtapa::Versao);
    rodaFerramenta({"-z"}, &TManutencaoBanco::aposVersao);
}

// The exit code is ignored: only the version text is kept, and the backup follows even if -z ends
// with an error.
void TManutencaoBanco::aposVersao(int) {
    m_versaoFerramenta = QString::fromLocal8Bit(m_ferramenta.readAll()).trimmed();
    emit Progresso(2);
    passa(TEtapa::Backup);
    // A BD.FBK left by an earlier run must not pass for this run's.
    QFile::remove(arquivo(ArquivoBackup));
    // File times can be coarser than the clock. A run started at 10:00:05.7 may get a file stamped
    // 10:00:05.0, which would look older than the run; the limit of 10:00:04.7 accepts it.
    m_inicioBackup = QDateTime::currentDateTime().addSecs(-1);
    // -b makes the backup, -g leaves out garbage collection and -l ignores limbo transactions.
    rodaFerramenta(
        QStringList{"-b", "-g", "-l"} + enderecoServidor() + QStringList{arquivo(kArquivoVivo), arquivo(ArquivoBackup)},
        &TManutencaoBanco::aposBackup);
}

void TManutencaoBanco::aposBackup(int codigo) {
    const QFileInfo backup(arquivo(ArquivoBackup));
    // Exit code 0 is not enough: the file must also exist, hold data and date from this run, since
    // the new database is built from it alone.
    if (codigo != 0 || !backup.exists() || backup.size() == 0 || backup.lastModified() < m_inicioBackup)
        return falha(QString("A cópia de segurança falhou (código %1). %2").arg(codigo).arg(ultimaLinha(m_ferramenta)));
    // The backup holds every row: readable by its owner only, as the database.
    QFile::setPermissions(backup.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    emit Progresso(3);
    reiniciaServidor();
}

void TManutencaoBanco::reiniciaServidor() {
    passa(TEtapa::ReinicioServidor);
    if (!m_reiniciaServidor) return restaura();
    // The restart runs in its own thread so that the event loop goes on. The worker writes the
    // shared optional and the handler reads it after the thread has finished; even an exception
    // with an empty text counts as a failure, because the optional is then set.
    auto erro = std::make_shared<std::optional<QString>>();
    QThread* reinicio = QThread::create([reinicia = m_reiniciaServidor, erro] {
        try {
            reinicia();
        } catch (const std::exception& e) {
            *erro = QString::fromUtf8(e.what());
        }
    });
    connect(reinicio, &QThread::finished, this, [this, erro] {
        if (*erro) return falha(**erro, MensagemFalhaInesperada);
        restaura();
    });
    connect(reinicio, &QThread::finished, reinicio, &QObject::deleteLater);
    reinicio->start();
}

void TManutencaoBanco::restaura() {
    emit Progresso(4);
    passa(TEtapa::Restauracao);
    // What an earlier run left there never was the live database.
    QFile::remove(arquivo(ArquivoRestaurado));
    // -c creates a database and refuses an existing file, so the leftover had to go first.
    rodaFerramenta(
        QStringList{"-c"} + enderecoServidor() + QStringList{arquivo(ArquivoBackup), arquivo(ArquivoRestaurado)},
        &TManutencaoBanco::aposRestauracao);
}

void TManutencaoBanco::aposRestauracao(int codigo) {
    if (codigo != 0 || !QFileInfo::exists(arquivo(ArquivoRestaurado)))
        return falha(QString("A restauração falhou (código %1). %2").arg(codigo).arg(ultimaLinha(m_ferramenta)));
    emit Progresso(5);
    passa(TEtapa::Verificacao);
    // Lets the events for this step be handled before the check, which blocks the event loop.
    QTimer::singleShot(0, this, &TManutencaoBanco::verificaETroca);
}

void TManutencaoBanco::verificaETroca() {
    const QString vivo = arquivo(kArquivoVivo);
    const QString novo = arquivo(ArquivoRestaurado);
    TLeituraArquivo leituraNova, leituraViva;
    try {
        leituraNova = leArquivo(nomeNoServidor(novo), m_credenciais, "manutencao-restaurado");
        leituraViva = leArquivo(nomeNoServidor(vivo), m_credenciais, "manutencao-vivo");
    } catch (const std::exception& e) {
        return falha("O banco restaurado não pôde ser conferido: " + QString::fromUtf8(e.what()));
    }
    // A row added to the live file after the backup shows up here: 1000 events against 1001 leaves
    // the live file in place.
    if (!(leituraNova.contagens == leituraViva.contagens))
        return falha(QString("O banco restaurado tem %1 eventos e %2 clientes; o atual, %3 e %4.")
                         .arg(leituraNova.contagens.eventos)
                         .arg(leituraNova.contagens.clientes)
                         .arg(leituraViva.contagens.eventos)
                         .arg(leituraViva.contagens.clientes));
    // A connection still open could go on writing to the old file after the rename, and those rows
    // would be missing from the new one.
    if (leituraViva.outrasConexoes > 0)
        return falha(QString("Há %1 outra(s) conexão(ões) ao banco de dados.").arg(leituraViva.outrasConexoes));
    // The old file is moved aside rather than deleted: the rename below may fail, and reconecta
    // may need it back.
    if (!renomeia(vivo, arquivo(ArquivoAnterior))) return falha("O banco atual não pôde ser renomeado.");
    if (!renomeia(novo, vivo)) {
        renomeia(arquivo(ArquivoAnterior), vivo);
        return falha("O banco restaurado não pôde ser renomeado.");
    }
    QFile::setPermissions(vivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Set only after both renames; from here on reconecta may undo the exchange.
    m_trocado = true;
    emit Progresso(PassosProgresso);
    reconecta();
}

// Nothing was renamed: the live file is as it was.
void TManutencaoBanco::falha(const QString& detalhe, const QString& mensagem) {
    qWarning("%s %s", qPrintable(mensagem), qPrintable(detalhe));
    // Only the restored copy is removed; a finished BD.FBK stays on disk.
    QFile::remove(arquivo(ArquivoRestaurado));
    m_mensagens.Erro(mensagem + "\r\n" + detalhe);
    reconecta();
}

void TManutencaoBanco::reconecta() {
    passa(TEtapa::Reconexao);
    // The connection is tried in either case; m_trocado only decides whether a failure swaps the
    // files back. The rejected file then stays as BD_RESTAURADO.FDB until the next restore removes
    // it.
    if (!m_hub.GerenciarConexaoIBDatabase(true) && m_trocado) {
        // The restored file will not open for the console: the old one comes back.
        renomeia(arquivo(kArquivoVivo), arquivo(ArquivoRestaurado));
        renomeia(arquivo(ArquivoAnterior), arquivo(kArquivoVivo));
        m_trocado = false;
        m_mensagens.Erro(MensagemSemManutencao);
        m_hub.GerenciarConexaoIBDatabase(true);
    }
    m_hub.SetRealizandoBakupRestauracao(false);
    // Registering and reloading need the database, while the services are reopened on request even
    // without it.
    if (m_hub.Conectado()) {
        if (m_eventosRegistrados) m_hub.RegistraEventosDoBanco();
        m_hub.RecarregaListas();
    }
    if (m_reabreServicos) m_hub.AbrirServicos();
    passa(TEtapa::Parada);
    // False after a failure and also after an exchange that was undone.
    emit Terminado(m_trocado);
}

}  // namespace console
