#pragma once

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QSqlDatabase>
#include <QTimer>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/DispositivoListener.h"
#include "platform/Clock.h"
#include "platform/TPersistencia.h"
#include "receiver/IContextoMotor.h"
#include "receiver/IMotorMensagens.h"
#include "receiver/TComando.h"
#include "receiver/TConexao.h"
#include "receiver/TEnderecosSoftware.h"
#include "receiver/TRelogioEscalado.h"
#include "receiver/TServidorSocket.h"

struct TComandoSoftware;

// The receiver's data module: the database connection, the two listening
// ports, every connection with its receive buffer and device, and the passing
// of whole messages to the message engine and of its answers back to the
// connections and on to the software clients.
//
// Everything runs on the main thread. Bytes of a connection are buffered and
// cut into whole messages (TBufferRecepcao); one sweep timer ends the messages
// that have no length of their own once their line has been quiet. The
// supervision of the devices' silence and of their disconnections runs on the
// supervision timer (TdmLocalSupervisao.cpp).
class TdmLocal : public QObject, public IDispositivoListener, public IContextoMotor {
    Q_OBJECT
public:
    struct Tempos {
        int atrasoPortaDispositivosMs = 20000;  // the device port opens this long after start
        int supervisaoMs = 30000;               // the supervision pass
        int varreduraMs = 10;                   // the sweep of quiet lines
        int pedidoStatusMs = 500;               // pause before a panel's status request
        int loteMaximo = 200;                   // messages handled under one commit at most
        int escalaTempoDispositivos = 1;        // the devices' keep-alive times run this many times faster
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
    // delay. Throws when the database cannot be opened (the ports stay closed).
    void inicia();

    // The stop-receiving message: from now on whatever arrives on the device
    // port is read and dropped; the programmer port goes on.
    void pararDeReceber();
    bool recebendo() const { return !pararDeReceberEventos; }
    // Closes the database connection (the close message, before the process ends).
    void desconectaBanco();

    bool portaDispositivosAberta() const { return Servidor.aberto(); }
    bool portaProgramadorAberta() const { return ServerSocketProgramador.aberto(); }
    platform::TPersistencia& persistencia() { return m_persistencia; }

    // What the message engine needs of the data module.
    void AoDesfazer(std::function<void()> acao) override;
    void ApagaLista(const TDispositivo& dispositivo) override;
    void registrarLogErro(const QString& mensagem) override { m_persistencia.registrarLogErro(mensagem); }
    const platform::Clock& relogio() const override { return m_relogio; }
    const platform::Clock& relogioDispositivos() const override { return m_relogioDispositivos; }

    // Sends a non-empty text to a connection (and logs it as sent); while a
    // message is being handled it goes once that handling is committed.
    void EnviaTexto(const QByteArray& texto, TConexao& conexao);

    // The program's one frame builder (its sequence counter is the program's).
    TComando& Comando() { return m_comando; }

    // A device whose connection reported a disconnection, with its key as it
    // was then: a device off its connection no longer changes.
    struct TPedidoDeDesconexao {
        QString chave;
        std::shared_ptr<TDispositivo> dispositivo;
    };
    // The devices whose connection reported a disconnection, in the order of
    // the reports, each object once. Software clients, which supervision never
    // tests, are not kept.
    const std::vector<TPedidoDeDesconexao>& ListaPedidoDeDesconexao() const { return FListaPedidoDeDesconexao; }

    // A console command frame (0xAE) or a relay frame (0xAF); dispositivo is
    // the connection's device slot, which a relay frame fills with its relay
    // client when empty. Answers the reply.
    QByteArray ProcessarQuadroSoftware(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& quadro,
                                       TConexao& conexao);
    // Whether a software client on the port gets a device's new-protocol
    // frame, or the bare "{" that an identification or a state frame leaves.
    static bool RepassaAoSoftware(const TDispositivo& cliente, TPortaReceptor porta, const QByteArray& texto);

    // ---- Supervision (TdmLocalSupervisao.cpp) ----
    // A connected device's check found a keep-alive fault: its internal event
    // is stored (released and on-line devices) and a restoration becomes due.
    void HasFaultKeepAlive(TDispositivo& dispositivo) override;
    void HasDisconnection(TDispositivo&) override {}
    // Runs callback over the device-port connections that have a device, in
    // the order they were accepted; stops and answers true as soon as it
    // answers true. Connections closed meanwhile are skipped.
    bool ParaCadaConexao(const std::function<bool(TConexao&)>& callback);
    // A disconnected panel whose disconnection time has passed: off line, a
    // restoration due, the client-disconnected event, and off the list.
    void MarcaOffLine(std::shared_ptr<TDispositivo> dispositivo);
    // Takes the connection's panel off line and closes the connection; false
    // when it is no panel or it could not be stored.
    bool ForceDisconnectDevice(TConexao& conexao);
    // Detaches the device from its connection and closes the connection
    // unless the peer has closed it already.
    void LiberaConexao(TConexao& conexao);
    // Runs rotina on the main thread once the handler that asked for it has
    // returned and its handling is committed (the software clients' commands
    // 4 and 6).
    void ExecutaComando(std::function<void()> rotina);
    // Command 4: disconnects the connected panel whose key is idProduto and
    // answers "L" to the connection that asked (its order of acceptance).
    void ExecutaMudancaDeDispositivo(const QString& idProduto, quint64 solicitante);

signals:
    // Something the operator should see (port in use, log failure, ...): the
    // window shows it in the tray's tool tip; it is also in the error log.
    void aviso(const QString& mensagem);

private:
    void abrePortaDispositivos();
    bool abrePorta(TServidorSocket& servidor, quint16 porta);
    void aplicaNovasConfiguracoes();
    void eventoDoBanco(const QString& nome);
    void registraErro(const QString& mensagem);

