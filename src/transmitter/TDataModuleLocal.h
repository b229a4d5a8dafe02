#pragma once

#include <QObject>
#include <QSerialPort>
#include <QSqlDatabase>
#include <QTimer>
#include <memory>
#include <optional>

#include "data/TAcessoBD.h"
#include "data/TAlertaEventosBanco.h"
#include "platform/Clock.h"
#include "platform/TReconexao.h"
#include "transmitter/TBancoTx.h"
#include "transmitter/TComunicacaoSerial.h"
#include "transmitter/TConfigSerial.h"
#include "transmitter/TEvento.h"
#include "transmitter/TLogTx.h"

namespace tx {

// Timings of a run that only tests change.
struct TOpcoesTx {
    // Sending is allowed this long after start (environment variable
    // VELTRACOM_TX_ATRASO_ENVIO_MS).
    qint64 atrasoEnvioMs = 25000;

    static TOpcoesTx doAmbiente();
};

// The transmitter without its window: forwards the pending events of the
// shared database to the monitoring software on the serial line, one at a
// time in id order, each marked sent when the monitoring software
// acknowledges it; keeps the heartbeat and the link-failure flag; reloads the
// link settings and reopens the port when the console changes them. Everything
// runs on the thread that created it, on its own database connection and
// access object.
class TDataModuleLocal : public QObject {
    Q_OBJECT
public:
    TDataModuleLocal(const QString& pastaDoPrograma, const TOpcoesTx& opcoes, QObject* parent = nullptr);
    ~TDataModuleLocal() override;

    // Opens the database named by config.ini, subscribes to its events, reads
    // the link-failure flag and the link settings, opens the port and starts
    // the delay before sending is allowed. A database that cannot be opened,
    // or whose connection is lost later, is tried again on a timer (the loss
    // and the return logged once each); meanwhile nothing goes out on the
    // line. A serial port that fails is reopened the same way.
    void DataModuleCreate();

    // Sends the next pending event when sending is allowed. An event that its
    // permissions refuse is marked never to be sent and the next one is taken.
    void EnviaEvento();

    // Sending is stopped until LiberaEnvio or a restart (also when it comes
    // before the delay after start has passed); heartbeats go on and
    // acknowledged events are still marked sent.
    void PararEnvio();
    // Sending is allowed again and the next pending event goes out at once.
    void LiberaEnvio();

signals:
    // A message for the operator (also written to the log): what the program
    // cannot do, for the tray's tool tip.
    void aviso(const QString& texto);

private:
    bool abreBanco();
    void fechaBanco();
    void perdeuBanco(const QString& erro);
    void bancoAberto();
    bool gravaMarcaPendente();
    void ConfiguraSerial();
    QString abrePorta(const TConfigSerial& config);
    bool reabrePorta();
    void perdeuPorta(const QString& erro);
    void fechaPorta();
    void usaLinha();
    void enviaProximoEvento();
    void Inicia_Processo_Envio_Eventos(qint64 id, const TEvento& evento);
    void Inicia_Processo_Envio_HeartBeat();
    bool escreve(const QByteArray& quadro);
    void falhaDaPorta();
    void TrataRecepcao(const QByteArray& recebido);
    void tmrHeartBeatTimer();
    void armaTmrLinha();
    void IBEventsEventAlert(const QString& nome);
    bool gravaFalhaComunicacao(const QString& valor);
    void erroDaPorta(QSerialPort::SerialPortError erro);
    void registra(const QString& texto);

    const platform::Clock& m_clock = platform::Clock::system();
    TOpcoesTx m_opcoes;
    TLogTx m_log;
    QSqlDatabase m_banco;
    dados::TAcessoBD m_acesso{QSqlDatabase()};  // on m_banco once it is open
    dados::TAlertaEventosBanco m_alerta;         // the events of m_banco
    TBancoTx m_bancoTx{m_acesso};
    QSerialPort m_porta;
    QTimer m_tmrHeartBeat;  // the line's next deadline: a heartbeat, an answer's wait, a quiet line's end
    QTimer m_tmrAtrasarEnviarEventos;
    std::unique_ptr<TComunicacaoSerial> m_comunicacaoSerial;
    bool m_enviandoEvento = false;  // the last EnviaEvento sent an event
    bool m_enviarEvento = false;    // sending allowed
    std::optional<TConfigSerial> m_configPorta;  // the settings the port was last opened with
    // An event acknowledged whose mark could not be written: it is marked
    // before anything else goes out.
    std::optional<qint64> m_marcaPendente;
    QString m_erroDoBanco;  // why the last opening failed
    platform::TReconexao m_reconexaoBanco{[this] { return abreBanco(); }};
    platform::TReconexao m_reconexaoPorta{[this] { return reabrePorta(); }};
};

}  // namespace tx
