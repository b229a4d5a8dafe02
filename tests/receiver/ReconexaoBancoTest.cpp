// End to end on a Firebird server of the test's own: the server stops and
// starts again while a device sends events, and the receiver comes back by
// itself.
#include "support/ReceptorEmExecucao.h"
#include "sim/MensagensAntigas.h"
#include "sim/SimPainelAntigo.h"
#include "support/ServidorFirebird.h"

using namespace sim;

namespace {

class ReconexaoBancoTest : public ReceptorEmExecucao {
protected:
    void SetUp() override {
        ReceptorEmExecucao::SetUp();
        banco.close();  // from now on the database is the server's alone
        servidor.inicia();
        servidor.escreveConfig(pasta.path(), db.folder());
        banco = servidor.abre(db.path(), "viaServidor");
    }

    // The event of zone n, sent again every second (as devices do) until it
    // is acknowledged or the time is up.
    static bool confirmado(SimPainelAntigo& p, int n) {
        EventoAntigo e;
        e.usuarioZona = QByteArray::number(n).rightJustified(3, '0');
        const QByteArray mensagem = montarBlocoEvento(e);
        QElapsedTimer tempo;
        tempo.start();
        while (tempo.elapsed() < EsperaMs) {
            p.enviar(mensagem);
            const auto resposta = p.waitForReply(1000);
            if (resposta && p.isAckFor(*resposta, mensagem)) return true;
        }
        return false;
    }

    testsupport::ServidorFirebird servidor;
};

}  // namespace

// Events acknowledged before the stop and after the start are each stored
// once; meanwhile nothing is acknowledged and the device keeps its
// connection; the loss and the return are logged once each.
TEST_F(ReconexaoBancoTest, ServerStoppedAndStartedTheReceiverResumesByItself) {
    inicia();
    IdentificacaoPainelAntigo id;  // a ZENTRA20 of firmware 1.0: released, no status request
    id.imei = "356000000000091";
    id.modelo = 0x99;
    id.versao = 0x10;
    SimPainelAntigo& p = conectado<SimPainelAntigo>(id);
    p.identificar();
    ASSERT_EQ(p.waitForReply(EsperaMs).value_or("<nada>"), "+");
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(confirmado(p, n)) << n;

    servidor.para();
    EventoAntigo duranteAQueda;
    duranteAQueda.usuarioZona = "004";
    p.enviar(montarBlocoEvento(duranteAQueda));
    EXPECT_FALSE(p.waitForReply(2000).has_value()) << "acknowledged without a database";
    servidor.inicia();

    for (int n = 4; n <= 6; ++n) EXPECT_TRUE(confirmado(p, n)) << n;
    EXPECT_EQ(p.socket().state(), QAbstractSocket::ConnectedState);

    banco.close();
    banco = servidor.abre(db.path(), "depoisDaVolta");
    const QString doPainel = "CONTA = '1234' and EVENTO = '1130'";
    EXPECT_EQ(conta("select count(*) from EVENTOS where " + doPainel), 6);
    EXPECT_EQ(conta("select count(distinct USUARIO) from EVENTOS where " + doPainel), 6);
    const QByteArray log = logDoDia();
    EXPECT_EQ(log.count(latin1("Sem conexão com o banco de dados")), 1) << log.toStdString();
    EXPECT_EQ(log.count(latin1("Conexão com o banco de dados restabelecida.")), 1);
}
