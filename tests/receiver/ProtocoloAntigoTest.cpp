// End to end: old-protocol messages of identified panels and modules against
// the receiver program. Event blocks are stored once and acknowledged only
// once stored; the other messages change the device's row, get their replies
// and reach the software clients.
#include "support/ReceptorEmExecucao.h"
#include "sim/Bytes.h"
#include "sim/MensagensAntigas.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimSoftware.h"

using namespace dados;
using namespace sim;
using testsupport::waitUntil;
using Colunas = QList<std::pair<QString, QString>>;

namespace {

// A ZENTRA20 panel of firmware 1.0 on GPRS: released, it gets no status request.
IdentificacaoPainelAntigo painel(const QByteArray& imei, quint8 modelo = 0x99, quint8 versao = 0x10) {
    // Fields not set here keep the struct's defaults. Two calls with the same IMEI describe the
    // same device, which the tests use to bring a panel back on another connection.
    IdentificacaoPainelAntigo id;
    id.imei = imei;
    id.modelo = modelo;
    id.versao = versao;
    return id;
}

// The zone ends in the USUARIO column and the marker closes the event's mark in ULTIMO_EVENTO:
// evento("001") with its defaults leaves account 1234, code 1130, partition 01, zone 001 and
// marker 1, that is "12341130010011".
EventoAntigo evento(const QByteArray& usuarioZona, quint8 flags = 0x01, quint8 marcador = '1') {
    EventoAntigo e;
    e.usuarioZona = usuarioZona;
    e.flags = flags;
    e.marcador = marcador;
    return e;
}

// The helpers read replies strictly in order, one waitForReply for each reply due. A reply left
// unread would be taken for the answer to the next message, so a helper that causes one has to
// consume it before it returns.
class ProtocoloAntigoTest : public ReceptorEmExecucao {
protected:
    // A device connected, identified and released.
    SimPainelAntigo& liberado(SimPainelAntigo& d) {
        d.identificar();
        // EXPECT and not ASSERT, since googletest's ASSERT macros need a function returning void.
        // A reply that does not come in time becomes "<nada>" and fails the comparison with a
        // readable text.
        EXPECT_EQ(d.waitForReply(EsperaMs).value_or("<nada>"), "+") << d.chave().toStdString();
        const IdentificacaoPainelAntigo& id = d.identificacao();
        // The status request follows the "+" and has to be read here, or the next confirmado would
        // compare it with an acknowledgement. A panel 0xA0 of version 0x15 gets one; the default
        // 0x99 of version 0x10 and the modules do not.
        if (!d.isModulo() && !(id.modelo == 0x99 && id.versao == 0x10)) {
            EXPECT_EQ(d.waitForReply(EsperaMs).value_or("<nada>").toHex(), montarPedidoStatusPainel().toHex());
        }
        return d;
    }
    // Each call makes another connection, also for an IMEI already in use; the earlier reference
    // can still serve to query the device's rows, as its key is the same.
    SimPainelAntigo& painelLiberado(const IdentificacaoPainelAntigo& id) {
        return liberado(conectado<SimPainelAntigo>(id));
    }
    SimPainelAntigo& moduloLiberado(TipoModuloAntigo tipo, const QByteArray& id6) {
        return liberado(conectado<SimPainelAntigo>(tipo, id6));
    }
    // Sends the message and answers whether its acknowledgement came.
    static bool confirmado(SimPainelAntigo& d, const QByteArray& mensagem) {
        // Takes the next reply whatever it is, so nothing may be pending on the connection. The
        // message goes along to isAckFor because the acknowledgement can depend on its bytes. No
        // reply in time counts as false.
        d.enviar(mensagem);
        const auto resposta = d.waitForReply(EsperaMs);
        return resposta && d.isAckFor(*resposta, mensagem);
    }
    // Counts by the device's key, so rows stored over several of its connections add up. The
    // condition is pasted after "and": one with an "or" at its top level needs its own
    // parentheses, or it would count other devices' rows.
    int eventosDe(const SimPainelAntigo& d, const QString& condicao = "1 = 1") {
        return conta(QString("select count(*) from EVENTOS where ID_PRODUTO = '%1' and %2")
                         .arg(QString::fromLatin1(d.chave()), condicao));
    }
    QString clienteDe(const SimPainelAntigo& d, const QString& coluna) {
        return le(
            QString("select %1 from CLIENTE where ID_PRODUTO = '%2'").arg(coluna, QString::fromLatin1(d.chave())));
    }
    // Checks every listed column even after a mismatch, so one run shows all that differ.
    void confereLinha(const SimPainelAntigo& d, const Colunas& colunas, const char* caso) {
        for (const auto& [coluna, valor] : colunas)
            EXPECT_EQ(clienteDe(d, coluna), valor) << caso << ": " << coluna.toStdString();
    }
    // The test database refuses the events of the zones listed in FALHA_EVENTO.
    void falhaNasZonasListadas() {
        // The trigger looks the zone up at each insert, so a test turns the failure on and off by
        // adding or deleting rows here while the receiver runs.
        executa("create table FALHA_EVENTO (VALOR varchar(3))");
        executa("create exception E_FALHA_EVENTO 'falha de teste'");
        // Created last, because its body names both the table and the exception.
        executa(
            "create trigger FALHA_EVENTO_BI for EVENTOS before insert position 10 as begin "
            "if (exists(select 1 from FALHA_EVENTO where VALOR = new.USUARIO)) then exception E_FALHA_EVENTO; end");
    }
};

}  // namespace

