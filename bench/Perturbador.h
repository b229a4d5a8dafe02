#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "bench/CanalDeLinhas.h"

class QTcpSocket;

namespace sim {
class SimPainelNovo;
}

// The soak's worker: connections that misbehave, mixed into the normal
// traffic of the other workers, bounded in number at any time:
//   - garbage: a connection writes random bytes (or a broken frame or event
//     block) and goes, half of them with a reset;
//   - half-open: a connection writes part of a message, or nothing, and then
//     stays silent for its life, or shuts its sending side at once; it ends
//     with a reset;
//   - oversized: a device streams more than the receiver's buffer bound
//     without a pause, then identifies itself on the same connection, sends
//     an event frame far longer than an event, and then a proper event, which
//     must be acknowledged (the oversized one must not be).
// Commands: iniciar, parar, confirmados FILE, sair; it reports its counters
// once a second ("perturbacao name=value ...").
namespace bench {

struct ParametrosPerturbador {
    QString host;
    quint16 porta = 0;
    QHostAddress origem;
    quint32 primeiroDispositivo = 0;  // the oversized devices' numbers start here
    int dispositivosExcessivos = 4;   // at once
    int meioAbertas = 100;            // at once
    int lixoPorSegundo = 20;
    qint64 limiteMs = 0;
};

class Perturbador : public QObject {
    Q_OBJECT
public:
    explicit Perturbador(const ParametrosPerturbador& parametros);
    ~Perturbador() override;

private:
    struct Excessivo;

    void comando(const QByteArray& linha);
    void tique();
    void abreLixo();
    void abreMeioAberta();
    QTcpSocket* novaConexao();
    void fecha(QTcpSocket* s, bool comReset);
    void cicloExcessivo(Excessivo& e);
    void relata();
    QByteArray lixo();

    ParametrosPerturbador m_parametros;
    CanalDeLinhas m_canal;
    QTimer m_tique;
    QTimer m_relato;
    qint64 m_inicioMs;
    bool m_ativo = false;
    qint64 m_lixoAbertos = 0;
    qint64 m_proximoLixoMs = 0;
    int m_meioAbertasAgora = 0;
    std::vector<std::unique_ptr<Excessivo>> m_excessivos;
    std::vector<std::pair<quint32, quint32>> m_confirmados;
    std::mt19937 m_sorteio{777};

    struct {
        qint64 lixo = 0, meioAbertas = 0, falhasConexao = 0, fechadasPeloReceptor = 0, meioFechadasEncerradas = 0;
        qint64 excessoCiclos = 0, excessoIdentificados = 0, excessoLongoConfirmado = 0;
        qint64 excessoConfirmados = 0, excessoSemResposta = 0;
    } m_cont;
};

}  // namespace bench
