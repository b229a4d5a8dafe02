// End to end: what the receiver saves of a device it holds leaves the columns
// the operator owns as the console last wrote them.
#include "support/ReceptorEmExecucao.h"
#include "sim/MensagensAntigas.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"

using namespace dados;
using namespace sim;

namespace {

class ColunasDoOperadorTest : public ReceptorEmExecucao {
protected:
    QString cliente(const SimPainelAntigo& d, const QString& coluna) {
        return le(
            QString("select %1 from CLIENTE where ID_PRODUTO = '%2'").arg(coluna, QString::fromLatin1(d.chave())));
    }
};

}  // namespace

// The console renames a connected panel and changes its telephone; the
// panel's next account report is saved with its account and status, and the
// name and telephone stay the console's.
TEST_F(ColunasDoOperadorTest, DeviceSaveKeepsTheNameAndTelephoneTheConsoleJustWrote) {
    inicia();
    SimPainelAntigo& p = painelAntigoLiberado("356000000000077");

    executa(QString("update CLIENTE set NOME = 'Pelo console', TELEFONE = '5555' where ID_PRODUTO = '%1'")
                .arg(QString::fromLatin1(p.chave())));
    p.enviar(montarRelatorioConta("9:8;"));
    EXPECT_EQ(p.waitForReply(EsperaMs).value_or("<nada>").toHex(), montarRespostaKeepAliveAntigo(8).toHex());

    EXPECT_EQ(cliente(p, "CONTA_A"), "9A8B");
    EXPECT_EQ(cliente(p, "STATUS"), "ON-LINE");
    EXPECT_EQ(cliente(p, "NOME"), "Pelo console");
    EXPECT_EQ(cliente(p, "TELEFONE"), "5555");
}
