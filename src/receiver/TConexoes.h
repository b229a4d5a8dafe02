#pragma once

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/TPersistencia.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TConexao.h"
#include "receiver/TLoteMensagens.h"
#include "receiver/TSaidaSoftware.h"

namespace rx {

// The receiver's accepted connections, on both ports: each with its receive
// buffer and its device, found by order of acceptance and by device key. The
// bytes each connection sends are logged, cut into whole messages and queued
// for handling; one sweep timer ends the messages that have no length of
// their own once their line has been quiet. Replies go out once what their
// message stored is committed, in the order of the connection's messages
// (TLoteMensagens). Everything runs on the main thread, which never waits for
// a commit of the events: reading and cutting go on while the store works.
class TConexoes : public QObject {
public:
    // A connection with a device has closed and its messages are handled:
    // the device it leaves behind.
    using AoEncerrar = std::function<void(const std::shared_ptr<dados::TDispositivo>& dispositivo)>;

    static constexpr int kTempoIdentificacaoPadraoS = 60;
    // A connection with this many messages waiting is not read until half of
    // them are handled: what it sends meanwhile waits in the socket (up to
    // kBufferDeLeitura bytes here, the rest in the kernel), so TCP makes that
    // sender alone wait, and one device that streams cannot hold the others
    // up behind its messages.
    static constexpr int kFilaMaxima = 256;
    static constexpr qint64 kBufferDeLeitura = 64 * 1024;
    // A software client that leaves this many bytes unread is let go: it
    // does not read what it is sent, and its buffer would grow without end.
    static constexpr qint64 kEscritaMaxima = 4 * 1024 * 1024;
    static constexpr int kVerificacaoIdentificacaoMs = 1000;

    TConexoes(const ReassemblyLimits& limites, int varreduraMs, const platform::Clock& relogio,
              platform::TPersistencia& persistencia, TLoteMensagens& lote, AoEncerrar aoEncerrar);

    // A connection that has not identified itself this long after it was
    // accepted is closed (counted and logged); 0 or less: the default, 60 s.
    // Applies to the connections accepted from now on.
    void setTempoIdentificacao(int segundos);
    // Every connection is closed, without a word to anyone.
    ~TConexoes() override;

    // A connection accepted on a port.
    void Aceita(QTcpSocket* socket, TPortaReceptor porta);
    // The connection of that order of acceptance; none once it is gone.
    TConexao* Busca(quint64 ordem);
    // Whether a record of tamanho bytes about the connection fits in its
    // quota of the log (TCotaDeLog); when not, it is counted instead.
    bool CabeNoLog(TConexao& conexao, qsizetype tamanho);
    // Short of open files: closes the oldest connection that has not
    // identified itself (a device's is never closed for this) to make room
    // for a new one; false when there is none. Logged once a minute at most,
    // with the count since the start.
    bool FechaMaisAntigaSemIdentificacao();
    // One message of the connection has been handled; a closed connection
    // goes with its last.
    void Tratada(quint64 ordem);

    // The stop-receiving message: from now on whatever arrives on the device
    // port is read and dropped; the programmer port goes on.
    void PararDeReceber() { pararDeReceberEventos = true; }
    // The receiver is ending: from now on what any connection sends is
    // dropped and nothing is sent to any.
    void Encerra() { m_encerrando = true; }
    // Whether what the connection sends is dropped.
    bool Muda(const TConexao& conexao) const {
        return m_encerrando || (conexao.porta == TPortaReceptor::Dispositivos && pararDeReceberEventos);
    }

    // The connection's device, found by its key from now on; undone should
    // the batch being handled not commit.
    void Atribui(TConexao& conexao, std::shared_ptr<dados::TDispositivo> dispositivo);
    // Detaches the device from its connection and closes the connection
    // unless the peer has closed it already.
    void LiberaConexao(TConexao& conexao);

