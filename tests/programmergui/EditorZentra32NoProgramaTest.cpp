#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <memory>

#include "LeiturasZentra32.h"
#include "LinhaSerial.h"
#include "PainelNaLinha.h"
#include "campos/TMotorCampos.h"
#include "data/TAcessoBD.h"
#include "link/Imagem.h"
#include "link/OnLine.h"
#include "link/TDM.h"
#include "link/TDispositivosSemFio.h"
#include "link/TPerfisModem.h"
#include "link/TPortaSerial.h"
#include "platform/EnvironmentVariables.h"
#include "platform/ManualClock.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/TPedidoTermino.h"
#include "programmer/TStatusPainel.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/gui/TJanelasProgramador.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace programador;
using enlace::TJanela;
using testsupport::TestDatabase;
using testsupport::waitUntil;

namespace {

// The Zentra 32 editor window in the program: the data module on a test
// database with the program's window side (its editors list and link
// error display), the editor registered there, and a simulated panel on
// the data module's serial cable (COM1, a pseudo-terminal).
struct EditorNoPrograma {
    explicit EditorNoPrograma(const platform::Clock& relogio = platform::Clock::system())
        : dm(acesso, janelas, relogio) {
        qputenv(platform::env::kDialogosPadrao.name, "1");  // message boxes answer themselves
        tempos.pausaEnvioMs = 1;
        tempos.tempoRespostaMs = 2000;
        dm.Produto = 160;
        dm.VersaoParametro = 0x35;
        linha.painel.imagem[enlace::Posicao(63, 17)] = 160;  // the product the progress close checks
        dm.DefineMapaPortas(linha.linha.mapa);
        dm.VelocidadeCabo = enlace::VelocidadeCabo(160);
        janelas.DefineDM(&dm);
        dm.DefineJanelasEnlace(janelas);
        janela = std::make_unique<TfrmCadZentra32>(TContextoEditor147{
            .clock = relogio, .tempos = tempos, .dm = dm, .portas = linha.linha.mapa, .editores = &janelas.Editores()});
        QObject::connect(&janela->conexao(), &TConexaoEditor147::mudou, [this] {
            dm.Conectado = janela->modelo().quadro().Flags.Conectado;  // as the program's factory does
        });
        janela->show();
    }
    ~EditorNoPrograma() {
        janela.reset();
        qunsetenv(platform::env::kDialogosPadrao.name);
    }

    // The cable link as the port chooser's "Ok" opens it, up and idle.
    bool ligaCabo() {
        if (!dm.ConectaCabo(1)) return false;
        janela->conexao().ligaCabo();
        return livre();
    }
    bool livre() const {
        return waitUntil([&] { return janela->conexao().online() && janela->conexao().online()->Comando() == 0; },
                         20000);
    }
    QString botao() const { return janela->findChild<QToolButton*>("jvarrowbtnConectar")->text(); }

    PainelNaLinha linha;
    enlace::TTemposEnlace tempos;
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasProgramador janelas;
    enlace::TDM dm;
    std::unique_ptr<TfrmCadZentra32> janela;
};

}  // namespace

// By cable through the data module: the first page's blocks come from the
// panel over its one port, counted by its debug counters; the editor is
// registered while it exists.
TEST(EditorZentra32NoPrograma, PeloCaboDoDMLeAPaginaERegistraSe) {
    EditorNoPrograma p;
    EXPECT_TRUE(p.janelas.Visivel(TJanela::EditorZentra32));
    ASSERT_TRUE(p.ligaCabo());
    EXPECT_EQ(QuadrosRecebidos().blocos(p.linha.painel, 0x88), kLeiturasZentra32[0]);
    EXPECT_EQ(p.janelas.ComandoEnlace(TJanela::EditorZentra32), quint8(0));
    EXPECT_GT(p.dm.Depuracao.Enviados, 0);
    EXPECT_EQ(p.dm.Depuracao.RxCorreto, p.dm.Depuracao.Enviados);
    EXPECT_EQ(p.janela->findChild<QLabel*>("lblOnLine")->text(), "On Line");

    p.janela.reset();
    EXPECT_FALSE(p.janelas.Existe(TJanela::EditorZentra32));
    EXPECT_FALSE(p.dm.PortaSerial().Aberta()) << "the editor's end ends its cable link";
}

