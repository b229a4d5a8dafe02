#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "bench/Agenda.h"
#include "bench/Identidades.h"

namespace sim {
class SimConexao;
class SimPainelNovo;
class SimPainelAntigo;
}  // namespace sim

namespace bench {

// Counts of one worker, all since it started.
struct Contadores {
    qint64 conectados = 0;        // connections open now
    qint64 identificados = 0;     // devices identified now
    qint64 emAndamento = 0;       // connecting or waiting for the identification's answer now
    qint64 pendentes = 0;         // events waiting for their acknowledgement now
    qint64 conexoes = 0;          // connections made
    qint64 recusadas = 0;         // connection attempts refused
    qint64 falhasConexao = 0;     // connection attempts that failed otherwise or timed out
    qint64 fechadas = 0;          // connections the receiver closed or reset
    qint64 identificacoes = 0;    // identifications answered with the release
    qint64 semIdentificacao = 0;  // identifications left unanswered (the device reconnects)
    qint64 eventos = 0;           // events sent
    qint64 confirmados = 0;       // events acknowledged
    qint64 semConfirmacao = 0;    // events unanswered in time or cut off by a closed connection
    qint64 naoEnviados = 0;  // events owed by the rate that could not go (no free device, or the outstanding bound)
    qint64 keepAlives = 0;
    qint64 keepAlivesRespondidos = 0;
    qint64 keepAlivesSemResposta = 0;
    qint64 inesperadas = 0;  // replies that answered nothing outstanding

    QByteArray texto() const;
};

// What a worker shares with its devices.
struct AmbienteCarga {
    QString host;
    quint16 porta = 0;
    QHostAddress origem;
    int percentualAntigos = 0;
    qint64 intervaloKeepAliveEthMs = 0;
    qint64 intervaloKeepAliveGprsMs = 0;
    qint64 prazoRespostaMs = 30000;
    qint64 prazoConexaoMs = 30000;
    qint64 religarMinMs = 1000;  // a device reconnects 1 to 2 s after losing its connection
    qint64 religarMaxMs = 2000;

    Agenda agenda;
    Contadores contadores;
    std::mt19937 sorteio{12345};

    bool medindo = false;
    std::vector<quint32> latenciasUs;                      // of the acknowledgements while measuring
    std::vector<quint32> latenciasKeepAliveUs;             // of the keep-alive replies while measuring
    std::vector<std::pair<quint32, quint32>> confirmados;  // device and sequence of every acknowledged event
    // When each refused attempt began: one begun before the port opened is
    // refused however late the worker reads its refusal.
    std::vector<qint64> recusasMs;
    std::vector<qint64> fechamentosMs;  // when the receiver closed each connection
    qint64 ultimaIdentificacaoMs = -1;

    qint64 sorteia(qint64 de, qint64 ate) { return std::uniform_int_distribution<qint64>(de, ate)(sorteio); }
};

// One simulated device under load: it connects from the worker's source
// address, identifies itself, sends a keep-alive at its link's interval and an
// event when the worker asks, one message at a time (an old-protocol device
// cannot tell an event's acknowledgement from a keep-alive reply otherwise),
// and reconnects 1 to 2 s after losing its connection. A message left
// unanswered for the reply time closes the connection, as a device would.
class DispositivoCarga {
public:
    DispositivoCarga(quint32 numero, quint32 indice, AmbienteCarga& ambiente);
    ~DispositivoCarga();

    void conectar();
    bool livre() const { return m_estado == Estado::Pronto && m_pendente == Pendente::Nada; }
    void enviarEvento();
    // A keep-alive now, besides those of its interval.
    void enviarKeepAlive();
    // Closes its connection and stays off until volta().
    void solta();
    void volta();
    // An entry of the agenda for this device is due.
    void venceu(TipoAgenda tipo, qint64 quando);

private:
    enum class Estado : quint8 { Desligado, Conectando, Identificando, Pronto };
    enum class Pendente : quint8 { Nada, Evento, KeepAlive };

    void aoConectar();
    void aoResponder(const QByteArray& resposta);
    void aoErro(QAbstractSocket::SocketError erro);
    void encerra(bool peloReceptor);
    void esperaResposta(Pendente pendente, const QByteArray& enviado);
    void agendaKeepAlive(qint64 quando);
    bool liberacao(const QByteArray& resposta) const;
    bool confirma(const QByteArray& resposta) const;
    qint64 intervaloKeepAlive() const;

    quint32 m_numero;
    quint32 m_indice;
    PerfilDispositivo m_perfil;
    AmbienteCarga& m_ambiente;
    std::unique_ptr<sim::SimConexao> m_conexao;
    sim::SimPainelNovo* m_novo = nullptr;
    sim::SimPainelAntigo* m_antigo = nullptr;

    Estado m_estado = Estado::Desligado;
    Pendente m_pendente = Pendente::Nada;
    QByteArray m_enviado;  // the message waiting for its answer
    qint64 m_enviadoUs = 0;
    qint64 m_prazoMs = 0;
    qint64 m_tentativaMs = 0;  // when the connection attempt under way began
    qint64 m_proximoKeepAliveMs = 0;
    qint64 m_religarMs = 0;
    quint32 m_sequencia = 0;
    bool m_solto = false;
};

}  // namespace bench
