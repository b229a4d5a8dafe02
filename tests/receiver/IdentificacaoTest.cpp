// End to end: the receiver program identifies each kind of connection, gives
// it its reply and finds or creates its CLIENTE row.
#include <QHostAddress>

#include "support/ReceptorEmExecucao.h"
#include "sim/MensagensAntigas.h"
#include "sim/MensagensSoftware.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "sim/SimProgramador.h"
#include "sim/SimSoftware.h"

using namespace dados;
using namespace sim;
using Colunas = QList<std::pair<QString, QString>>;

namespace {

// Each test drives simulated peers over real connections to a running receiver, checks the bytes
// that come back, then reads CLIENTE and EVENTOS directly. A row is mostly read right after its
// reply with no further wait, so the tests also hold the receiver to having stored the row by the
// time the peer hears from it.
class IdentificacaoTest : public ReceptorEmExecucao {
protected:
    // The row's columns as the test expects them.
    void confereLinha(const QString& chave, const Colunas& colunas, const char* caso) {
        // One query per column, with EXPECT, so a wrong column does not hide the others. A "?" in
        // the expected list is the literal text the column must hold, not a wildcard.
        for (const auto& [coluna, valor] : colunas)
            EXPECT_EQ(le(QString("select %1 from CLIENTE where ID_PRODUTO = '%2'").arg(coluna, chave)), valor)
                << caso << ": " << coluna.toStdString();
    }
    // Counts by IMEI instead of by key: a device stored a second time under another ID_PRODUTO
    // gives 2 here, which a look-up by key would miss.
    int linhasDoImei(const QByteArray& imei) {
        return conta(QString("select count(*) from CLIENTE where IMEI = '%1'").arg(QString::fromLatin1(imei)));
    }
    // A simulated peer that cuts replies the way its kind of client does.
    enum class Par { Dispositivo, Software, Programador };
    // The default branch serves Dispositivo and also gives every path a return value. Callers get
    // the common base, which is enough to send raw bytes and wait for a reply.
    SimConexao& par(Par tipo) {
        switch (tipo) {
            case Par::Software: return conectado<SimSoftware>();
            case Par::Programador: return conectado<SimProgramador>();
            default: return conectado<SimPainelAntigo>();
        }
    }
};

IdentificacaoPainelAntigo painelAntigo(const QByteArray& imei, quint8 modelo, quint8 versao, quint8 flags) {
    IdentificacaoPainelAntigo id;
    id.imei = imei;
    id.modelo = modelo;
    id.versao = versao;
    id.flags = flags;
    return id;
}

// The IMEI is derived from the serial so that each device has its own: serial 0000000042 gives
// "35000000" + "0000042" = 350000000000042. Serials used together must therefore differ in their
// last seven digits.
IdentificacaoNovoProtocolo painelNovo(const QByteArray& serie, quint8 modelo = 0xA5, bool modulo = false) {
    IdentificacaoNovoProtocolo id;
    id.serie = serie;
    id.imei = "35000000" + serie.right(7);
    id.modelo = modelo;
    id.modulo = modulo;
    return id;
}

}  // namespace

