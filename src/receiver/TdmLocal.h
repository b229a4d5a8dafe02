#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QTimer>
#include <functional>
#include <memory>

#include "data/IDispositivoListener.h"
#include "data/TAcessoBD.h"
#include "data/TAlertaEventosBanco.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/Clock.h"
#include "platform/TPersistencia.h"
#include "platform/TReconexao.h"
#include "receiver/IContextoMotor.h"
#include "receiver/IMotorMensagens.h"
#include "receiver/TArmazenamento.h"
#include "receiver/TClientesSoftware.h"
#include "receiver/TComando.h"
#include "receiver/TConexao.h"
#include "receiver/TConexoes.h"
#include "receiver/TLoteMensagens.h"
#include "receiver/TRelogioEscalado.h"
#include "receiver/TServidorSocket.h"
#include "receiver/TSupervisao.h"

namespace rx {

// The receiver's data module: the database connection and its access object,
// which it hands to everything that reads or writes the database, the two
// listening ports, and the handling of every whole message a connection sends: the
// software clients' by TClientesSoftware, the devices' by the message engine,
// whose answers it sends back to the connection and on to the software
// clients.
//
// Everything runs on the main thread but the commits of the rows and the
// reads of the devices' rows: the connections, their receive buffers and
// devices are TConexoes'; the messages are handled in batches (TLoteMensagens)
// whose rows the store (TArmazenamento) commits on connections and threads of
// its own, so reading and answering go on meanwhile; the store also reads
// ahead the rows a batch's identifications look up, many at once; the
// supervision of the devices' silence and of their disconnections is
// TSupervisao's, its pass's rows committed by the store with a batch.
class TdmLocal : public QObject, public dados::IDispositivoListener, public IContextoMotor {
    Q_OBJECT
public:
    struct Tempos {
        int atrasoPortaDispositivosMs = 20000;  // the device port opens this long after start
        int supervisaoMs = 30000;               // the supervision pass
        int varreduraMs = 10;                   // the sweep of quiet lines
        int pedidoStatusMs = 500;               // pause before a panel's status request
        int loteMaximo = 1000;                  // messages handled under one commit at most
        int armazenadores = 2;                  // the store's connections, each committing on a thread of its own
        int escalaTempoDispositivos = 1;        // the devices' keep-alive times run this many times faster
        int gravacoesPorFatia = 500;            // devices of a supervision pass whose writes are queued together
        ReassemblyLimits limites;
        // The defaults, shortened by VELTRACOM_RX_ATRASO_PORTA_MS,
        // VELTRACOM_RX_SUPERVISAO_MS and VELTRACOM_RX_ESCALA_TEMPO where set (tests).
        static Tempos doAmbiente();
    };
    using FabricaMotor = std::function<std::unique_ptr<IMotorMensagens>(IContextoMotor&)>;

    TdmLocal(Tempos tempos, FabricaMotor fabrica, const platform::Clock& relogio = platform::Clock::system(),
             QObject* parent = nullptr);
    ~TdmLocal() override;

    // Start: connects the shared database named by config.ini, creates the
    // engine, opens the programmer port at once and the device port after the
    // delay. A database that cannot be opened is tried again on a timer, and
    // the rest of the start waits for it; a connection lost later is reopened
    // the same way, while the connections are kept and nothing is answered.
    // Throws when the engine cannot start on an open database.
    void inicia();
    bool bancoDisponivel() const { return !m_reconexaoBanco.EmFalta(); }
    // Runs on each access object of the store as it opens its connection
    // (tests make the store slow with it); before inicia.
    void setPreparoDoArmazenamento(TArmazenador::Preparo preparo) { m_preparoDoArmazenamento = std::move(preparo); }

    // The stop-receiving message: from now on whatever arrives on the device
    // port is read and dropped; the programmer port goes on.
    void pararDeReceber() { m_conexoes.PararDeReceber(); }
    // The receiver is asked to end: nothing more is handled or answered on
    // either port, and pronto runs once the rows handed to the store are
    // committed (or could not be), or after kFimDaGravacaoMs at most.
    static constexpr int kFimDaGravacaoMs = 5000;
    void encerra(std::function<void()> pronto);

