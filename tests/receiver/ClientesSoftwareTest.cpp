// The software clients' traffic through the real receiver program: the
// console's commands on the device port, the programmers on the programmer
// port, and the devices' answers passed back to them.
#include "support/ReceptorEmExecucao.h"
#include "sim/Bytes.h"
#include "sim/MensagensAntigas.h"
#include "sim/MensagensSoftware.h"
#include "sim/QuadrosNovos.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "sim/SimProgramador.h"
#include "sim/SimSoftware.h"

using namespace sim;
using testsupport::waitUntil;

namespace {

// A message without a length of its own ends when its line has been quiet;
// two of them sent on one connection need a gap between them.
constexpr int SilencioMs = 100;
// Long enough for anything the receiver would send to have arrived.
constexpr int NadaMaisMs = 400;

const QByteArray SerieA = "SERIE00001";
const QByteArray SerieB = "SERIE00002";

class ClientesSoftwareTest : public ReceptorEmExecucao {
protected:
    void SetUp() override {
        ReceptorEmExecucao::SetUp();
        pasta.addConfigLine("ENDERECOS_SOFTWARE=127.0.0.1");
        inicia();
    }

    QString situacao(const QByteArray& id) {
        return le("select STATUS || ' ' || SITUACAO from CLIENTE where ID_PRODUTO = '" + QString::fromLatin1(id) + "'");
    }
    int eventosDesconexao(const QByteArray& imei) {
        return conta(
            "select count(*) from EVENTOS where DESCRICAO = 'CLIENTE DESCONECTADO PELO VELTRA COM' and IMEI = '" +
            QString::fromLatin1(imei) + "'");
    }

    // A released new-protocol panel, identified.
    SimPainelNovo& painelNovo(const QByteArray& serie) {
        return painelNovoLiberado(serie, "35678901234" + serie.right(4));
    }
    // A released old-protocol module of type DORVEX, identified.
    SimPainelAntigo& modulo(const QByteArray& id6) {
        SimPainelAntigo& m = conectado<SimPainelAntigo>(TipoModuloAntigo::Dorvex, id6);
        m.identificar();
        const auto r = m.waitForReply(EsperaMs);
        EXPECT_TRUE(r && isLiberado(*r));
        return m;
    }
    // A released old-protocol panel, identified; the status request it gets
    // after its release is taken.
    SimPainelAntigo& painelAntigo() {
        SimPainelAntigo& p = conectado<SimPainelAntigo>();
        p.identificar();
        EXPECT_TRUE(p.waitForReply(isLiberado, EsperaMs));
        EXPECT_TRUE(p.waitForReply([](const QByteArray& r) { return r == montarPedidoStatusPainel(); }, EsperaMs));
        return p;
    }
    // The console, announced on the device port (its announcement gets no
    // reply; the exchange log shows it was taken).
    SimSoftware& console() {
        const qsizetype antes = logDoDia().count("Id: VELTRACOM20");
        SimSoftware& c = conectado<SimSoftware>(TipoSoftware::Console);
        c.anunciar();
        EXPECT_TRUE(waitUntil([&] { return logDoDia().count("Id: VELTRACOM20") > antes; }, EsperaMs));
        return c;
    }
    // A client of the programmer port, greeted when its kind greets.
    SimProgramador& programador(TipoProgramador tipo) {
        SimProgramador& p = simulado<SimProgramador>(tipo);
        conecta(p, portaProgramador);
        if (!p.saudar().isEmpty()) {
            const auto r = p.waitForReply(EsperaMs);
            EXPECT_TRUE(r && lerRespostaKRV(*r) == RespostaKRV::Aceito);
        }
        return p;
    }
    static bool recebe(SimConexao& sim, const QByteArray& bytes) {
        return waitUntil([&] { return sim.recebido().endsWith(bytes); }, EsperaMs);
    }

    quint16 portaProgramador = portaDispositivos + 1;
};

}  // namespace