TEST_F(IdentificacaoTest, EachOldProtocolKindGetsItsReplyAndItsRow) {
    inicia();
    // The version byte is shown as two numbers, one per half: 0x1A is expected as "1.10", 0x15 as
    // "1.5" and 0x21 as "2.1". The 0x1A is there because its low half passes 9 and must come out
    // in decimal.
    const IdentificacaoPainelAntigo zentra = painelAntigo("356789012345678", 0xA1, 0x1A, 0x05);
    const IdentificacaoPainelAntigo vorsano = painelAntigo("356789012345679", 0x23, 0x15, 0x00);
    const IdentificacaoPainelAntigo outroModelo = painelAntigo("356789012345670", 0x99, 0x21, 0x03);
    const QString liberado = "LIBERADO", online = "ON-LINE";
    // Every non-empty key must be new to the table, because the loop expects one more row for
    // each. The replica replies are written as two literals, "\x80" "3\x80", since a hex escape
    // swallows all hex digits that follow it and "\x803" would be read as a single escape.
    struct Caso {
        const char* nome;
        Par par;
        QByteArray mensagem;
        QByteArray resposta;  // empty: none
        QString chave;        // empty: no row
        Colunas colunas;
    } casos[] = {
        {"panel",
         Par::Dispositivo,
         montarIdentificacaoPainel(zentra),
         "+",
         chavePainelAntigo(zentra),
         {{"TIPO", "ZENTRA20/ORVEL"},
          {"VERSAO", "1.10"},
          {"CONTA_A", "1234"},
          {"CONTA_B", "5678"},
          {"OPERADORA", "CLARO"},
          {"IP", "2"},
          {"SIMCARD", "1"},
          {"VIA", "GPRS"},
          {"STATUS", online},
          {"SITUACAO", liberado},
          {"PART_A", "?"},
          {"TIMEOUT_KEEP_ALIVE_GPRS", "10"}}},
        {"panel without flags",
         Par::Dispositivo,
         montarIdentificacaoPainel(vorsano),
         "+",
         chavePainelAntigo(vorsano),
         {{"TIPO", "VORSANO400"}, {"VERSAO", "1.5"}, {"CONTA_B", "?"}, {"OPERADORA", "?"}, {"VIA", "?"}}},
        {"panel of another model",
         Par::Dispositivo,
         montarIdentificacaoPainel(outroModelo),
         "+",
         chavePainelAntigo(outroModelo),
         {{"TIPO", "ZENTRA20"}, {"VERSAO", "2.1"}, {"SIMCARD", "2"}}},
        {"DORVEX",
         Par::Dispositivo,
         montarIdentificacaoModulo(TipoModuloAntigo::Dorvex, "123456"),
         "+",
         "123456",
         {{"TIPO", "DORVEX"}, {"SITUACAO", liberado}}},
        {"OUTRO",
         Par::Dispositivo,
         montarIdentificacaoModulo(TipoModuloAntigo::Outro, "654321"),
         "+",
         "654321",
         {{"TIPO", "OUTRO"}}},
        {"SELVURA",
         Par::Dispositivo,
         montarIdentificacaoModulo(TipoModuloAntigo::Selvura, "111111"),
         "+",
         "111111",
         {{"TIPO", "SELVURA"}}},
        {"short panel identification", Par::Dispositivo, montarIdentificacaoPainel(zentra).left(20), {}, {}, {}},
        {"console", Par::Software, montarAnuncioConsole(), {}, {}, {}},
        {"panel programmer", Par::Programador, montarSaudacaoProgramador(TipoProgramador::Painel), "KRV\xC7", {}, {}},
        {"module programmer", Par::Programador, montarSaudacaoProgramador(TipoProgramador::Modulo), "KRV\xC7", {}, {}},
        {"P without the words", Par::Programador, "P12345 ola", {}, {}, {}},
        {"replica with its quota",
         Par::Software,
         montarAnuncioReplica('3'),
         "\x80"
         "3\x80",
         {},
         {}},
        {"replica asking for a quota",
         Par::Software,
         montarAnuncioReplica('0'),
         "\x80"
         "1\x80",
         {},
         {}},
        {"replica without a quota digit", Par::Software, montarAnuncioReplica('x'), {}, {}, {}},
    };
    // Running total of the rows that should exist, taken before the first peer connects. It rises
    // only for cases with a key, so it ends six above its start after the fourteen cases.
    int linhas = conta("select count(*) from CLIENTE");
    for (const Caso& c : casos) {
        SimConexao& simulado = par(c.par);
        simulado.enviar(c.mensagem);
        // Silence can only be shown by waiting it out, so each of these cases costs its full 400
        // ms.
        if (c.resposta.isEmpty()) {
            EXPECT_TRUE(simulado.semResposta(400)) << c.nome;
        } else {
            // Compared in hex so that bytes such as 0x80 are readable in a failure. A missing
            // reply becomes "<nada>", which fails the comparison instead of dereferencing an empty
            // optional.
            const auto resposta = simulado.waitForReply(EsperaMs);
            EXPECT_EQ(resposta.value_or("<nada>").toHex(), c.resposta.toHex()) << c.nome;
        }
        if (!c.chave.isEmpty()) {
            ++linhas;
            confereLinha(c.chave, c.colunas, c.nome);
        }
        // Checked for the cases without a key too: a console, programmer, replica or cut-off
        // message that left a row behind would be caught at its own case.
        EXPECT_EQ(conta("select count(*) from CLIENTE"), linhas) << c.nome;
    }
}