    void novaConexao(QTcpSocket* socket, TPortaReceptor porta);
    void leitura(TConexao& conexao);
    void encerrada(TConexao& conexao);
    void varredura();
    void entrega(TConexao& conexao, const ReassemblyResult& resultado);
    void tratada(quint64 ordem);
    void retira(TConexao& conexao);
    void processaFila();
    void trataLote(qsizetype inicio, qsizetype fim);
    void trataMensagem(quint64 ordem, const ReceivedMessage& mensagem);
    void enviaAgora(const QByteArray& texto, TConexao& conexao);
    void acompanhaPendencia(TConexao& conexao);

    void TratarDadosRecebidos(TConexao& conexao, const QByteArray& dados);
    void TratarDadosRecebidosNovoProtocolo(TConexao& conexao, const QByteArray& quadro);
    QByteArray TrataQuadro(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& quadro,
                           QByteArray& textoSoftware, TConexao& conexao);
    bool anuncioPermitido(const TConexao& conexao, const QByteArray& dados);
    bool softwarePermitido(const TConexao& conexao, QSet<QString>& recusados, const QString& oQue);
    void atribuiDispositivo(TConexao& conexao, std::shared_ptr<TDispositivo> dispositivo);
    std::shared_ptr<TDispositivo> desanexa(TConexao& conexao);
    void desfazTentativa();
    void EncerraConexoesAntigas(TConexao& conexao);
    void GeraEventoDeLog(const TDispositivo& dispositivo, const QString& mensagemDeLog);
    void registraTroca(const TDispositivo& dispositivo, const QByteArray& mensagem, const QByteArray& resposta);
    void agendaPedidoDeStatus(TConexao& conexao);
    void repassaStatus(const TDispositivo& origem, const QByteArray& status);
    void repassaTextoSoftware(const QByteArray& texto);
    template <class Filtro>
    void enviaAosSoftwares(TPortaReceptor porta, const QByteArray& texto, Filtro aceita);

    void TimerTimer();
    void VarreListaPedidoDeDesconexao();
    void RegistraFalhaKeepAlive(TDispositivo& dispositivo);
    bool DesconectaSeLiberado(TConexao& conexao);
    bool GravaComEvento(TDispositivo& dispositivo, std::optional<TDescricaoEventosInternos> evento);

    // Software clients' commands (TdmLocalSoftware.cpp).
    struct TComandoDispositivo {
        QString id;
        QByteArray carga;
    };
    void TratarComandoSoftware(TConexao& conexao, const QByteArray& dados);
    void ComandoConsole(TConexao& conexao, const TComandoSoftware& comando);
    QByteArray ConsultaOnLine(const QString& id);
    bool comandoConsolePermitido(const TConexao& conexao);
    void recusaComando(const TConexao& conexao, const QString& motivo, const QByteArray& dados);
    QByteArray ProcessarComandoVeltracom(const QByteArray& quadro, TConexao& conexao);
    void ProcessarComandoProgramador(std::shared_ptr<TDispositivo>& dispositivo, const TConexao& conexao,
                                     const QByteArray& quadro);
    void EnviaComando(const TComandoDispositivo& comando);
    void EnviaComandoParaDispositivo(const TComandoDispositivo& comando);
    std::vector<quint64> ConexoesDoDispositivo(const QString& id) const;
    void PedeDesconexao(const QString& id, const TConexao& solicitante);
    void DesconectaParaSoftware(const QString& id, quint64 solicitante);
    void AtualizaKeepAliveDispositivos();
    void BloqueiaDispositivo(const QString& id);

    Tempos m_tempos;
    FabricaMotor m_fabrica;
    const platform::Clock& m_relogio;
    TRelogioEscalado m_relogioDispositivos;
    platform::TPersistencia m_persistencia;
    QSqlDatabase m_banco;
    std::unique_ptr<IMotorMensagens> Controle;
    TComando m_comando;
    TEnderecosSoftware m_enderecosSoftware;
    QSet<QString> m_anunciosRecusados;  // peers whose refused announcement was logged
    std::vector<TPedidoDeDesconexao> FListaPedidoDeDesconexao;
    // How many entries of that list each key has: most messages come from
    // devices that are not on it, and they need no look at it.
    QHash<QString, int> m_pedidosPorChave;

    TServidorSocket Servidor;                 // device port
    TServidorSocket ServerSocketProgramador;  // programmer port
    QTimer Timer;                             // supervision
    QTimer TmrAtrasarReceberDados;
    QTimer m_varredura;

    quint64 m_proximaOrdem = 1;
    std::map<quint64, std::unique_ptr<TConexao>> m_conexoes;          // by order of acceptance
    std::map<quint64, TConexao*> m_softwares[2];  // per port: the connections handed the devices' messages
    QMultiHash<QString, TConexao*> m_porChave;                         // by device key
    QHash<TConexao*, bool> m_comPendencia;                             // buffers waiting for the sweep

    // Whole messages waiting to be handled, in arrival order. Those that
    // arrived together are handled in one database transaction, so their
    // events share one commit; their answers go out after it.
    struct MensagemNaFila {
        quint64 ordem;  // the connection
        ReceivedMessage mensagem;
    };
    QList<MensagemNaFila> m_fila;
    QTimer m_processaFila;
    bool m_emLote = false;
    std::vector<std::function<void()>> m_desfazer;  // of the batch attempt running

    bool pararDeReceberEventos = false;
    bool atrasarInicializacaoServidorSocket = true;

    std::optional<TComandoDispositivo> m_ultimoComando;  // the last send to a device, which 0xA9 repeats
    QSet<QString> m_comandosRecusados;                   // peers whose refused console command was logged
};
