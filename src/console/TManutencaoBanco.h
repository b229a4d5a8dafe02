#pragma once

#include <QDateTime>
#include <QObject>
#include <QProcess>
#include <functional>
#include <optional>

#include "console/IMensagens.h"
#include "data/TConfigArquivoIniDAO.h"

namespace console {

class TdmLocal;

// The database maintenance cycle: a backup of the shared database with
// Firebird's tool, a restore of it into a new file beside BD.FDB, and, only
// when both worked, the new file takes the live file's place. It is a state
// machine on the main thread, moved on by the tool's processes ending and by
// timers; the hub's connection is only ever touched here, on that thread.
//
// Steps, with the progress (0 to 6) after each:
//  1. the maintenance flag is set, the transmitter and the receiver closed,
//     the hub's database events cancelled and its connection closed;
//  2. the tool's version ("gbak -z"; its exit code is not judged);
//  3. the backup into BD.FBK: through the server's service manager when
//     DB_IP names a server, else on the file by the embedded engine. It
//     counts only when the tool exits with 0 and BD.FBK was written by it;
//  4. the system's own Firebird server is restarted (nothing to do with the
//     embedded engine or another server);
//  5. the restore into BD_RESTAURADO.FDB;
//  6. the new file must open with the live file's counts of EVENTOS and
//     CLIENTE, and no other connection may be attached to the live file; then
//     BD.FDB becomes BD_BKP.FDB and the new file BD.FDB, by renames in the
//     database folder. So no file is ever copied while in use or deleted, and
//     no connection goes on writing into a file that has left its name.
// The tool gets the database user and password through its environment
// (ISC_USER, ISC_PASSWORD), never on its command line.
//
// Any failure leaves the live file as it was and shows the message. In every
// case the hub connects again, subscribes the database events again when they
// were and reads its lists again; when asked, the transmitter and then the
// receiver are started again.
class TManutencaoBanco : public QObject {
    Q_OBJECT

public:
    static constexpr int PassosProgresso = 6;
    static const QString MensagemSemManutencao;    // a step failed: nothing was changed
    static const QString MensagemProblemaExterno;  // the tool could not be started
    static const QString MensagemFalhaInesperada;  // an unexpected error (the server's restart threw)
    static const QString ArquivoBackup;            // BD.FBK
    static const QString ArquivoRestaurado;        // BD_RESTAURADO.FDB
    static const QString ArquivoAnterior;          // BD_BKP.FDB

    enum class TEtapa { Parada, Fechamento, Versao, Backup, ReinicioServidor, Restauracao, Verificacao, Reconexao };
    Q_ENUM(TEtapa)

    // reiniciaServidor restarts the system's own server and may block; it
    // runs on a thread of its own, and what it throws ends the cycle with
    // MensagemFalhaInesperada. Empty: nothing is restarted.
    TManutencaoBanco(TdmLocal& hub, dados::TCredenciaisBD credenciais, IMensagens& mensagens,
                     std::function<void()> reiniciaServidor = {}, QObject* parent = nullptr);
    ~TManutencaoBanco() override;

    // Starts a cycle (not when one runs); Terminado tells its end.
    void Executa(bool reabreServicos);
    bool EmExecucao() const { return m_etapa != TEtapa::Parada; }
    TEtapa Etapa() const { return m_etapa; }
    // What "gbak -z" printed in the last cycle.
    const QString& VersaoDaFerramenta() const { return m_versaoFerramenta; }

signals:
    void Progresso(int passo);
    void EtapaIniciada(console::TManutencaoBanco::TEtapa etapa);
    void Terminado(bool trocado);

private:
    QString arquivo(const QString& nome) const;
    QString nomeNoServidor(const QString& caminho) const;
    QStringList enderecoServidor() const;  // the service manager's switch, on a server
    void passa(TEtapa etapa);
    void rodaFerramenta(const QStringList& argumentos, void (TManutencaoBanco::*aoTerminar)(int codigo));

    void fechaTudo();
    void aposVersao(int codigo);
    void aposBackup(int codigo);
    void reiniciaServidor();
    void restaura();
    void aposRestauracao(int codigo);
    void verificaETroca();
    void falha(const QString& detalhe, const QString& mensagem = MensagemSemManutencao);
    void reconecta();

    TdmLocal& m_hub;
    dados::TCredenciaisBD m_credenciais;
    IMensagens& m_mensagens;
    std::function<void()> m_reiniciaServidor;
    QProcess m_ferramenta;
    void (TManutencaoBanco::*m_aoTerminarFerramenta)(int) = nullptr;
    TEtapa m_etapa = TEtapa::Parada;
    bool m_reabreServicos = false;
    bool m_eventosRegistrados = false;
    bool m_trocado = false;
    QDateTime m_inicioBackup;
    QString m_versaoFerramenta;
};

}  // namespace console