TEST_F(ProtocoloAntigoTest, EventBlocksOfEachKindAreStoredAndAcknowledged) {
    inicia();
    SimPainelAntigo& p = painelLiberado(painel("356000000000001"));
    // The last two characters are 0x3A and 0x3F, whose low halves are A and F: the account is
    // stored as "12AF", and the same corrected text opens ULTIMO_EVENTO.
    EventoAntigo hexadecimal = evento("011");
    hexadecimal.conta = "12:?";  // the digits A to F as the panels send them
    struct Caso {
        const char* nome;
        QByteArray mensagem;
        int pedaco;    // bytes per write; 0: one write
        int blocos;    // stored
        QString zona;  // of the last block
    } casos[] = {
        {"one $ block", montarBlocoEvento(evento("001")), 0, 1, "001"},
        {"$ block over writes", montarBlocoEvento(evento("002")), 3, 1, "002"},
        {"% with two blocks and a tail", montarMensagemEventos('%', {evento("003"), evento("004")}) + "12341130", 0, 2,
         "004"},
        {"0xAC with two blocks", montarMensagemEventos(0xAC, {evento("005"), evento("006")}), 0, 2, "006"},
        {"account digits corrected", montarBlocoEvento(hexadecimal), 0, 1, "011"},
    };
    // The cases share one panel, so the rows add up: 1, 2, 4, 6 and 7. Each block has a zone of
    // its own, or it could be dropped as a repeat of the one before.
    int total = 0;
    for (const Caso& caso : casos) {
        // Set for each case, as the setting stays on the panel: the 0 after the case of 3 bytes
        // brings back the single write.
        p.setTamanhoPedaco(caso.pedaco);
        p.setPausaEntrePedacosMs(caso.pedaco ? 40 : 0);
        EXPECT_TRUE(confirmado(p, caso.mensagem)) << caso.nome;
        EXPECT_TRUE(p.semResposta(50)) << caso.nome << ": one acknowledgement a message";
        total += caso.blocos;
        // Read with no wait: the acknowledgement has already come, so the rows must be there.
        EXPECT_EQ(eventosDe(p), total) << caso.nome;
        // Skips account (4), code (4) and partition (2), leaving zone and marker: after the
        // message with zones 003 and 004 this is "0041", the mark of its last block.
        EXPECT_EQ(clienteDe(p, "ULTIMO_EVENTO").mid(10), caso.zona + "1") << caso.nome;
    }
    EXPECT_EQ(eventosDe(p,
                        "CONTA = '1234' and EVENTO = '1130' and PARTICAO = '01' and USUARIO = '001' and "
                        "DESCRICAO = 'DISPARO DA ZONA' and HAB_ENVIAR = 'T'"),
              1);
    EXPECT_EQ(eventosDe(p, "CONTA = '12AF' and USUARIO = '011'"), 1);
    EXPECT_EQ(clienteDe(p, "ULTIMO_EVENTO"), "12AF1130010111");

    // A SELVURA module is acknowledged with the block's third byte.
    SimPainelAntigo& selvura = moduloLiberado(TipoModuloAntigo::Selvura, "654321");
    EXPECT_TRUE(confirmado(selvura, montarBlocoEventoSelvura(evento("007"))));
    EXPECT_EQ(eventosDe(selvura, "CONTA = '1234' and EVENTO = '1130' and USUARIO = '007'"), 1);
}