TEST_F(IdentificacaoTest, PendingAndBlockedDevicesAsTheReleasePolicySays) {
    // Both settings are changed before the receiver starts, so it never runs with the others. With
    // automatic release off, an unknown device is expected as PENDENTE, where the previous test
    // expects LIBERADO.
    executa("update CONFIGURACAO set LIBERAR_DISP_AUTOMATICAMENTE = 'F'");
    executa("update EVENTOS_INTERNOS set PERMISSAO_IMEI_PENDENTE = 'F'");
    const IdentificacaoPainelAntigo bloqueado = painelAntigo("356789012340001", 0xA1, 0x15, 0x05);
    // The stored version 0.0 differs on purpose from the 0x15 the panel will send: if the receiver
    // updated a blocked row, VERSAO would turn into 1.5.
    executa(QString("insert into CLIENTE (ID_PRODUTO, IMEI, MAC, TIPO, VERSAO, SITUACAO) values ('%1', "
                    "'356789012340001', '0A1B2C3D4E5F', 'ZENTRA20/ORVEL', '0.0', 'BLOQUEADO')")
                .arg(QString::fromLatin1(chavePainelAntigo(bloqueado))));
    // Neither this row nor the next has an IMEI, so the receiver can match them only by serial
    // number, and a later value in IMEI must come from the identification.
    executa(
        "insert into CLIENTE (ID_PRODUTO, NUMERO_DE_SERIE, TIPO, SITUACAO, NOME) values "
        "('0000000042', '0000000042', 'ZENTRA20MORV', 'LIBERADO', 'Cliente 42')");
    executa(
        "insert into CLIENTE (ID_PRODUTO, NUMERO_DE_SERIE, TIPO, SITUACAO, NOME) values "
        "('0000000043', '0000000043', 'ZENTRA20MORV', 'BLOQUEADO', 'Cliente 43')");
    inicia();
    const QString eventosPendentes =
        "select count(*) from EVENTOS where DESCRICAO = 'IMEI PENDENTE' and "
        "HAB_ENVIAR = 'F'";

    // A new panel is inserted pending, off line, with one pending event, and gets no reply; again next time.
    const IdentificacaoPainelAntigo novo = painelAntigo("356789012340002", 0xA1, 0x15, 0x05);
    // On the second turn the count is already 1 and the wait ends at once; the 400 ms of silence
    // is then what gives the receiver time to handle the repeated identification before the row is
    // read.
    for (int vez = 1; vez <= 2; ++vez) {
        SimPainelAntigo& painel = conectado<SimPainelAntigo>(novo);
        painel.identificar();
        ASSERT_TRUE(testsupport::waitUntil([&] { return conta(eventosPendentes) == 1; }, EsperaMs)) << vez;
        EXPECT_TRUE(painel.semResposta(400)) << vez;
        confereLinha(chavePainelAntigo(novo), {{"SITUACAO", "PENDENTE"}, {"STATUS", "OFF-LINE"}}, "pending");
    }
    SimPainelNovo& pendente = conectado<SimPainelNovo>(painelNovo("0000000041"));
    pendente.identificar();
    // The count is cumulative: one event from the old-protocol panel, which identified twice, plus
    // one from this device.
    ASSERT_TRUE(testsupport::waitUntil([&] { return conta(eventosPendentes) == 2; }, EsperaMs));
    EXPECT_TRUE(pendente.semResposta(400));
    confereLinha("0000000041", {{"SITUACAO", "PENDENTE"}, {"STATUS", "OFF-LINE"}}, "pending, new protocol");

    // A blocked panel is answered "-" and its row is left as it was.
    SimPainelAntigo& painelBloqueado = conectado<SimPainelAntigo>(bloqueado);
    painelBloqueado.identificar();
    EXPECT_EQ(painelBloqueado.waitForReply(EsperaMs).value_or("<nada>"), "-");
    confereLinha(chavePainelAntigo(bloqueado), {{"VERSAO", "0.0"}, {"STATUS", "OFF-LINE"}}, "blocked");

    // A known device keeps its row and what the operator gave it.
    SimPainelNovo& conhecido = conectado<SimPainelNovo>(painelNovo("0000000042"));
    // The simulator returns the frame it sent, because the release is checked against that very
    // frame. The same holds for refusals, keep-alives and event acknowledgements below.
    const QByteArray identificacao = conhecido.identificar();
    const auto liberacao = conhecido.waitForReply(EsperaMs);
    // Has to be ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(liberacao);
    EXPECT_TRUE(isLiberacao(*liberacao, identificacao));
    // NOME comes from the inserted row and must survive, while the IMEI, absent from that row, is
    // filled in from the identification.
    confereLinha("0000000042",
                 {{"NOME", "Cliente 42"},
                  {"STATUS", "ON-LINE"},
                  {"IMEI", "350000000000042"},
                  {"VERSAO", "1.2"},
                  {"CONTA_A", "1234"},
                  {"CONTA_B", "5678"},
                  {"CONTA_C", "?"},
                  {"PART_A", "DESARMADA"},
                  {"IP_ORIGEM", "127.0.0.1"}},
                 "known");

    // A blocked new-protocol device is refused, and so is its event, which is not stored.
    SimPainelNovo& novoBloqueado = conectado<SimPainelNovo>(painelNovo("0000000043"));
    const QByteArray identificacaoBloqueada = novoBloqueado.identificar();
    const auto recusa = novoBloqueado.waitForReply(EsperaMs);
    ASSERT_TRUE(recusa);
    EXPECT_TRUE(isRecusa(*recusa, identificacaoBloqueada));
    // Sent on the same connection, so the test also requires that a refusal leaves the connection
    // open and answering.
    const QByteArray evento = novoBloqueado.enviarEvento(novoBloqueado.proximoEvento());
    const auto recusaEvento = novoBloqueado.waitForReply(EsperaMs);
    ASSERT_TRUE(recusaEvento);
    EXPECT_TRUE(isRecusa(*recusaEvento, evento));
    // "is distinct from" also counts rows whose CONTROLE is null, which "<>" would skip. The two
    // pending events stored earlier in this test have to carry 'I', or the count would not be 0.
    EXPECT_EQ(conta("select count(*) from EVENTOS where CONTROLE is distinct from 'I'"), 0);
    confereLinha("0000000043", {{"NOME", "Cliente 43"}, {"IMEI", ""}}, "blocked, new protocol");
}