// The data module's disconnect-all, a link error whose effect disconnects
// every editor and one that ends the 147-block links all end the editor's
// cable link.
TEST(EditorZentra32NoPrograma, DesconectaTodosEErroEncerramOEnlace) {
    const struct {
        const char* caso;
        std::function<void(enlace::TDM&)> desconecta;
    } casos[] = {
        {"DesconectaEditores", [](enlace::TDM& dm) { dm.DesconectaEditores(); }},
        {"code 18", [](enlace::TDM& dm) { dm.MostraErroConexao(18); }},
        {"code 25", [](enlace::TDM& dm) { dm.MostraErroConexao(25); }},
        {"code 8 ends the 147-block links", [](enlace::TDM& dm) { dm.MostraErroConexao(8); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EditorNoPrograma p;
        ASSERT_TRUE(p.ligaCabo());
        EXPECT_EQ(p.botao(), "Desconectar");
        c.desconecta(p.dm);
        EXPECT_FALSE(p.janela->conexao().ligado());
        EXPECT_FALSE(p.dm.PortaSerial().Aberta());
        EXPECT_FALSE(p.dm.ModoCabo);
        EXPECT_EQ(p.botao(), "Conectar");
        EXPECT_FALSE(p.janela->modelo().quadro().visitada(0));
    }
}

// The date-and-time write the link asks about is the editor's link's.
TEST(EditorZentra32NoPrograma, EscritaDaDataEDoEnlaceDoEditor) {
    EditorNoPrograma p;
    EXPECT_FALSE(p.dm.EnviandoDataHora()) << "no link";
    ASSERT_TRUE(p.ligaCabo());
    EXPECT_FALSE(p.dm.EnviandoDataHora());
    ASSERT_TRUE(p.janela->conexao().online()->PEnviarDataHora());
    EXPECT_TRUE(p.dm.EnviandoDataHora());
    EXPECT_FALSE(p.dm.EnganaSecretariaMarcada()) << "no bypass box in this editor";
}

// Asked to end (SIGTERM), the program first ends the open editor's cable
// link, its port closed, and then leaves.
TEST(EditorZentra32NoPrograma, PedidoDeTerminoFechaOEnlaceAntesDeSair) {
    EditorNoPrograma p;
    ASSERT_TRUE(p.ligaCabo());
    bool saiu = false;
    bool ligadoAoSair = true;
    TPedidoTermino pedido(p.janelas.Editores(), [&] {
        saiu = true;
        ligadoAoSair = p.janela->conexao().ligado() || p.dm.PortaSerial().Aberta();
    });
    pedido.pede();
    ASSERT_TRUE(waitUntil([&] { return saiu; }, 10000));
    EXPECT_FALSE(ligadoAoSair);
    EXPECT_TRUE(p.janela->isVisible()) << "no question, no close: the program's loops end";
}

// The wireless lists take zone and user names from the open editor's fields.
TEST(EditorZentra32NoPrograma, ListasSemFioNomeiamZonasEUsuariosDoEditor) {
    EditorNoPrograma p;
    campos::TMotorCampos& motor = p.janela->modelo().motor();
    motor.altera("edtIdentificacao05", "SALA");
    motor.altera("edtNomeUsuario12", "ANA");
    motor.altera("edtNomeMestre", "DONO");
    enlace::TDispositivosSemFio& d = p.dm.Dispositivos;
    d.GravaSensor({"1.2", QString::number(0xB1000002u), "01", QString(QChar(0)), "5", QString(QChar(100)), "0", "12",
                   "34", "56", "17", "12", "26"},
                  7);
    d.GravaControle({QString::number(0xC0000001u), QString(QChar(1)), "F.F", "12", "01", "02", "03", "04", "0"}, 7);
    d.GravaControle({QString::number(0xC0000002u), QString(QChar(1)), "F.F", "0", "01", "02", "03", "04", "0"}, 7);
    ASSERT_EQ(d.virtualTableSensor.Quantidade(), 1);
    ASSERT_EQ(d.virtualTableControle.Quantidade(), 2);
    EXPECT_EQ(d.virtualTableSensor.Linha(0).value("NOME_ZONA"), "SALA");
    EXPECT_EQ(d.virtualTableControle.Linha(0).value("NOME_USUARIO"), "ANA");
    EXPECT_EQ(d.virtualTableControle.Linha(1).value("NOME_USUARIO"), "DONO");
}

namespace {

// A dial-up from the program with the editor showing, to a simulated modem
// (COM1) with the panel behind it; the waits run on a manual clock.
struct DiscagemNoPrograma {
    DiscagemNoPrograma() {
        p.acesso.ExecutaSQL("update CONFIG set PORTA_SERIAL = 1, MODO_DISCAGEM = 'ATDT'");
        p.dm.DefineMapaPortas(linhaModem.mapa);
        QObject::connect(&discagem, &TDiscagemAlarme::ConectaAlarmeEncerrado, [this](bool l) {
            encerrada = true;
            linkado = l;
        });
    }
    bool inicia() {
        if (discagem.AbrePortaModem(true)) return false;
        enlace::TDadosDiscagem dados;
        dados.telefone = "5551234";
        dados.codigoPC = "1234";
        dados.codigoPainel = "5678";
        alarme = discagem.IniciaConectaAlarme(discagem.CompletaDados(dados));
        return alarme;
    }
    // Runs the dial-up's waits until it ends or `ate` holds; the call is
    // connected once dialled while `atende` holds.
    void corre(const std::function<bool()>& ate = {}) {
        for (int i = 0; i < 400 && alarme && !alarme->Terminado() && !(ate && ate()); ++i) {
            testsupport::pause(5);
            if (atende && !modem.emDados() && alarme->Etapa() == enlace::TEtapaDiscagem::Conectando &&
                alarme->msAteProximo().value_or(0) > 1000) {
                linhaModem.escreve(modem.conecta());
                continue;
            }
            if (const auto ms = alarme->msAteProximo()) relogio.advanceMs(*ms);
            alarme->tick();
        }
    }

    platform::ManualClock relogio;
    EditorNoPrograma p{relogio};
    sim::SimModem modem{p.linha.painel};
    LinhaSerial linhaModem{[this](const QByteArray& b) { return modem.recebe(b); }};
    TDiscagemAlarme discagem{p.dm, p.janelas.Editores(), relogio};
    QPointer<enlace::ConectaAlarme> alarme;
    bool atende = true;
    bool encerrada = false;
    bool linkado = false;
};

}  // namespace

// A dial-up to a simulated modem with the panel behind it: its end arrives
// queued and starts the showing editor's link and status poll on the data
// module's line; the button reads linked from the dial-up's start.
TEST(EditorZentra32NoPrograma, FimDaDiscagemIniciaOEnlace) {
    DiscagemNoPrograma d;
    EditorNoPrograma& p = d.p;
    ASSERT_TRUE(d.inicia());
    EXPECT_EQ(p.botao(), "Desconectar") << "marked linked while dialling";
    d.corre();
    EXPECT_FALSE(p.janela->conexao().ligado()) << "not at the dial-up's own end";
    ASSERT_TRUE(waitUntil([&] { return d.encerrada; }, 5000));
    EXPECT_TRUE(d.linkado);
    ASSERT_TRUE(p.janela->conexao().ligado());
    EXPECT_TRUE(p.janela->modelo().quadro().Flags.Conectado);
    EXPECT_FALSE(p.janela->modelo().quadro().Flags.ModoCabo);
    EXPECT_EQ(p.janelas.ComandoEnlace(TJanela::EditorZentra32).has_value(), true);
    EXPECT_EQ(p.botao(), "Desconectar");
}

// "Desconectar" while the dial-up runs ends it: the modem hangs up, the
// port closes and the button reads unlinked.
TEST(EditorZentra32NoPrograma, DesconectarDuranteADiscagemEncerraA) {
    DiscagemNoPrograma d;
    EditorNoPrograma& p = d.p;
    ASSERT_TRUE(d.inicia());
    d.corre([&] { return d.alarme->Etapa() == enlace::TEtapaDiscagem::Conectando; });
    ASSERT_FALSE(d.modem.emDados());
    d.atende = false;  // the call is never answered: the hang-up goes to the modem in command mode
    p.janela->conexao().desconecta();
    d.corre();
    ASSERT_TRUE(waitUntil([&] { return d.encerrada; }, 5000));
    EXPECT_FALSE(d.linkado);
    EXPECT_TRUE(waitUntil([&] { return d.modem.comandos.last() == "ATH0"; }, 2000)) << "the hang-up went out";
    EXPECT_FALSE(p.dm.PortaSerial().Aberta());
    EXPECT_FALSE(p.janela->conexao().ligado());
    EXPECT_EQ(p.botao(), "Conectar");
}

// "Desconectar" on a modem link: the link hangs up ("+++", the pause,
// "ATH0") and only then is the port closed and the line unmarked.
TEST(EditorZentra32NoPrograma, DesconectarNaLinhaDoModemFechaAPortaAposDesligar) {
    DiscagemNoPrograma d;
    EditorNoPrograma& p = d.p;
    p.tempos.esperaDesligarMs = 300;
    ASSERT_TRUE(d.inicia());
    d.corre();
    ASSERT_TRUE(waitUntil([&] { return d.encerrada && p.janela->conexao().ligado(); }, 5000));
    p.janela->conexao().desconecta();
    ASSERT_TRUE(waitUntil([&] { return !d.modem.emDados(); }, 5000)) << "\"+++\" went out";
    testsupport::pause(50);
    EXPECT_TRUE(p.dm.PortaSerial().Aberta()) << "the modem is still hanging up";
    EXPECT_NE(d.modem.comandos.last(), "ATH0");
    d.relogio.advanceMs(300);
    ASSERT_TRUE(waitUntil([&] { return !p.dm.PortaSerial().Aberta(); }, 5000));
    EXPECT_TRUE(waitUntil([&] { return d.modem.comandos.last() == "ATH0"; }, 2000)) << "the hang-up went out";
    EXPECT_FALSE(p.dm.Conectado);
    EXPECT_EQ(p.botao(), "Conectar");
}

// The progress close that refuses the panel's product disconnects the
// editor from inside the link's own end of command: the link ends cleanly.
TEST(EditorZentra32NoPrograma, ProdutoRecusadoNoFechamentoEncerraOEnlace) {
    EditorNoPrograma p;
    p.linha.painel.imagem[enlace::Posicao(63, 17)] = 161;
    ASSERT_TRUE(p.dm.ConectaCabo(1));
    p.janela->conexao().ligaCabo();
    ASSERT_TRUE(waitUntil([&] { return !p.janela->conexao().ligado(); }, 10000));
    EXPECT_FALSE(p.dm.PortaSerial().Aberta());
    EXPECT_EQ(p.botao(), "Conectar");
    testsupport::pause(50);  // the stopped link is freed
}

// The first visit of the client page while linked: the panel's clock in the
// next status reply is compared with the computer's, and only a different
// date makes the link write the computer's date and time.
TEST(EditorZentra32NoPrograma, DataDoPainelDiferenteEhAcertadaNaPrimeiraVisita) {
    for (const bool diferente : {true, false}) {
        SCOPED_TRACE(diferente);
        EditorNoPrograma p;
        TStatusPainel status(p.dm);
        p.janelas.DefineStatus(&status);
        p.tempos.periodoStatusMs = 50;
        const QDate dia = diferente ? QDate(2010, 6, 15) : QDate::currentDate();
        // hour, minute, second, day, month, year of the reply's clock, in BCD
        const QByteArray relogio = QStringLiteral("102030%1").arg(dia.toString("ddMMyy")).toLatin1();
        p.linha.painel.status.replace(2, 6, QByteArray::fromHex(relogio));
        ASSERT_TRUE(p.ligaCabo());
        const auto polls = [&] {
            int n = 0;
            for (const QByteArray& q : p.linha.painel.quadrosRecebidos) n += quint8(q[1]) == 0x36;
            return n;
        };
        ASSERT_TRUE(waitUntil([&] { return polls() >= 3; }, 10000));
        ASSERT_TRUE(p.livre());
        EXPECT_EQ(p.linha.painel.dataHoraGravada.isValid(), diferente);
        if (diferente) EXPECT_EQ(p.linha.painel.dataHoraGravada.date(), QDate::currentDate());
        p.janelas.DefineStatus(nullptr);
    }
}