TEST_F(ClientesSoftwareTest, ConsoleCommandsReachTheDeviceByteForByte) {
    auto& m = modulo("123456");
    auto& p = painelNovo(SerieA);
    auto& c = console();
    // Module commands: one byte, and an eight-byte frame that holds a comma.
    for (const QByteArray& corpo : {QByteArray("O"), umByte(0x8F), QByteArray::fromHex("B3360300002C0086")}) {
        m.limparRecebido();
        c.enviarComando(m.chave(), corpo);
        EXPECT_TRUE(recebe(m, corpo)) << corpo.toHex().toStdString();
        EXPECT_EQ(m.recebido(), corpo);
    }
    c.enviarComandoQuadro(0x93, SerieA);  // a new-protocol device's status request
    const auto pedido = p.waitForReply(EsperaMs);
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(isPedidoStatus(*pedido));
    EXPECT_TRUE(c.semResposta(NadaMaisMs)) << "a command passed on is not answered";
}

struct CasoDesconexao {
    const char* nome;
    bool quadro;    // the new-protocol command frame, else the software command
    char operacao;  // 'L' disconnect, 'N' block and disconnect
};
void PrintTo(const CasoDesconexao& caso, std::ostream* os) { *os << caso.nome; }

class DesconexaoTest : public ClientesSoftwareTest, public ::testing::WithParamInterface<CasoDesconexao> {};

TEST_P(DesconexaoTest, TakesTheDeviceOffLineClosesItAndAnswersL) {
    const CasoDesconexao caso = GetParam();
    SimConexao* dispositivo;
    QByteArray id, imei;
    if (caso.quadro) {
        dispositivo = &painelNovo(SerieA);
        id = SerieA;
        imei = "356789012340001";
    } else {
        SimPainelAntigo& p = painelAntigo();
        dispositivo = &p;
        id = p.chave();
        imei = p.identificacao().imei;
    }
    ASSERT_EQ(situacao(id), "ON-LINE LIBERADO");
    auto& c = console();
    if (caso.quadro) {
        c.enviarComandoQuadro(quint8(caso.operacao), id);
        EXPECT_EQ(c.waitForReply(EsperaMs), QByteArray("{"));
    } else {
        c.enviarComando(id, QByteArray(1, caso.operacao));
    }
    EXPECT_EQ(c.waitForReply(EsperaMs), QByteArray("L"));
    EXPECT_TRUE(dispositivo->waitForDisconnected(EsperaMs));
    EXPECT_EQ(situacao(id), caso.operacao == 'N' ? "OFF-LINE BLOQUEADO" : "OFF-LINE LIBERADO");
    EXPECT_EQ(eventosDesconexao(imei), 1);
    EXPECT_TRUE(c.semResposta(NadaMaisMs));
}