TEST_F(ProtocoloAntigoTest, ARepeatIsAcknowledgedNotStoredAndNeverSwallowsTheBlocksBehindIt) {
    inicia();
    SimPainelAntigo& p = painelLiberado(painel("356000000000002"));
    const QByteArray primeiro = montarBlocoEvento(evento("001"));
    ASSERT_TRUE(confirmado(p, primeiro));

    ASSERT_TRUE(confirmado(p, primeiro));
    SimPainelAntigo& deNovo = painelLiberado(painel("356000000000002"));
    ASSERT_TRUE(confirmado(deNovo, primeiro)) << "the last event is kept across connections";
    EXPECT_EQ(eventosDe(p), 1);
    // One line for the resend on the first connection and one for the resend on the second; the
    // first sending logs none.
    EXPECT_EQ(logDoDia().count(latin1("Repetição de evento de ") + p.chave()), 2);

    // A repeated first block, then a new one: the new one is stored.
    EXPECT_TRUE(confirmado(deNovo, montarMensagemEventos('%', {evento("001"), evento("002")})));
    EXPECT_EQ(eventosDe(p, "USUARIO = '002'"), 1);
    // One row each for zones 001 and 002: the repeated block at the head of the message added
    // nothing.
    EXPECT_EQ(eventosDe(p), 2);

    // The markers "0", 0x01 and 0x00 switch the repeat check off; flags 0x00
    // leave a "U" in the mark.
    struct Caso {
        quint8 marcador, flags;
        const char* ultimo;
    } casos[] = {{'0', 0x01, "12341130010030"}, {0x01, 0x01, "1234113001003\x01"}, {0x00, 0x00, "1234113001003U"}};
    // Two rows are there already. Each case adds two, one per new connection, giving 4, 6 and 8;
    // the third sending, on a connection that has just stored the same block, adds none.
    int total = 2;
    for (const Caso& caso : casos) {
        SimPainelAntigo& conexao = painelLiberado(painel("356000000000002"));
        const QByteArray bloco = montarBlocoEvento(evento("003", caso.flags, caso.marcador));
        ASSERT_TRUE(confirmado(conexao, bloco));
        // The mark is compared as bytes with its length given, as its last character may be the
        // unprintable 0x01.
        EXPECT_EQ(clienteDe(p, "ULTIMO_EVENTO").toLatin1(), QByteArray(caso.ultimo, 14));
        SimPainelAntigo& outra = painelLiberado(painel("356000000000002"));
        ASSERT_TRUE(confirmado(outra, bloco));
        total += 2;  // stored again on another connection
        EXPECT_EQ(eventosDe(p), total) << int(caso.marcador);
        ASSERT_TRUE(confirmado(outra, bloco));
        EXPECT_EQ(eventosDe(p), total) << "the same connection drops it at once";
    }
}

TEST_F(ProtocoloAntigoTest, BlocksThatCanNeverBeStoredAreLoggedAndAcknowledged) {
    inicia();
    SimPainelAntigo& p = painelLiberado(painel("356000000000003"));
    EventoAntigo letraNoCodigo = evento("001");
    letraNoCodigo.codigo = "11A0";  // 'A' is no digit of an event code
    EventoAntigo letraNaConta = evento("002");
    letraNaConta.conta = "12#4";

    EXPECT_TRUE(confirmado(p, montarBlocoEvento(letraNoCodigo)));
    // The log shows the refused field byte by byte in hexadecimal: "11A0" is 31 31 41 30, and the
    // account "12#4" below is 32 in its second place and 23 in its third.
    EXPECT_TRUE(logDoDia().contains("[31] [31] [41] [30]"));
    EXPECT_TRUE(confirmado(p, montarMensagemEventos('%', {evento("003"), letraNaConta, evento("004")})));
    EXPECT_TRUE(logDoDia().contains("[31] [32] [23] [34]"));
    // A block that cannot be read drops out alone and its neighbours 003 and 004 are stored,
    // unlike a failure of the database, which takes the whole message back.
    EXPECT_EQ(eventosDe(p), 2);
    EXPECT_EQ(eventosDe(p, "USUARIO in ('003', '004')"), 2);
}

