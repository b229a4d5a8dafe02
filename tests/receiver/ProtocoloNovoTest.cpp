// End to end: new-protocol frames against the receiver program. Events are
// stored once and acknowledged only once stored; bad frames are refused
// without disturbing anyone else; software clients get the panels' frames.
#include "support/ReceptorEmExecucao.h"
#include "sim/Bytes.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelNovo.h"
#include "sim/SimProgramador.h"
#include "sim/SimSoftware.h"

using namespace dados;
using namespace sim;

namespace {

class ProtocoloNovoTest : public ReceptorEmExecucao {
protected:
    // Sends the frame and answers whether the panel got its acknowledgement.
    static bool confirmado(SimPainelNovo& painel, const QByteArray& quadro) {
        painel.enviar(quadro);
        const auto resposta = painel.waitForReply(EsperaMs);
        return resposta && isAckForEvent(*resposta, quadro);
    }
    int eventosDe(const QByteArray& serie, const QString& condicao = "1 = 1") {
        return conta(QString("select count(*) from EVENTOS where ID_PRODUTO = '%1' and %2")
                         .arg(QString::fromLatin1(serie), condicao));
    }
    QString clienteDe(const QByteArray& serie, const QString& coluna) {
        return le(QString("select %1 from CLIENTE where ID_PRODUTO = '%2'").arg(coluna, QString::fromLatin1(serie)));
    }
};

EventoNovo evento(quint32 numero, const QByteArray& codigo = "1130") {
    EventoNovo e;
    e.numero = numero;
    e.codigo = codigo;
    return e;
}

}  // namespace

TEST_F(ProtocoloNovoTest, AnEventIsStoredOnceAndAcknowledgedOnlyWhenItsRowExists) {
    executa("insert into EVENTOS_EXTERNOS (COD_EVENTO, DESCRICAO, ENVIAR) values ('1602', 'TESTE DA CENTRAL', 'F')");
    inicia();
    SimPainelNovo& painel = painelNovoLiberado("0000000501");
    const QByteArray quadro = montarQuadroEvento(0x21, evento(0x0102));

    ASSERT_TRUE(confirmado(painel, quadro));
    EXPECT_EQ(eventosDe("0000000501"), 1) << "the row exists when the acknowledgement arrives";
    EXPECT_EQ(eventosDe("0000000501",
                        "CONTA = '1234' and EVENTO = '1130' and PARTICAO = '01' and USUARIO = '001' "
                        "and DESCRICAO = 'DISPARO DA ZONA' and HAB_ENVIAR = 'T'"),
              1);
    EXPECT_EQ(clienteDe("0000000501", "ULTIMO_EVENTO"), "258");
    EXPECT_EQ(clienteDe("0000000501", "PART_A"), "ARMADA");

    // The repeat is acknowledged and not stored, on this connection and on a new one.
    ASSERT_TRUE(confirmado(painel, quadro));
    SimPainelNovo& deNovo = painelNovoLiberado("0000000501");
    ASSERT_TRUE(confirmado(deNovo, quadro));
    EXPECT_EQ(eventosDe("0000000501"), 1);
    EXPECT_EQ(logDoDia().count(latin1("Repetição de evento, evento foi descartado [258]")), 2);

    // A code of EVENTOS_EXTERNOS gives its text and its forwarding.
    ASSERT_TRUE(confirmado(deNovo, montarQuadroEvento(0x22, evento(0x0103, "1602"))));
    EXPECT_EQ(eventosDe("0000000501", "DESCRICAO = 'TESTE DA CENTRAL' and HAB_ENVIAR = 'F'"), 1);

    // A change of that table reaches the events that follow it.
    executa("update EVENTOS_EXTERNOS set DESCRICAO = 'TESTE ALTERADO', ENVIAR = 'T' where COD_EVENTO = '1602'");
    quint32 numero = 0x0104;
    EXPECT_TRUE(testsupport::waitUntil(
        [&] {
            confirmado(deNovo, montarQuadroEvento(0x23, evento(numero++, "1602")));
            return eventosDe("0000000501", "DESCRICAO = 'TESTE ALTERADO' and HAB_ENVIAR = 'T'") == 1;
        },
        EsperaMs));
}

