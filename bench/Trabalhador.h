#pragma once

#include <QObject>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "bench/CanalDeLinhas.h"
#include "bench/DispositivoCarga.h"

// One worker process of the load generator: a slice of the devices, all on
// one event loop, driven by the coordinator's commands (one a line):
//
//   conectar            connect and identify every device, a window at a time
//   taxa R              send R events per second over the identified devices (0 stops)
//   keepalives R        send R keep-alives per second besides those of the devices' intervals (0 stops)
//   medir 1|0           keep the acknowledgement latencies from now on, or stop; starting forgets the
//                       keep-alives' latencies kept before
//   latencias FILE      write the kept latencies (microseconds, one a line) and forget them
//   latencias-keepalive FILE   the same for the keep-alive replies
//   soltar N            close the connections of the first N devices at once; they stay off
//   religar             the devices let go connect again
//   confirmados FILE    write every acknowledged event (account code zone, one a line)
//   religamento T0      count refused attempts begun and closures since T0 (ms) and say when the last
//                       device identified
//   estado              report the counters now
//   sair                end at once
//
// and reporting its counters once a second ("estado t=... name=value ...").
// It also ends by itself when its time limit passes or the coordinator goes.
namespace bench {

struct ParametrosTrabalhador {
    quint32 primeiro = 0;  // the first device's number
    quint32 quantos = 0;
    int janela = 200;     // identifications under way at once while connecting
    qint64 limiteMs = 0;  // ends by itself after this long
};

class Trabalhador : public QObject {
    Q_OBJECT
public:
    Trabalhador(const ParametrosTrabalhador& parametros, AmbienteCarga& ambiente);

private:
    // A rate of sends and what it has sent since it was set.
    struct Taxa {
        double porSegundo = 0;
        qint64 inicioUs = 0;
        qint64 enviados = 0;
    };

    void comando(const QByteArray& linha);
    void tique();
    static void define(Taxa& taxa, double porSegundo);
    qint64 cumpre(Taxa& taxa, void (DispositivoCarga::*envio)(), qint64 maxPendentes);
    void relata();
    bool escreveArquivo(const QString& caminho, const std::function<void(QTextStream&)>& conteudo);

    ParametrosTrabalhador m_parametros;
    AmbienteCarga& m_ambiente;
    std::vector<std::unique_ptr<DispositivoCarga>> m_dispositivos;
    CanalDeLinhas m_canal;
    QTimer m_tique;
    QTimer m_relato;
    qint64 m_inicioMs;

    quint32 m_aConectar = 0;  // the next device the first connection round starts
    bool m_conectando = false;
    Taxa m_eventos;
    Taxa m_keepAlives;
    quint32 m_cursor = 0;  // where the search for a free device goes on
};

}  // namespace bench