// The one-key rule: a device whose key is not its serial number is found
// again by that key, and its last event number is read where it was written.
TEST_F(IdentificacaoTest, DeviceWhoseKeyIsNotItsSerialIsFoundAgainOnReconnect) {
    inicia();
    IdentificacaoNovoProtocolo beta = painelNovo("0000000101", 0xB7);
    beta.versao = "123";
    // The keys follow different rules: the last six digits of the serial for a model outside the
    // table (0000000101 gives 000101, and 0xB7 gives TIPO "B7"), the IMEI followed by 0A1B2C3D4E5F
    // for the older ZENTRA32ZOLT, and the whole serial for the T-520+.
    struct Caso {
        const char* nome;
        IdentificacaoNovoProtocolo id;
        QString chave;
        Colunas colunas;
    } casos[] = {
        {"model outside the table", beta, "000101", {{"TIPO", "B7"}, {"VERSAO", "1.2b3"}}},
        {"older ZENTRA32ZOLT",
         painelNovo("0000000102", 0xA0),
         "350000000000102"
         "0A1B2C3D4E5F",
         {{"TIPO", "ZENTRA32ZOLT"}, {"VERSAO", "1.2"}}},
        {"T-520+ module", painelNovo("0000000103", 0x4B, true), "0000000103", {{"TIPO", "T-520+"}, {"MAC", "?"}}},
        // Modules other than the T-520+ store "?" as serial number: two of them must not share a last event.
        {"module outside the table", painelNovo("0000000104", 0xC1, true), "000104", {{"NUMERO_DE_SERIE", "?"}}},
        {"another module outside the table", painelNovo("0000000105", 0xC1, true), "000105", {{"TIPO", "C1"}}},
    };
    for (const Caso& c : casos) {
        // The first turn creates the row, the second must find it. If the look-up used the serial
        // where the key is something else, the second turn would add a row or lose the last event
        // number.
        for (int vez = 1; vez <= 2; ++vez) {
            SimPainelNovo& dispositivo = conectado<SimPainelNovo>(c.id);
            const QByteArray identificacao = dispositivo.identificar();
            const auto resposta = dispositivo.waitForReply(EsperaMs);
            ASSERT_TRUE(resposta && isLiberacao(*resposta, identificacao)) << c.nome << " " << vez;
            EventoNovo evento;
            // Number 7 is sent on both turns and acknowledged on both, yet stored once: on
            // reconnect the receiver must read 7 back from ULTIMO_EVENTO to know it as a repeat.
            evento.numero = 7;
            const QByteArray quadro = dispositivo.enviarEvento(evento);  // the same event each time
            const auto ack = dispositivo.waitForReply(EsperaMs);
            ASSERT_TRUE(ack && isAckForEvent(*ack, quadro)) << c.nome << " " << vez;
            // The old connection is closed before the next turn, so this test covers only finding
            // the row, not replacing a connection that is still open.
            dispositivo.desconectar();
            dispositivo.waitForDisconnected(EsperaMs);
        }
        EXPECT_EQ(linhasDoImei(c.id.imei), 1) << c.nome;
        confereLinha(c.chave, c.colunas + Colunas{{"ULTIMO_EVENTO", "7"}}, c.nome);
        // For the second module outside the table a 0 here would mean that it was given the first
        // one's last event, 7, and had its own event 7 taken for a repeat.
        EXPECT_EQ(conta(QString("select count(*) from EVENTOS where ID_PRODUTO = '%1'").arg(c.chave)), 1) << c.nome;
    }
}