TEST_F(ProtocoloNovoTest, AnEventWhoseStoreFailsIsNotAcknowledgedAndIsStoredOnTheResend) {
    // The test database refuses the events of the zones listed in FALHA_EVENTO,
    // and the last-event marks of the numbers listed there.
    executa("create table FALHA_EVENTO (VALOR varchar(3))");
    executa("create exception E_FALHA_EVENTO 'falha de teste'");
    executa(
        "create trigger FALHA_EVENTO_BI for EVENTOS before insert position 10 as begin "
        "if (exists(select 1 from FALHA_EVENTO where VALOR = new.USUARIO)) then exception E_FALHA_EVENTO; end");
    executa(
        "create trigger FALHA_ULTIMO_BU for CLIENTE before update position 10 as begin "
        "if (exists(select 1 from FALHA_EVENTO where VALOR = new.ULTIMO_EVENTO)) then exception E_FALHA_EVENTO; "
        "end");
    executa("insert into FALHA_EVENTO values ('999')");
    inicia();
    SimPainelNovo& painel = painelNovoLiberado("0000000502");
    EventoNovo falha = evento(5);
    falha.usuarioZona = "999";
    const QByteArray quadro = montarQuadroEvento(0x31, falha);

    painel.enviar(quadro);
    ASSERT_TRUE(testsupport::waitUntil([&] { return logDoDia().contains("E_FALHA_EVENTO"); }, EsperaMs));
    EXPECT_TRUE(painel.semResposta(300));
    EXPECT_EQ(eventosDe("0000000502"), 0);
    EXPECT_NE(clienteDe("0000000502", "ULTIMO_EVENTO"), "5");

    executa("delete from FALHA_EVENTO");
    ASSERT_TRUE(confirmado(painel, quadro)) << "the resend is stored, not taken for a repeat";
    EXPECT_EQ(eventosDe("0000000502", "USUARIO = '999'"), 1);
    EXPECT_EQ(clienteDe("0000000502", "ULTIMO_EVENTO"), "5");

    // The event and its device's last-event mark are stored together or not at all.
    executa("insert into FALHA_EVENTO values ('77')");
    const QByteArray semMarca = montarQuadroEvento(0x33, evento(77));
    painel.enviar(semMarca);
    ASSERT_TRUE(testsupport::waitUntil([&] { return logDoDia().count("E_FALHA_EVENTO") >= 2; }, EsperaMs));
    EXPECT_TRUE(painel.semResposta(300));
    EXPECT_EQ(eventosDe("0000000502"), 1);
    executa("delete from FALHA_EVENTO");
    ASSERT_TRUE(confirmado(painel, semMarca));
    EXPECT_EQ(eventosDe("0000000502"), 2);
    EXPECT_EQ(clienteDe("0000000502", "ULTIMO_EVENTO"), "77");

    // Two events handled in one batch, the second failing: the batch is undone
    // and each runs again alone. The first is stored then, not taken for a
    // repeat of the mark that its undone run had set.
    executa("insert into FALHA_EVENTO values ('78')");
    const QByteArray bom = montarQuadroEvento(0x34, evento(8));
    painel.enviarJuntos({bom, montarQuadroEvento(0x35, evento(78))});
    const auto resposta = painel.waitForReply(EsperaMs);
    ASSERT_TRUE(resposta && isAckForEvent(*resposta, bom));
    EXPECT_EQ(eventosDe("0000000502"), 3);
    EXPECT_EQ(clienteDe("0000000502", "ULTIMO_EVENTO"), "8");
    EXPECT_EQ(logDoDia().count(latin1("Repetição de evento")), 0);
    executa("delete from FALHA_EVENTO");

    // An event that can never be stored is logged with its bytes and acknowledged.
    EventoNovo invalido = evento(6, "11X0");  // an event code holds no letter past F
    ASSERT_TRUE(confirmado(painel, montarQuadroEvento(0x32, invalido)));
    EXPECT_EQ(eventosDe("0000000502"), 3);
    EXPECT_TRUE(logDoDia().contains("[31] [31] [58] [30]"));
}