INSTANTIATE_TEST_SUITE_P(Formas, DesconexaoTest,
                         ::testing::Values(CasoDesconexao{"ComandoL", false, 'L'},
                                           CasoDesconexao{"ComandoN", false, 'N'}, CasoDesconexao{"QuadroL", true, 'L'},
                                           CasoDesconexao{"QuadroN", true, 'N'}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ClientesSoftwareTest, ABlockedDeviceIsRefusedWhenItComesBackAndAnUnconnectedOneGetsNoL) {
    auto& p = painelNovo(SerieA);
    auto& c = console();
    c.enviarComandoQuadro('N', SerieA);
    ASSERT_EQ(c.waitForReply(EsperaMs), QByteArray("{"));
    ASSERT_EQ(c.waitForReply(EsperaMs), QByteArray("L"));
    ASSERT_TRUE(p.waitForDisconnected(EsperaMs));

    auto& volta = conectado<SimPainelNovo>(p.identificacao());
    const QByteArray quadro = volta.identificar();
    const auto r = volta.waitForReply(EsperaMs);
    ASSERT_TRUE(r);
    EXPECT_TRUE(isRecusa(*r, quadro));
    EXPECT_EQ(c.waitForReply(EsperaMs), QByteArray("{")) << "an identification frame is passed on";

    c.enviarComando(SerieB, "L");  // no device of that key is connected
    EXPECT_TRUE(c.semResposta(NadaMaisMs));
}

TEST_F(ClientesSoftwareTest, SettingsChangedPushesTheKeepAliveTimeToChangedDevicesOnly) {
    auto& novo = painelNovo(SerieA);
    auto& outro = painelNovo(SerieB);
    auto& antigo = painelAntigo();
    auto& c = console();
    executa("update CLIENTE set TIMEOUT_KEEP_ALIVE_ETHERNET = 12 where ID_PRODUTO = '" + QString(SerieA) + "'");
    executa("update CLIENTE set TIMEOUT_KEEP_ALIVE_GPRS = 9, HAB_KEEP_ALIVE_AUT = 0 where ID_PRODUTO = '" +
            QString::fromLatin1(antigo.chave()) + "'");

    c.enviarComando(SerieA, "M");
    EXPECT_EQ(c.waitForReply(EsperaMs), QByteArray("{"));
    const auto frame = novo.waitForReply(EsperaMs);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(isAtualizacaoKeepAlive(*frame));
    EXPECT_EQ(prazoDaResposta(*frame), 10);
    EXPECT_EQ(antigo.waitForReply(EsperaMs), montarRespostaKeepAliveAntigo(7));
    EXPECT_TRUE(outro.semResposta(NadaMaisMs));

    testsupport::pause(SilencioMs);
    c.enviarComandoQuadro('M', SerieA);  // nothing changed since
    EXPECT_EQ(c.waitForReply(EsperaMs), QByteArray("{"));
    EXPECT_TRUE(novo.semResposta(NadaMaisMs));
    EXPECT_TRUE(antigo.respostas().isEmpty());
}

TEST_F(ClientesSoftwareTest, ProgrammersAreGreetedAndToldWhetherTheDeviceIsOnLine) {
    painelNovo(SerieA);
    executa(
        "insert into CLIENTE (ID_PRODUTO, IMEI, STATUS, SITUACAO) values ('DESLIGADO', '1', 'OFF-LINE', "
        "'LIBERADO')");
    struct Caso {
        QByteArray id;
        RespostaKRV esperada;
    };
    const Caso casos[] = {{SerieA, RespostaKRV::Aceito},
                          {"DESLIGADO", RespostaKRV::OffLine},
                          {"DESCONHECIDO", RespostaKRV::NaoCadastrado},
                          {QByteArray(40, '9'), RespostaKRV::NaoCadastrado}};  // longer than any key
    for (TipoProgramador tipo : {TipoProgramador::Painel, TipoProgramador::Modulo}) {
        auto& prog = programador(tipo);
        for (const Caso& caso : casos) {
            prog.consultarOnLine(caso.id);
            const auto r = prog.waitForReply(EsperaMs);
            ASSERT_TRUE(r) << caso.id.toStdString();
            EXPECT_EQ(lerRespostaKRV(*r), caso.esperada) << caso.id.toStdString();
        }
    }
}

TEST_F(ClientesSoftwareTest, RelayedFramesReachTheirDeviceAndItsAnswersReachTheSoftwareConnections) {
    auto& a = painelNovo(SerieA);
    auto& b = painelNovo(SerieB);
    auto& c = console();
    auto& rapix = programador(TipoProgramador::Painel);
    auto& externo = programador(TipoProgramador::Externo);
    auto& app = programador(TipoProgramador::Aplicativo);

    // Each relay frame's inner frame reaches the device it names, and only it.
    const QByteArray doApp = app.enviarRelay(SerieA, "X");
    const QByteArray doExterno = externo.enviarRelay(SerieB, "ABC");
    EXPECT_EQ(a.waitForReply(EsperaMs), doApp.mid(14, doApp.size() - 15));
    EXPECT_EQ(b.waitForReply(EsperaMs), doExterno.mid(14, doExterno.size() - 15));

    // A 'C' answer reaches the outside programmer, the app and the console.
    const QByteArray respostaC = b.enviarQuadro('C', "ok");
    EXPECT_EQ(externo.waitForReply(EsperaMs), respostaC);
    EXPECT_EQ(app.waitForReply(EsperaMs), respostaC);
    EXPECT_EQ(c.waitForReply(EsperaMs), respostaC);
    // A '7' answer reaches the app and the console, not the outside programmer.
    const QByteArray resposta7 = a.enviarQuadro('7', "ok");
    EXPECT_EQ(app.waitForReply(EsperaMs), resposta7);
    EXPECT_EQ(c.waitForReply(EsperaMs), resposta7);
    EXPECT_TRUE(externo.semResposta(NadaMaisMs));
    EXPECT_TRUE(rapix.respostas().isEmpty()) << "new-protocol answers are not for the panel programmer";
    EXPECT_TRUE(a.respostas().isEmpty());
    EXPECT_TRUE(b.respostas().isEmpty());
}

TEST_F(ClientesSoftwareTest, OldDevicesAnswersReachTheProgrammersAsTheyReadThem) {
    auto& p = painelAntigo();
    auto& m = modulo("123456");
    auto& c = console();
    auto& rapix = programador(TipoProgramador::Painel);
    auto& progra = programador(TipoProgramador::Modulo);
    progra.consultarOnLine(m.chave());  // the module programmer works on this module
    EXPECT_TRUE(progra.waitForReply(EsperaMs));
    auto& externo = programador(TipoProgramador::Externo);
    externo.enviarRelay(SerieA, "X");  // no such device: it only makes the outside programmer a client

    // The panel programmer's frame reaches the panel as it was written.
    const QByteArray leitura = montarQuadroPainel(0x88, umByte(0x0A));
    rapix.enviarQuadroPara(p.chave(), leitura);
    EXPECT_TRUE(recebe(p, leitura));
    // A panel's answer comes back tagged with the panel's key, to every
    // software client; a module's, unchanged.
    const QByteArray blocos = montarRespostaPainel(0x88, umByte(0x0A) + QByteArray(48, 'b'));
    p.enviar(blocos);
    for (SimConexao* software : std::initializer_list<SimConexao*>{&rapix, &progra, &c})
        EXPECT_EQ(software->waitForReply(EsperaMs).value_or("<nada>").toHex(), ("KRV" + p.chave() + blocos).toHex());
    m.enviarAviso(AvisoModulo::Pgm1Ligada);
    for (SimConexao* software : std::initializer_list<SimConexao*>{&rapix, &progra, &c})
        EXPECT_EQ(software->waitForReply(EsperaMs).value_or("<nada>"), "C");
    // A module's test answer is passed on to no one; relay clients get none of these.
    testsupport::pause(SilencioMs);
    m.enviar("p1234");
    EXPECT_TRUE(progra.semResposta(NadaMaisMs));
    EXPECT_TRUE(externo.respostas().isEmpty());
    EXPECT_TRUE(c.respostas().isEmpty());
}

TEST_F(ClientesSoftwareTest, AModuleAnswersOnlyTheModuleProgrammerWorkingOnIt) {
    auto& m1 = modulo("111111");
    auto& m2 = modulo("222222");
    auto& rapix = programador(TipoProgramador::Painel);
    auto& prog1 = programador(TipoProgramador::Modulo);
    auto& prog2 = programador(TipoProgramador::Modulo);
    auto& semModulo = programador(TipoProgramador::Modulo);
    prog1.consultarOnLine(m1.chave());
    EXPECT_TRUE(prog1.waitForReply(EsperaMs));
    prog2.enviarQuadroPara(m2.chave(), "Y");  // a relay frame names the module too
    EXPECT_TRUE(recebe(m2, "Y"));

    m1.enviar("P" + QByteArray(32, '1'));
    m2.enviar("P" + QByteArray(32, '2'));
    EXPECT_EQ(prog1.waitForReply(EsperaMs).value_or("<nada>"), "P" + QByteArray(32, '1'));
    EXPECT_EQ(prog2.waitForReply(EsperaMs).value_or("<nada>"), "P" + QByteArray(32, '2'));
    EXPECT_TRUE(prog1.semResposta(NadaMaisMs));
    EXPECT_TRUE(prog2.semResposta(NadaMaisMs));
    EXPECT_TRUE(semModulo.respostas().isEmpty());
    // Other software clients get every module's answers, as before.
    EXPECT_TRUE(waitUntil(
        [&] {
            return rapix.recebido().contains(QByteArray(32, '1')) && rapix.recebido().contains(QByteArray(32, '2'));
        },
        EsperaMs));
}

TEST_F(ClientesSoftwareTest, CommandsInQuickSuccessionEachReachTheirOwnDevice) {
    auto& m1 = modulo("111111");
    auto& m2 = modulo("222222");
    auto& a = painelNovo(SerieA);
    auto& b = painelNovo(SerieB);
    auto& prog1 = programador(TipoProgramador::Modulo);
    auto& prog2 = programador(TipoProgramador::Modulo);
    auto& externo = programador(TipoProgramador::Externo);

    // Written together: handled in one batch, before either send goes out.
    prog1.enviarQuadroPara(m1.chave(), "um");
    prog2.enviarQuadroPara(m2.chave(), "dois");
    const QByteArray paraA = empacotar(1, 'C', "A");
    const QByteArray paraB = empacotar(2, 'C', "B");
    externo.enviarJuntos({montarQuadroRelay(1, SerieA, paraA), montarQuadroRelay(2, SerieB, paraB)});
    EXPECT_TRUE(recebe(m1, "um"));
    EXPECT_TRUE(recebe(m2, "dois"));
    EXPECT_EQ(a.waitForReply(EsperaMs), paraA);
    EXPECT_EQ(b.waitForReply(EsperaMs), paraB);
    EXPECT_EQ(m1.recebido(), "+um");
    EXPECT_EQ(m2.recebido(), "+dois");

    // A resend repeats the last command accepted, whichever connection sent it.
    testsupport::pause(SilencioMs);
    prog1.enviarQuadroPara(m1.chave(), "de novo");
    ASSERT_TRUE(recebe(m1, "de novo"));
    prog2.reenviar();
    EXPECT_TRUE(recebe(m1, "de novode novo"));
    EXPECT_EQ(m2.recebido(), "+dois");
}

TEST_F(ClientesSoftwareTest, ConsoleCommandsOnlyOnTheDevicePortFromTheAllowedAddresses) {
    auto& m = modulo("123456");
    auto& p = painelNovo(SerieA);
    // Programmers greet on either port from anywhere; console commands they
    // send are refused on the programmer port and from outside addresses.
    auto& naPortaDoProgramador = programador(TipoProgramador::Painel);
    auto& deFora = simulado<SimProgramador>(TipoProgramador::Painel);
    ASSERT_TRUE(deFora.socket().bind(QHostAddress("127.0.0.2")));
    conecta(deFora);
    deFora.saudar();
    ASSERT_EQ(deFora.waitForReply(EsperaMs), montarRespostaKRV(RespostaKRV::Aceito));
    for (SimProgramador* prog : {&naPortaDoProgramador, &deFora}) {
        prog->enviar(montarComandoSoftwareConsole(m.chave(), "O"));
        testsupport::pause(SilencioMs);
        prog->enviar(montarComandoConsole('L', SerieA));
        prog->consultarOnLine(SerieA);  // a frame and the text after it are cut apart
        EXPECT_EQ(prog->waitForReply(EsperaMs), montarRespostaKRV(RespostaKRV::Aceito)) << "the query's answer alone";
    }
    EXPECT_TRUE(m.semResposta(NadaMaisMs));
    EXPECT_TRUE(p.isConectado());
    EXPECT_TRUE(p.respostas().isEmpty());
    for (SimProgramador* prog : {&naPortaDoProgramador, &deFora}) EXPECT_TRUE(prog->respostas().isEmpty());
    EXPECT_EQ(logDoDia().count("Comando do console recusado de 127.0.0.1"), 1) << "logged once per address";
    EXPECT_EQ(logDoDia().count("Comando do console recusado de 127.0.0.2"), 1);
}

TEST_F(ClientesSoftwareTest, MalformedOrUnannouncedCommandsAreDroppedAndLogged) {
    auto& m = modulo("123456");
    auto& p = painelNovo(SerieA);
    QByteArray internoRuim = empacotar(1, 'C', "A");
    internoRuim[1] = char(internoRuim.size() + 1);
    struct Caso {
        const char* nome;
        TipoProgramador cliente;  // the outside programmer sends no greeting
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"command from a connection that never greeted", TipoProgramador::Externo,
         montarQuadroEnderecado(0xB4, m.chave(), "X")},
        {"command without its third separator", TipoProgramador::Modulo, "\xB3,\xB4," + m.chave()},
        {"resend with bytes after it", TipoProgramador::Modulo, "\xA9X"},
        {"relay frame without a whole inner frame", TipoProgramador::Externo,
         empacotar(1, 0xAF, campo(SerieA, 10) + "{")},
        {"relay frame whose inner length is wrong", TipoProgramador::Externo,
         montarQuadroRelay(2, SerieA, internoRuim)},
    };
    for (const Caso& caso : casos) {
        const qsizetype antes = logDoDia().count("Log exception:");
        auto& prog = programador(caso.cliente);
        prog.enviar(caso.bytes);
        EXPECT_TRUE(waitUntil([&] { return logDoDia().count("Log exception:") > antes; }, EsperaMs)) << caso.nome;
    }
    EXPECT_TRUE(m.semResposta(NadaMaisMs));
    EXPECT_TRUE(p.respostas().isEmpty());
    EXPECT_TRUE(p.isConectado());
}