TEST_F(ProtocoloAntigoTest, AMessageWhoseStoreFailsIsNotAcknowledgedAndIsStoredWholeOnTheResend) {
    falhaNasZonasListadas();
    executa("insert into FALHA_EVENTO values ('999')");
    inicia();
    SimPainelAntigo& p = painelLiberado(painel("356000000000004"));
    // Zone 001 passes the trigger and 999 is refused after it, so the failure comes with one
    // insert of the message already done.
    const QByteArray mensagem = montarMensagemEventos('%', {evento("001"), evento("999")});

    p.enviar(mensagem);
    // The log is awaited first, so that the silence checked next follows the failure; otherwise it
    // could just mean that the message had not been handled yet.
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains("E_FALHA_EVENTO"); }, EsperaMs));
    EXPECT_TRUE(p.semResposta(300));
    EXPECT_EQ(eventosDe(p), 0) << "the block before the failed one goes back with it";
    EXPECT_EQ(clienteDe(p, "ULTIMO_EVENTO"), "");

    executa("delete from FALHA_EVENTO");
    // Had the failed try left zone 001 remembered as the last event, that block would be dropped
    // here and the count below would be 1 instead of 2.
    ASSERT_TRUE(confirmado(p, mensagem)) << "the resend is stored, not taken for a repeat";
    EXPECT_EQ(eventosDe(p), 2);
}

TEST_F(ProtocoloAntigoTest, TheFlagsByteIsReadAsSentWhateverItsValue) {
    inicia();
    const QString armada = "ARMADA", desarmada = "DESARMADA", acionada = "ACIONADA", desacionada = "DESACIONADA";
    const QString sim = "SIM", nao = QString::fromUtf8("NÃO");
    // Each case lists the columns to check for its model. The two 0xA0 rows fit bits 0 to 3 for
    // partitions A to D, bit 4 for the problem and bit 5 for the siren: 0x3B has bits 0, 1, 3, 4
    // and 5 set, so C alone is disarmed.
    struct Caso {
        const char* nome;
        quint8 modelo;
        quint8 flags;
        Colunas colunas;
    } casos[] = {
        {"ZENTRA32ZOLT 0x21",
         0xA0,
         0x21,
         {{"PART_A", armada},
          {"PART_B", desarmada},
          {"PART_C", desarmada},
          {"PART_D", desarmada},
          {"PROBLEMA", nao},
          {"SIRENE_A", acionada}}},
        {"ZENTRA32ZOLT 0x3B",
         0xA0,
         0x3B,
         {{"PART_A", armada},
          {"PART_B", armada},
          {"PART_C", desarmada},
          {"PART_D", armada},
          {"PROBLEMA", sim},
          {"SIRENE_A", acionada}}},
        {"VORSANO400 0x3E", 0x23, 0x3E, {{"PART_A", desarmada}, {"PROBLEMA", sim}, {"SIRENE_A", acionada}}},
        {"ZENTRA20/ORVEL 0x3D",
         0xA1,
         0x3D,
         {{"PART_A", armada},
          {"PART_B", desarmada},
          {"PROBLEMA", sim},
          {"SIRENE_A", acionada},
          {"SIRENE_B", acionada},
          {"PARTICIONADO", sim}}},
    };
    // Raised before each use, so every case has a device of its own and no state left by the case
    // before can satisfy its checks.
    quint64 imei = 356000000000010;
    for (const Caso& caso : casos) {
        SimPainelAntigo& p = painelLiberado(painel(QByteArray::number(++imei), caso.modelo, 0x15));
        EXPECT_TRUE(confirmado(p, montarBlocoEvento(evento("001", caso.flags)))) << caso.nome;
        confereLinha(p, caso.colunas, caso.nome);
    }
}