    bool portaDispositivosAberta() const { return Servidor.aberto(); }
    bool portaProgramadorAberta() const { return ServerSocketProgramador.aberto(); }
    platform::TPersistencia& persistencia() { return m_persistencia; }
    TConexoes& Conexoes() { return m_conexoes; }
    TSupervisao& Supervisao() { return m_supervisao; }

    // What the message engine needs of the data module.
    dados::TAcessoBD& Acesso() override { return m_acesso; }
    void AoDesfazer(std::function<void()> acao) override { m_lote.AoDesfazer(std::move(acao)); }
    void AguardaGravacaoDe(const QString& chave) override { m_lote.AguardaGravacaoDe(chave); }
    TDispositivosLidos* DispositivosLidos() override { return &m_lote.Lidos(); }
    void ApagaLista(const dados::TDispositivo& dispositivo) override { m_supervisao.ApagaLista(dispositivo); }
    void registrarLogErro(const QString& mensagem) override { m_persistencia.registrarLogErro(mensagem); }
    const platform::Clock& relogio() const override { return m_relogio; }
    const platform::Clock& relogioDispositivos() const override { return m_relogioDispositivos; }

    // The devices' keep-alive faults (TSupervisao).
    void HasFaultKeepAlive(dados::TDispositivo& dispositivo) override { m_supervisao.HasFaultKeepAlive(dispositivo); }
    void HasDisconnection(dados::TDispositivo&) override {}

signals:
    // Something the operator should see (port in use, log failure, ...): the
    // window shows it in the tray's tool tip; it is also in the error log.
    void aviso(const QString& mensagem);

private:
    void criaArmazenamento(const dados::TConfigArquivoIni& config, const dados::TCredenciaisBD& credenciais);
    bool abreBanco();
    void perdeuBanco(const QString& erro);
    void bancoVoltou();
    void iniciaMotor();
    void abrePortaDispositivos();
    bool abrePorta(TServidorSocket& servidor, quint16 porta);
    void aplicaNovasConfiguracoes();
    bool recarregaConfiguracoes();
    void iniciaRecepcao();
    void eventoDoBanco(const QString& nome);
    void desconectaBanco();
    void registraErro(const QString& mensagem);

    void trataMensagem(quint64 ordem, const ReceivedMessage& mensagem);
    void TratarDadosRecebidos(TConexao& conexao, const QByteArray& dados);
    void TratarDadosRecebidosNovoProtocolo(TConexao& conexao, const QByteArray& quadro);
    QByteArray TrataQuadro(std::shared_ptr<dados::TDispositivo>& dispositivo, const QByteArray& quadro,
                           QByteArray& textoSoftware, TConexao& conexao);
    void identificada(TConexao& conexao, std::shared_ptr<dados::TDispositivo> dispositivo);
    void registraTroca(TConexao& conexao, const QByteArray& mensagem, const QByteArray& resposta);
    void agendaPedidoDeStatus(TConexao& conexao);

    Tempos m_tempos;
    FabricaMotor m_fabrica;
    const platform::Clock& m_relogio;
    TRelogioEscalado m_relogioDispositivos;
    platform::TPersistencia m_persistencia;
    QSqlDatabase m_banco;
    dados::TAcessoBD m_acesso{QSqlDatabase()};  // on m_banco once it is open
    dados::TAlertaEventosBanco m_alerta;        // the events of m_banco
    std::unique_ptr<IMotorMensagens> Controle;
    TComando m_comando;

    TLoteMensagens m_lote;
    std::unique_ptr<TArmazenamento> m_armazenamento;  // where the batches' events are committed
    TArmazenador::Preparo m_preparoDoArmazenamento;
    TConexoes m_conexoes;
    TSupervisao m_supervisao;
    TClientesSoftware m_software;

    TServidorSocket Servidor;                 // device port
    TServidorSocket ServerSocketProgramador;  // programmer port
    QTimer TmrAtrasarReceberDados;
    platform::TReconexao m_reconexaoBanco{[this] { return abreBanco(); }};
    QString m_erroDoBanco;  // why the last opening failed
    bool atrasarInicializacaoServidorSocket = true;
};

}  // namespace rx
