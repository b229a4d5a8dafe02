/*
 * Runs the editor's connection object end to end, over a pseudo-terminal cable or a loopback
 * socket, against a simulated panel, and checks which blocks travel and how links start, fail and
 * end. Starting a link emits a signal on which the fixture visits its page, and that visit starts
 * the block reads. Tests wait until the link is idle, then compare the frames recorded since their
 * last check. A simulated panel is declared before the fixture, so it outlives the link to it.
 * Captions are checked without a link.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "DMDeTeste.h"
#include "LeiturasZentra32.h"
#include "PainelNaLinha.h"
#include "PainelNaRede.h"
#include "link/OnLine.h"
#include "link/TPortaSerial.h"
#include "platform/ManualClock.h"
#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/MembroZentrasV3.h"
#include "programmer/editors/TConexaoEditor147.h"
#include "programmer/editors/TEditorZentra32.h"
#include "support/Wait.h"

using namespace programador;
using testsupport::waitUntil;

namespace {

// A Zentra 32 editor's model and its link to a simulated panel by cable
// (a pseudo-terminal) or by the panel socket; a link that starts visits
// the page `pagina`, as the window does.
struct Ligacao {
    // The body runs once every member is built, so the connection exists when its signal is
    // connected. The handler reads pagina when the signal fires, so a test may choose another
    // first page before linking.
    Ligacao() {
        tempos.pausaEnvioMs = 1;
        tempos.tempoRespostaMs = 2000;
        QObject::connect(&conexao, &TConexaoEditor147::iniciado, [this] { modelo.quadro().visitaPagina(pagina); });
    }

    // The link is up and idle.
    bool livre() {
        // online() is tested for null before Comando() is asked; a link counts as idle when its
        // command is 0.
        return waitUntil([&] { return conexao.online() && conexao.online()->Comando() == 0; }, 20000);
    }
    // Gives only what arrived since the previous call, which is what lets the tests compare page
    // by page.
    QList<int> blocos(sim::SimPainelProgramacao& painel, quint8 comando) { return quadros.blocos(painel, comando); }

    enlace::TTemposEnlace tempos;
    DMDeTeste programa;
    enlace::TDM& dm = programa.dm;
    TEditorZentra32 modelo{dm};
    // Must stay below tempos, dm and modelo: members are built in declaration order and this one
    // uses all three. It is also destroyed before them.
    TConexaoEditor147 conexao{platform::Clock::system(), tempos, dm, modelo.quadro()};
    int pagina = 0;
    QuadrosRecebidos quadros;
};

// Visits every programming page twice: the first visit reads exactly the
// page's blocks, the second nothing; then disconnects.
void VisitaAsPaginas(Ligacao& l, sim::SimPainelProgramacao& painel) {
    // A failed ASSERT leaves only this function, which therefore has to return void; the calling
    // test goes on.
    ASSERT_TRUE(l.livre());
    EXPECT_EQ(l.blocos(painel, 0x88), kLeiturasZentra32[0]);
    // Starts at 1 because the start handler has already visited page 0.
    for (int p = 1; p < int(kLeiturasZentra32.size()); ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(l.modelo.quadro().visitaPagina(p));
        ASSERT_TRUE(l.livre());
        EXPECT_EQ(l.blocos(painel, 0x88), kLeiturasZentra32[p]);
    }
    for (int p = 0; p < int(kLeiturasZentra32.size()); ++p) EXPECT_FALSE(l.modelo.quadro().visitaPagina(p)) << p;
    // The spy must exist before the call. No event loop runs between desconecta and the count, so
    // the end signal has to be emitted within the call.
    QSignalSpy fim(&l.conexao, &TConexaoEditor147::encerrado);
    l.conexao.desconecta();
    EXPECT_EQ(fim.count(), 1);
    EXPECT_FALSE(l.conexao.ligado());
    EXPECT_FALSE(l.modelo.quadro().botoes(0).receberTudo);
    for (int p = 0; p < int(kLeiturasZentra32.size()); ++p) EXPECT_FALSE(l.modelo.quadro().visitada(p)) << p;
}

}  // namespace

// Every connecting caption begins with "Conectar", which is also a complete caption, so matching
// by that prefix would send the serial and ethernet captions to the phone action. Callback shares
// the phone action.
TEST(TConexaoEditor147, AcaoPelaLegenda) {
    struct Caso {
        const char* legenda;
        EAcaoConectar acao;
    };
    for (const Caso& c :
         {Caso{"Desconectar", EAcaoConectar::Desconectar}, Caso{"Conectar via serial", EAcaoConectar::Serial},
          Caso{"Conectar via ethernet", EAcaoConectar::Ethernet}, Caso{"Conectar", EAcaoConectar::Telefone},
          Caso{"Conectar por Callback", EAcaoConectar::Telefone}})
        EXPECT_EQ(AcaoDaLegenda(c.legenda), c.acao) << c.legenda;
    EXPECT_EQ(LegendaDoMenu(ItemMenuConectar(EConexao::Serial)), "Conectar via serial");
    EXPECT_EQ(LegendaDoMenu(ItemMenuConectar(EConexao::Ethernet)), "Conectar via ethernet");
    EXPECT_EQ(LegendaDoMenu(ItemMenuConectar(EConexao::Modem)), "Conectar");
    EXPECT_EQ(LegendaDoMenu(ItemMenuConectar(EConexao::Retorno)), "Conectar por Callback");
}

TEST(TConexaoEditor147, PeloCaboCadaPaginaLeSeusBlocosUmaVez) {
    PainelNaLinha linha;
    Ligacao l;
    // The port map has to be in place before ConectaCabo opens port 1 through it.
    l.dm.DefineMapaPortas(linha.linha.mapa);
    l.dm.VelocidadeCabo = enlace::VelocidadeCabo(160);
    ASSERT_TRUE(l.dm.ConectaCabo(1)) << l.dm.PortaSerial().Erro().toStdString();
    l.conexao.ligaCabo();
    EXPECT_TRUE(l.modelo.quadro().Flags.ModoCabo);
    VisitaAsPaginas(l, linha.painel);
    EXPECT_FALSE(l.dm.PortaSerial().Aberta());

    // A new link reads its first page again.
    ASSERT_TRUE(l.dm.ConectaCabo(1));
    l.conexao.ligaCabo();
    ASSERT_TRUE(l.livre());
    EXPECT_EQ(l.blocos(linha.painel, 0x88), kLeiturasZentra32[0]);
}

TEST(TConexaoEditor147, PelaRedeEntraComASenhaAntes) {
    PainelNaRede rede;
    Ligacao l;
    // The call returns before the socket is up, so the test waits for the first frame. Byte 1 of a
    // frame is its command.
    l.conexao.ligaEthernet("127.0.0.1", rede.porta(), "1234", {"F", {}});
    ASSERT_TRUE(waitUntil([&] { return !rede.painel.quadrosRecebidos.isEmpty(); }, 5000));
    EXPECT_EQ(quint8(rede.painel.quadrosRecebidos.first()[1]), 0x74);
    EXPECT_TRUE(l.modelo.quadro().Flags.ConectadoEthernet);
    // The first page is read once the log-in is answered.
    ASSERT_TRUE(waitUntil([&] { return rede.painel.quadrosRecebidos.size() > 1; }, 5000));
    VisitaAsPaginas(l, rede.painel);
}

TEST(TConexaoEditor147, SocketQueNaoAbreEncerra) {
    QTcpServer fechado;
    // Port 0 lets the system pick a free port. Closing the listener then leaves a port number on
    // which a connection attempt is refused.
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    Ligacao l;
    QSignalSpy erros(&l.conexao, &TConexaoEditor147::erroConexao);
    l.conexao.ligaEthernet("127.0.0.1", porta, "1234", {"F", {}});
    ASSERT_TRUE(waitUntil([&] { return !erros.isEmpty(); }, 5000));
    EXPECT_FALSE(l.conexao.ligado());
    EXPECT_FALSE(l.modelo.quadro().Flags.Conectado);
}

TEST(TConexaoEditor147, SemSenhaNaoEntra) {
    PainelNaRede rede;
    Ligacao l;
    QSignalSpy recusa(&l.conexao, &TConexaoEditor147::senhaInvalida);
    // With an empty password the refusal is decided on this side: the signal comes and the panel
    // has received no frame.
    l.conexao.ligaEthernet("127.0.0.1", rede.porta(), "", {"F", {}});
    ASSERT_TRUE(waitUntil([&] { return !recusa.isEmpty(); }, 5000));
    EXPECT_FALSE(l.conexao.ligado());
    EXPECT_TRUE(rede.painel.quadrosRecebidos.isEmpty());
}

namespace {

QByteArray certificado(const char* nome) {
    QFile f(QStringLiteral(VELTRACOM_TESTS_DIR "/link/certificados/") + nome);
    // A file that can't be opened gives an empty array, so the failure shows up later, when the
    // TLS link is made.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A panel that drops the plain link in the middle of a page read is opened
// again with TLS 2 s later, and there the frame's sends count anew: three
// more unanswered sends (one was lost while the link was down) stay within
// the link's limit, and the page is read.
TEST(TConexaoEditor147, AReopenedLinkCountsItsSendsAnew) {
    PainelNaRede rede;
    rede.tlsAposAPrimeira(QSslCertificate(certificado("painel.pem")), QSslKey(certificado("painel.key"), QSsl::Rsa));
    Ligacao l;
    l.tempos.tempoRespostaMs = 1500;
    l.tempos.intervaloReenvioMs = 1600;
    QSignalSpy erros(&l.conexao, &TConexaoEditor147::erroConexao);
    l.conexao.ligaEthernet("127.0.0.1", rede.porta(), "1234",
                           {"F", QStringLiteral(VELTRACOM_TESTS_DIR "/link/certificados/ca.pem")});
    // The faults are queued after the log-in has arrived, so they fall on the frames that follow
    // it.
    ASSERT_TRUE(waitUntil([&] { return !rede.painel.quadrosRecebidos.isEmpty(); }, 5000));  // the log-in
    for (sim::FalhaPainel f : {sim::FalhaPainel::Silencio, sim::FalhaPainel::Queda, sim::FalhaPainel::Silencio,
                               sim::FalhaPainel::Silencio, sim::FalhaPainel::Silencio})
        rede.painel.programaFalha(f);
    l.quadros.blocos(rede.painel, 0x88);
    const auto lido = [&] { return rede.conexoes == 2 && l.conexao.online() && l.conexao.online()->Comando() == 0; };
    // Also ends on an error or a closed link, so a failure is reported at once and not after the
    // full wait. lido asks for the second connection, because an idle first one would prove
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return !erros.isEmpty() || !l.conexao.ligado() || lido(); }, 60000));
    EXPECT_TRUE(erros.isEmpty()) << erros.value(0).value(0).toInt();
    EXPECT_EQ(rede.conexoes, 2);
    EXPECT_TRUE(l.conexao.ligado());
    QList<int> blocos = l.blocos(rede.painel, 0x88);
    // Removes adjacent repeats only, which is enough because a block is asked again before the
    // next one is: 25, 25, 30, 62 becomes 25, 30, 62.
    blocos.erase(std::unique(blocos.begin(), blocos.end()), blocos.end());  // a block asked again
    EXPECT_EQ(blocos, kLeiturasZentra32[0]);
}

// The first flag says that a link is up and wins over the second. The two members word the modem
// entry differently, yet both captions must lead back to the phone action.
TEST(TConexaoEditor147, LegendaEItemDeModemDoMembro) {
    const TMembro147& v3 = MembroZentrasV3();
    EXPECT_EQ(LegendaBotaoConectar(v3, false, false), "Conectar via serial");
    EXPECT_EQ(LegendaBotaoConectar(v3, false, true), "Conectar por modem") << "once a link has ended";
    EXPECT_EQ(LegendaBotaoConectar(v3, true, true), "Desconectar");
    EXPECT_EQ(LegendaBotaoConectar(MembroZentra32(), false, true), "Conectar");
    EXPECT_EQ(LegendaDoMenu(ItemMenuConectar(v3, EConexao::Modem)), "Conectar por modem");
    EXPECT_EQ(AcaoDaLegenda(LegendaDoMenu(ItemMenuConectar(v3, EConexao::Modem))), EAcaoConectar::Telefone);
    EXPECT_EQ(LegendaDoMenu(ItemMenuConectar(MembroZentra32(), EConexao::Modem)), "Conectar");
}