TEST_F(ProtocoloNovoTest, ShortAndGarbageFramesAreRefusedAndNeighboursGoOn) {
    inicia();
    SimPainelNovo& painel = painelNovoLiberado("0000000601");
    SimPainelNovo& vizinho = painelNovoLiberado("0000000602");
    QByteArray xorErrado = montarQuadroEvento(0x41, evento(1));
    xorErrado[xorErrado.size() - 1] = char(xorErrado.back() ^ 0x55);
    painel.enviarJuntos({
        empacotar(0x42, '$', "1234113001"),  // event frame too short
        xorErrado,
        empacotar(0x44, 0x93, QByteArray(10, '\x01')),  // status block too short for the panel
        "\x01\x02 lixo \xFF",
    });
    const QByteArray identificacaoCurta = empacotar(0x45, '!', QByteArray(20, '7'));
    SimPainelNovo& semIdentidade = conectado<SimPainelNovo>();
    semIdentidade.enviar(identificacaoCurta);

    EXPECT_TRUE(confirmado(vizinho, montarQuadroEvento(0x46, evento(1))));
    EXPECT_TRUE(painel.semResposta(300));
    EXPECT_TRUE(semIdentidade.semResposta(10));
    EXPECT_EQ(conta("select count(*) from CLIENTE where ID_PRODUTO starting with '7777'"), 0);

    const QByteArray keepAlive = painel.enviarKeepAlive();
    const auto resposta = painel.waitForReply(EsperaMs);
    EXPECT_TRUE(resposta && isRespostaKeepAlive(*resposta, keepAlive));
    EXPECT_TRUE(confirmado(painel, montarQuadroEvento(0x47, evento(3))));
    EXPECT_EQ(eventosDe("0000000601"), 1);
    EXPECT_EQ(eventosDe("0000000602"), 1);
}

TEST_F(ProtocoloNovoTest, SoftwareClientsGetThePanelsFramesAsGiven) {
    inicia();
    SimSoftware& console = conectado<SimSoftware>();
    console.anunciar();
    SimProgramador& programador = simulado<SimProgramador>();
    conecta(programador, portaDispositivos + 1);
    programador.saudar();
    ASSERT_EQ(programador.waitForReply(EsperaMs).value_or("<nada>"), "KRV\xC7");

    SimPainelNovo& painel = painelNovoLiberado("0000000701");
    EXPECT_EQ(console.waitForReply(EsperaMs).value_or("<nada>"), "{") << "identification";

    StatusPainel status;
    status.estados = {0x01, 0x82};
    painel.setBlocoStatus(montarBlocoStatusPainel(status));
    painel.enviarStatus();
    EXPECT_EQ(console.waitForReply(EsperaMs).value_or("<nada>"), "{") << "status";
    EXPECT_EQ(clienteDe("0000000701", "PART_B"), "ARMADA");
    EXPECT_EQ(clienteDe("0000000701", "SIRENE_B"), "ACIONADA");

    const QByteArray respostaDoPainel = painel.enviarQuadro('C', "\x01\x02\x03");
    EXPECT_EQ(console.waitForReply(EsperaMs).value_or("<nada>").toHex(), respostaDoPainel.toHex());

    // The keep-alive reply carries the Ethernet limit of the defaults (5) minus 2.
    const QByteArray keepAlive = painel.enviarKeepAlive();
    EXPECT_EQ(painel.waitForReply(EsperaMs).value_or("<nada>").toHex(),
              empacotar(byteEm(keepAlive, 2), '@', umByte(3)).toHex());
    EXPECT_TRUE(confirmado(painel, montarQuadroEvento(0x51, evento(1))));
    EXPECT_TRUE(console.semResposta(300)) << "keep-alives and events are not passed on";
    EXPECT_TRUE(programador.semResposta(10)) << "programmer-port clients get none of these";
}