TEST_F(ProtocoloAntigoTest, OtherMessagesChangeTheRowGetTheirRepliesAndReachTheConsole) {
    inicia();
    SimSoftware& console = conectado<SimSoftware>();
    // Announced before any device reports, and its messages are read in order of arrival: the
    // panel's report, the module's "C", then the module's state.
    console.anunciar();
    SimPainelAntigo& p = painelLiberado(painel("356000000000005"));
    SimPainelAntigo& modulo = moduloLiberado(TipoModuloAntigo::Outro, "123456");

    // Keep-alive: the GPRS timeout of the defaults (10) less 2.
    p.enviarKeepAlive();
    EXPECT_EQ(p.waitForReply(EsperaMs).value_or("<nada>").toHex(), montarRespostaKeepAliveAntigo(8).toHex());
    modulo.enviarKeepAlive();
    EXPECT_EQ(modulo.waitForReply(EsperaMs).value_or("<nada>"), "@");

    p.pedirHora();
    // A missing reply is read as an empty one, which must give no time, so the check below stops
    // the test before the value is dereferenced.
    const auto hora = lerRespostaHora(p.waitForReply(EsperaMs).value_or(""));
    ASSERT_TRUE(hora);
    EXPECT_LE(std::abs(hora->secsTo(QDateTime::currentDateTime())), 5);

    p.enviar(montarRelatorioConta("9:8;"));
    EXPECT_EQ(p.waitForReply(EsperaMs).value_or("<nada>").toHex(), montarRespostaKeepAliveAntigo(8).toHex());
    // The digits are corrected as in event accounts: 0x3A becomes A and 0x3B becomes B.
    EXPECT_EQ(clienteDe(p, "CONTA_A"), "9A8B");

    EstadoPainel93 estado;
    // 0x11 sets bits 0 and 4, seen below as partition A armed and a problem present.
    estado.flagsParticoes = 0x11;
    estado.sinal = 25;
    const QByteArray relato = montarEstadoPainel93(estado);
    SimPainelAntigo& zentra32 = painelLiberado(painel("356000000000006", 0xA0, 0x15));
    zentra32.enviar(relato);
    // The panel gets no reply to this report, so the console's copy is the sign that it was
    // handled and the row can be read. The copy carries the panel's key in front, while a module's
    // state below arrives unchanged.
    EXPECT_EQ(console.waitForReply(EsperaMs).value_or("<nada>").toHex(), ("KRV" + zentra32.chave() + relato).toHex());
    EXPECT_EQ(clienteDe(zentra32, "PART_A"), "ARMADA");
    EXPECT_EQ(clienteDe(zentra32, "PROBLEMA"), "SIM");
    EXPECT_EQ(clienteDe(zentra32, "NIVEL_SINAL"), "25");
    zentra32.identificar();  // again, on the identified connection: its states are forgotten
    EXPECT_EQ(zentra32.waitForReply(EsperaMs).value_or("<nada>"), "+");
    EXPECT_EQ(clienteDe(zentra32, "PART_A"), "?");

    // Module notices and reports.
    modulo.enviarAviso(AvisoModulo::TipoT520Orvel);
    EXPECT_EQ(modulo.waitForReply(EsperaMs).value_or("<nada>"), respostaAnuncioTipo(true));
    EXPECT_EQ(clienteDe(modulo, "TIPO"), "T520ORVEL");
    modulo.enviarAviso(AvisoModulo::Pgm1Ligada);
    EXPECT_EQ(console.waitForReply(EsperaMs).value_or("<nada>"), "C");
    EXPECT_EQ(clienteDe(modulo, "PGM1"), "ACIONADA");
    modulo.enviar(montarEstadoModulo({}));
    EXPECT_EQ(console.waitForReply(EsperaMs).value_or("<nada>").toHex(), montarEstadoModulo({}).toHex());
    EXPECT_EQ(clienteDe(modulo, "ENT1"), "FECHADA");
    // The state report overrides the notice before it, which had left this output as ACIONADA.
    EXPECT_EQ(clienteDe(modulo, "PGM1"), "DESACIONADA");
    EXPECT_EQ(clienteDe(modulo, "NIVEL_SINAL"), "1F");
    modulo.enviar(montarRelatorioIMEI("356789012123456"));
    EXPECT_EQ(modulo.waitForReply(EsperaMs).value_or("<nada>"), "A");
    // The row must hold this IMEI before the module leaves, as the disconnection event is looked
    // up by it further down.
    EXPECT_EQ(clienteDe(modulo, "IMEI"), "356789012123456");

    // "K": the device leaves; the receiver takes it off line and closes the connection.
    modulo.enviarAviso(AvisoModulo::Desconexao);
    EXPECT_TRUE(modulo.waitForDisconnected(EsperaMs));
    EXPECT_EQ(clienteDe(modulo, "STATUS"), "OFF-LINE");
    EXPECT_EQ(conta("select count(*) from EVENTOS where CONTROLE = 'I' and "
                    "DESCRICAO = 'CLIENTE DESCONECTADO PELO VELTRA COM' and IMEI = '356789012123456'"),
              1);
    // The module's departure leaves the other device's row as it was.
    EXPECT_EQ(clienteDe(p, "STATUS"), "ON-LINE");
}
