#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "bench/CanalDeLinhas.h"
#include "bench/Identidades.h"

namespace sim {
class SimPainelNovo;
}

// A device that streams event frames as fast as the receiver takes them: it
// identifies itself and then keeps its connection's send buffer full of
// events, without waiting for their acknowledgements. The other devices'
// latency beside it shows whether one busy connection holds up the rest.
// After its time it closes its connection and stays idle. Command: sair. It
// reports once a second ("estado t=... enviados=N respostas=N
// identificado=0|1 encerrado=0|1").
namespace bench {

struct ParametrosJorro {
    QString host;
    quint16 porta = 0;
    QString origem;
    quint32 numero = 0;    // the device's number (its identity and event keys)
    qint64 duracaoMs = 0;  // it streams this long after its identification, then closes its connection
    qint64 limiteMs = 0;
};

class DispositivoJorro : public QObject {
    Q_OBJECT
public:
    explicit DispositivoJorro(const ParametrosJorro& parametros);
    ~DispositivoJorro() override;

private:
    void aoConectar();
    void aoResponder(const QByteArray& resposta);
    void enche();
    void relata();

    ParametrosJorro m_parametros;
    std::unique_ptr<sim::SimPainelNovo> m_painel;
    CanalDeLinhas m_canal;
    QTimer m_enchimento;
    QTimer m_relato;
    qint64 m_inicioMs;
    QByteArray m_identificacao;
    bool m_identificado = false;
    bool m_encerrado = false;
    qint64 m_fimMs = 0;
    quint32 m_sequencia = 0;
    quint8 m_quadro = 0;
    qint64 m_respostas = 0;
};

}  // namespace bench