TEST_F(IdentificacaoTest, ADeviceConnectingAgainReplacesItsOlderConnectionButConsolesStay) {
    inicia();
    SimPainelNovo& primeira = conectado<SimPainelNovo>(painelNovo("0000000201"));
    SimSoftware& console1 = conectado<SimSoftware>();
    SimSoftware& console2 = conectado<SimSoftware>();
    console1.anunciar();
    console2.anunciar();
    // An announcement is a message only once the line has been quiet a
    // moment, and nothing tells a console it was taken: leave the receiver
    // time enough, even on a loaded machine, before the panel identifies.
    testsupport::pause(1000);
    primeira.identificar();
    ASSERT_TRUE(primeira.waitForReply(EsperaMs));
    // Consumes the notice each console gets when the panel identifies, and proves that both
    // announcements were taken before the second connection is made.
    for (SimSoftware* console : {&console1, &console2}) ASSERT_TRUE(console->waitForReply(EsperaMs));  // its "{"
    SimPainelNovo& segunda = conectado<SimPainelNovo>(painelNovo("0000000201"));
    segunda.identificar();
    ASSERT_TRUE(segunda.waitForReply(EsperaMs));
    // The older connection is cut once the second one has identified itself with the same serial.
    // The keep-alive that follows shows that the cut did not reach the newer one.
    EXPECT_TRUE(primeira.waitForDisconnected(EsperaMs));
    const QByteArray keepAlive = segunda.enviarKeepAlive();
    const auto resposta = segunda.waitForReply(EsperaMs);
    EXPECT_TRUE(resposta && isRespostaKeepAlive(*resposta, keepAlive));
    EXPECT_TRUE(console1.isConectado());
    EXPECT_TRUE(console2.isConectado());
}

TEST_F(IdentificacaoTest, SoftwareAnnouncementsOnlyFromTheSettingsAddressesOnTheDevicePort) {
    pasta.addConfigLine("ENDERECOS_SOFTWARE=127.0.0.1");
    inicia();
    // Binding the socket before it connects fixes its source address, so the receiver sees
    // 127.0.0.2. That is why these peers come from simulado, still unconnected, while the
    // permitted one can use conectado.
    auto deFora = [&](SimConexao& s) {
        ASSERT_TRUE(s.socket().bind(QHostAddress("127.0.0.2")));
        conecta(s);
    };
    SimSoftware& permitido = conectado<SimSoftware>();
    SimSoftware& recusado = simulado<SimSoftware>();
    SimSoftware& recusadoDeNovo = simulado<SimSoftware>();
    SimSoftware& replica = simulado<SimSoftware>(TipoSoftware::Replica);
    SimSoftware& naPortaDoProgramador = simulado<SimSoftware>();
    replica.setDigitoCota('3');
    deFora(recusado);
    deFora(recusadoDeNovo);
    deFora(replica);
    conecta(naPortaDoProgramador, portaDispositivos + 1);
    for (SimSoftware* s : {&permitido, &recusado, &recusadoDeNovo, &replica, &naPortaDoProgramador}) s->anunciar();
    // Quota digit 3 gets a reply in the first test, so silence here means refusal. The wait also
    // gives the receiver time to take the other announcements before the panel identifies.
    EXPECT_TRUE(replica.semResposta(400)) << "no quota for a replica client from outside";

    SimPainelNovo& painel = conectado<SimPainelNovo>(painelNovo("0000000301"));
    painel.identificar();
    ASSERT_TRUE(painel.waitForReply(EsperaMs));
    EXPECT_EQ(permitido.waitForReply(EsperaMs).value_or("<nada>"), "{");
    // Checked after the permitted console has its "{", so the notice has already gone out and
    // silence is not just a matter of being early.
    for (SimSoftware* s : {&recusado, &recusadoDeNovo, &naPortaDoProgramador}) EXPECT_TRUE(s->semResposta(300));
    EXPECT_EQ(logDoDia().count("recusado de 127.0.0.2"), 1);
    EXPECT_EQ(logDoDia().count("recusado de 127.0.0.1"), 1);  // the programmer port
}
