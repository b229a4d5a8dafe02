#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "bench/ProcessoAuxiliar.h"

// The benchmark's coordinator: it spreads the devices over worker processes,
// runs the scenarios one after the other against the running receiver, and
// prints the table of figures beside their goals.
//
//   1. hold: every device connects, identifies and keeps alive; the
//      receiver's resident memory before and after;
//   2. store-only limit: events stored the receiver's way by this process on
//      its own connection, without the receiver;
//   2b. throughput: events at the given rate for the given time, all devices
//      held, old and new protocol mixed;
//   3. latency: events at the latency rate, acknowledgement latencies kept;
//   3b. 80 % and twice the sustained rate (the throughput scenario's);
//   3c. streaming: the latency rate beside one device that streams event
//      frames as fast as the receiver takes them;
//   4. soak (on request): misbehaving connections mixed into traffic at the
//      latency rate;
//   4b. mass drop: most devices' connections closed at once while the others
//      send keep-alives; their reply latency, and when the supervision has
//      recorded every disconnection;
//   5. restart: the receiver is stopped while the devices keep reconnecting,
//      and started again; the time until every device is identified after the
//      device port opens, and the refusals and closures after it opened;
//   5b. crash: the same, the receiver killed (SIGKILL) under load;
//   6. check: every acknowledged event is looked up in EVENTOS.
namespace bench {

struct ParametrosCoordenador {
    int dispositivos = 19000;
    double taxa = 6000;  // events per second of the throughput scenario
    int segundos = 60;   // length of the throughput and latency scenarios
    double taxaLatencia = 1000;
    int percentualAntigos = 30;
    bool soak = false;
    int segundosSoak = 300;
    int escala = 1;             // the receiver's device times run this many times faster (the devices' keep-alives too)
    int porTrabalhador = 5000;  // devices of one worker process at most
    QString host = "127.0.0.1";
    quint16 porta = 0;  // the receiver's device port
    QString bancoHost = "127.0.0.1";
    quint16 bancoPorta = 3051;
    QString bancoArquivo;
    QString pidReceptor;    // the receiver's pid file
    QString pidFirebird;    // the pid file of the system's Firebird server
    QString pararReceptor;  // shell commands that stop and start the receiver
    QString iniciarReceptor;
    QString pasta;            // work files
    QString resultado;        // the table goes here too
    int limiteMinutos = 120;  // the whole run ends by then whatever happens
};

class Coordenador {
public:
    explicit Coordenador(ParametrosCoordenador parametros);
    ~Coordenador();
    // Runs every scenario; the exit status: 0 when the run completed (goals
    // met or not), 1 when it could not.
    int executa();

private:
    struct Soma;
    struct FaseEventos;
    struct Religamento;
    struct Queda;
    struct Resultados;

    bool iniciaTrabalhadores();
    bool leConfiguracao();
    bool manutencao(Resultados& r);
    void limiteDoArmazenamento(Resultados& r);
    FaseEventos eventos(double taxa, int segundos, const QString& nome);
    bool soak(Resultados& r);
    void jorro(Resultados& r);
    bool quedaEmMassa(Resultados& r);
    bool religamento(Religamento& saida, bool matar);
    bool verificacao(Resultados& r);
    void encerraTrabalhadores();

    Soma instantaneo();
    Soma ultimo() const;
    void taxaEmTodos(double taxa);
    bool esvazia(int timeoutMs);
    std::vector<quint32> latencias(const QString& fase, const QByteArray& comando = "latencias");
    qint64 foraDeLinha();
    std::optional<qint64> pidReceptor() const;
    std::optional<qint64> pidFirebird() const;
    bool rodaComando(const QString& comando, int timeoutMs);
    QStringList argumentosComuns(int indice) const;
    QString origem(int indice) const;
    void registra(const QString& texto);
    QString tabela(const Resultados& r) const;

    ParametrosCoordenador m_p;
    std::vector<std::unique_ptr<ProcessoAuxiliar>> m_trabalhadores;
    std::unique_ptr<ProcessoAuxiliar> m_perturbador;
    std::vector<int> m_quantos;  // devices of each worker
    qint64 m_intervaloEthMs = 0;
    qint64 m_intervaloGprsMs = 0;
    qint64 m_desconexaoMs = 0;  // a closed device's disconnection time: keep-alive fault and disconnection
};

}  // namespace bench
