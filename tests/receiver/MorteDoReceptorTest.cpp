// The receiver program killed outright (SIGKILL) while its devices' events
// are being stored, and started again: every event it acknowledged is in
// EVENTOS, once. An event is acknowledged only after its commit, so whatever
// moment the kill falls on, the database holds what the devices were told.
#include <QMap>
#include <QSqlQuery>

#include "sim/MensagensAntigas.h"
#include "sim/QuadrosNovos.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "support/ReceptorEmExecucao.h"

using namespace sim;

namespace {

constexpr int Rodadas = 6;  // events of each device between two kills
constexpr int Mortes = 3;

// A device of the test and the events it sent: each carries its own account,
// and its sequence number as its code, so that it is found in EVENTOS alone.
struct Dispositivo {
    QByteArray identidade;  // serial number (new protocol) or IMEI (old)
    bool novo;
    QByteArray conta;
    SimConexao* conexao = nullptr;
    int sequencia = 0;
    QByteArray enviado;  // the event waiting for its acknowledgement
    QByteArray chave;    // its CONTA, EVENTO and USUARIO

    bool confirma(const QByteArray& resposta) const {
        return novo ? isAckForEvent(resposta, enviado)
                    : static_cast<SimPainelAntigo*>(conexao)->isAckFor(resposta, enviado);
    }
};

class MorteDoReceptorTest : public ReceptorEmExecucao {
protected:
    void conecta(Dispositivo& d) {
        if (d.novo)
            d.conexao = &painelNovoLiberado(d.identidade, "35678901234" + d.identidade.right(4));
        else
            d.conexao = &painelAntigoLiberado(d.identidade);
    }
    void envia(Dispositivo& d) {
        ++d.sequencia;
        const QByteArray codigo = QByteArray::number(d.sequencia).rightJustified(4, '0');
        d.chave = d.conta + ' ' + codigo + " 001";
        if (d.novo) {
            EventoNovo e;
            e.conta = d.conta;
            e.codigo = codigo;
            e.numero = quint32(d.sequencia);
            d.enviado = static_cast<SimPainelNovo*>(d.conexao)->enviarEvento(e);
        } else {
            EventoAntigo e;
            e.conta = d.conta;
            e.codigo = codigo;
            d.enviado = static_cast<SimPainelAntigo*>(d.conexao)->enviarEvento(e);
        }
    }
    // The acknowledgement of the event d sent, if it comes within the time.
    void recebe(Dispositivo& d, int esperaMs) {
        if (d.conexao->waitForReply([&](const QByteArray& r) { return d.confirma(r); }, esperaMs))
            confirmados << d.chave;
    }
    // How many times each acknowledged event is in EVENTOS.
    QMap<QByteArray, int> guardados() {
        QMap<QByteArray, int> vezes;
        QSqlQuery q(banco);
        EXPECT_TRUE(
            q.exec("select CONTA, EVENTO, USUARIO, count(*) from EVENTOS where CONTROLE is distinct from 'I' "
                   "group by CONTA, EVENTO, USUARIO"));
        while (q.next())
            vezes.insert(q.value(0).toByteArray() + ' ' + q.value(1).toByteArray() + ' ' + q.value(2).toByteArray(),
                         q.value(3).toInt());
        return vezes;
    }

    QList<QByteArray> confirmados;
};

}  // namespace

TEST_F(MorteDoReceptorTest, AReceiverKilledWhileStoringEventsLosesNoneItAcknowledged) {
    std::vector<Dispositivo> dispositivos = {{"SERIE70001", true, "7001"},
                                             {"SERIE70002", true, "7002"},
                                             {"356000000070003", false, "7003"},
                                             {"356000000070004", false, "7004"}};
    inicia();
    for (int morte = 0; morte < Mortes; ++morte) {
        for (Dispositivo& d : dispositivos) conecta(d);
        for (int rodada = 0; rodada < Rodadas; ++rodada) {
            for (Dispositivo& d : dispositivos) envia(d);
            for (Dispositivo& d : dispositivos) recebe(d, EsperaMs);
        }
        // Every device's event on its way, and the receiver killed a little
        // later each time: while it reads, stores or commits them.
        for (Dispositivo& d : dispositivos) envia(d);
        testsupport::pause(morte * 15);
        const qint64 pid = programa.processId();
        programa.kill();
        ASSERT_TRUE(programa.waitForFinished(EsperaMs));
        for (Dispositivo& d : dispositivos) recebe(d, 200);  // answers that left before the kill
        // The server rolls back what the killed process left open once it
        // notices that its connections are gone (some 9 s on loopback); a
        // receiver started before then may wait for that process's row locks.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] {
                return conta(QString("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1").arg(pid)) == 0;
            },
            60000));
        inicia();
    }
    // Started again after the last kill, it serves as before.
    for (Dispositivo& d : dispositivos) conecta(d);
    for (Dispositivo& d : dispositivos) envia(d);
    for (Dispositivo& d : dispositivos) recebe(d, EsperaMs);

    ASSERT_GE(confirmados.size(), Mortes * Rodadas * int(dispositivos.size()));
    const QMap<QByteArray, int> vezes = guardados();
    for (const QByteArray& chave : confirmados) EXPECT_EQ(vezes.value(chave), 1) << chave.constData();
}