    // The connections whose device has the key, on both ports.
    QList<TConexao*> DaChave(const QString& chave) const { return m_porChave.values(chave); }
    // The device's connections on the device port, oldest first.
    std::vector<quint64> ConexoesDoDispositivo(const QString& id) const;
    // Runs callback over the device-port connections that have a device, in
    // the order they were accepted; stops and answers true as soon as it
    // answers true. Connections closed meanwhile are skipped.
    bool ParaCadaConexao(const std::function<bool(TConexao&)>& callback);
    // The connections of a port handed the devices' messages, by order of
    // acceptance.
    const std::map<quint64, TConexao*>& Softwares(TPortaReceptor porta) const {
        return m_softwares[static_cast<int>(porta)];
    }
    // The connections kept apart to be handed the devices' messages: the
    // software clients, the outside new-protocol programmer and the
    // smartphone app.
    static bool RecebeMensagensDeDispositivos(const dados::TDispositivo& d);

    // Sends a non-empty text to a connection; while a
    // message is being handled it goes once that handling is committed.
    void EnviaTexto(const QByteArray& texto, TConexao& conexao);
    // Sends at once; a software client that does not read what it is sent
    // is closed instead (logged). A software client gets each text in a
    // segment of its own, sent at once (no Nagle delay joins it to the next):
    // its messages carry no length. Those of the device port's software
    // clients (the console) go in the rounds and order of TSaidaSoftware.
    void EnviaAgora(const QByteArray& texto, TConexao& conexao);
    // Runs acao (on a TConexao&) once the handling under way is committed,
    // unless the connection is gone by then.
    template <class Acao>
    void AposConfirmar(const TConexao& conexao, Acao acao) {
        m_lote.AposConfirmar([this, ordem = conexao.ordem, acao = std::move(acao)] {
            if (TConexao* c = Busca(ordem)) acao(*c);
        });
    }

private:
    void leitura(TConexao& conexao);
    void le(TConexao& conexao, const QByteArray& dados);
    void retomaLeitura(TConexao& conexao);
    static bool paraSoftware(const TConexao& conexao) {
        return conexao.dispositivo && RecebeMensagensDeDispositivos(*conexao.dispositivo);
    }
    bool aberta(const TConexao& conexao) const;
    void escreve(const QByteArray& texto, TConexao& conexao);
    bool excedeEscrita(TConexao& conexao, qsizetype aEnviar);
    void registraBruto(TConexao& conexao, const QByteArray& dados, qint64 agora);
    void registraOmitidos(const TConexao& conexao, qint64 omitidos);
    // Whether a read of a programmer-port connection is an on-line query.
    static bool ConsultaDoProgramador(const TConexao& conexao, const QByteArray& dados);
    void registraRepeticoes(const TConexao& conexao, const std::optional<TConsultaRepetida::TRepeticoes>& repeticoes);
    qsizetype naCota(TConexao& conexao, qsizetype tamanho, qint64 agora);
    void fechaSemIdentificacao();
    void acompanhaPendencia(TConexao& conexao);
    void varredura();
    void encerrada(TConexao& conexao);
    void entrega(TConexao& conexao, const ReassemblyResult& resultado);
    void retira(TConexao& conexao);
    std::shared_ptr<dados::TDispositivo> desanexa(TConexao& conexao);

    ReassemblyLimits m_limites;
    const platform::Clock& m_relogio;
    platform::TPersistencia& m_persistencia;
    TLoteMensagens& m_lote;
    AoEncerrar m_aoEncerrar;
    TSaidaSoftware m_saidaSoftware;  // what the device port's software clients get
    bool pararDeReceberEventos = false;
    bool m_encerrando = false;

    quint64 m_proximaOrdem = 1;
    std::map<quint64, std::unique_ptr<TConexao>> m_conexoes;  // by order of acceptance
    std::map<quint64, TConexao*> m_softwares[2];              // per port: the connections handed the devices' messages
    QMultiHash<QString, TConexao*> m_porChave;                // by device key
    QHash<TConexao*, bool> m_comPendencia;                    // buffers waiting for the sweep
    QTimer m_varredura;

    struct TPrazo {
        quint64 ordem;
        qint64 prazoMs;  // closed at this time unless identified
    };
    std::deque<TPrazo> m_semIdentificacao;  // by term: connections are accepted in time order
    qint64 m_tempoIdentificacaoMs = kTempoIdentificacaoPadraoS * 1000;
    quint64 m_fechadasSemIdentificacao = 0;
    quint64 m_fechadasParaDarLugar = 0;
    qint64 m_avisoDeLugarMs = -1;  // when closing for room was last logged
    qint64 m_ociosoEmMs = 0;       // when the event loop last waited for something to happen
    QTimer m_verificaIdentificacao;
};

}  // namespace rx
