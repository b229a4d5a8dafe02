// The module link on the serial cable, end to end: the engine on one end of
// a pseudo-terminal pair, the simulated T520 on the other, the timings
// shortened.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "moduleprogrammer/LayoutsImagem.h"
#include "moduleprogrammer/TModeloModulo.h"
#include "moduleprogrammer/TProtocoloModulo.h"
#include "moduleprogrammer/TTransporteSerialModulo.h"
#include "sim/SimT520.h"
#include "sim/SimT520Serial.h"
#include "support/ChildProcess.h"
#include "support/Wait.h"

using namespace t520;
using testsupport::waitUntil;

namespace {

constexpr int kEsperaMs = 20000;
// This number stands for one end of the pseudo-terminal pair; the transport maps it to the path.
constexpr int kCom = 3;

const TTemposModulo kTempos{.tickSerialMs = 5,
                            .tickRelayMs = 20,
                            .reenvioSerialMs = 200,
                            .reenvioRelayMs = 500,
                            .sessaoMs = 20,
                            .keepAliveMs = 1000,
                            .silencioMs = 30};

// A configuration to write.
void configura(TModeloModulo& m) {
    // The account uses letters as hexadecimal digits. edtLogin2 is left out because its length
    // depends on the layout, so the caller sets it.
    const QList<std::pair<const char*, const char*>> textos{
        {"edtConta", "1A2B"},     {"edtIP1", "veltra.exemplo.com"},
        {"edtPorta1", "2034"},    {"edtIP2", "10.0.0.2"},
        {"edtPorta2", "80"},      {"edtAPN1", "apn.um"},
        {"edtLogin1", "login1"},  {"edtSenha1", "senha1"},
        {"edtAPN2", "apn.dois"},  {"edtPIN1", "1234"},
        {"edtEventoEnt1", "130"}, {"edtKeepAlive", "5"},
    };
    for (const auto& [campo, texto] : textos) m.defineTexto(campo, texto);
    m.marca("optPGM1_TT");
}

class ProtocoloSerial : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::endWithTest(socat);
        socat.start("socat", {"pty,raw,echo=0,link=" + pasta.filePath("programador"),
                              "pty,raw,echo=0,link=" + pasta.filePath("modulo")});
        // socat creates the two links a moment after it starts, and opening a port before then
        // would fail. A failure here keeps the test body from running.
        ASSERT_TRUE(waitUntil([&] {
            return QFileInfo::exists(pasta.filePath("programador")) && QFileInfo::exists(pasta.filePath("modulo"));
        }));
        connect();
    }
    void TearDown() override {
        socat.kill();
        socat.waitForFinished();
    }
    void connect() {
        QObject::connect(&protocolo, &TProtocoloModulo::aviso, [this](const QString& t) { avisos << t; });
    }
    // The module at the other end.
    sim::SimT520& liga(quint8 modelo = sim::SimT520::kPadrao) {
        // Swapping models has a fixed order: the new module is built, the line is pointed at it,
        // and only then does the assignment destroy the old one. Done earlier, the line would
        // answer with a module that no longer exists. The line itself is opened once and kept.
        auto novo = std::make_unique<sim::SimT520>(modelo);
        if (!linha) {
            linha = std::make_unique<sim::SimT520Serial>(*novo, pasta.filePath("modulo"));
            EXPECT_TRUE(linha->abre());
        }
        linha->troca(*novo);
        modulo = std::move(novo);
        return *modulo;
    }
    // "Iniciar conexão com o GPRS" until the whole first read is in.
    void conecta() {
        protocolo.btnIniciarConexaoClick();
        // FSaudado is still down when the click is made, so asking for it as well keeps the wait
        // from ending before the first read has begun.
        ASSERT_TRUE(waitUntil([&] { return protocolo.FSaudado() && !protocolo.FRecebendo(); }, kEsperaMs));
    }
    void escreve() {
        protocolo.btnEnviarProgClick();
        // This waits for the write and the read that follows it, whether they succeed or not; the
        // warnings tell which.
        ASSERT_TRUE(waitUntil([&] { return !protocolo.FEnviando() && !protocolo.FRecebendo(); }, kEsperaMs));
    }
    bool avisou(const QString& texto) {
        // The whole list is searched, so a warning given before the call counts too.
        return waitUntil([&] { return avisos.contains(texto); }, kEsperaMs);
    }

    QTemporaryDir pasta;
    QProcess socat;
    TModeloModulo modelo{{true, false, false}};
    // Port 3 leads to the programmer's end of the pair. Port 7 leads to a path that nothing
    // creates, for the case of a port that cannot open.
    TTransporteSerialModulo transporte{{{kCom, pasta.filePath("programador")}, {7, pasta.filePath("nenhuma")}}, kCom};
    TProtocoloModulo protocolo{modelo, transporte, platform::Clock::system(), kTempos, kCom};
    std::unique_ptr<sim::SimT520> modulo;
    std::unique_ptr<sim::SimT520Serial> linha;  // goes first: it answers with the module
    QStringList avisos;
};

TEST_F(ProtocoloSerial, WakesTheModuleAndReadsEverythingWithTheImei) {
    sim::SimT520& m = liga();
    conecta();
    // How many wake-ups are needed depends on timing, so just a lower bound is checked, while the
    // twelve requests must come once each and in order.
    EXPECT_GE(m.despertares, 1);
    EXPECT_EQ(m.pedidos, QList<char>({'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '['}));
    EXPECT_EQ(modelo.imei(), "351234567890123");
    // A port of zeros is shown as digits, unlike a PIN of zeros, which is shown as blank.
    EXPECT_EQ(modelo.texto("edtPorta1_Mod"), "0000");
    EXPECT_FALSE(protocolo.progresso().visivel);
    EXPECT_TRUE(protocolo.botoes().encerrar);
    EXPECT_FALSE(protocolo.botoes().iniciar);
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(ProtocoloSerial, WritesAndReadsBackInEachLayoutWithoutWarning) {
    struct Caso {
        quint8 modelo;
        char ultima;
    };
    for (const Caso& c :
         {Caso{sim::SimT520::kPadrao, 'j'}, Caso{sim::SimT520::kVersao13, 'j'}, Caso{sim::SimT520::kNesko, 'c'}}) {
        SCOPED_TRACE(int(c.modelo));
        sim::SimT520& m = liga(c.modelo);
        conecta();
        // The fixture builds its model as the standard one and nothing here changes it, so the
        // flags must have followed the connected module.
        EXPECT_EQ(modelo.modo().nesko, c.modelo == sim::SimT520::kNesko);
        EXPECT_EQ(modelo.modo().versao13, c.modelo == sim::SimT520::kVersao13);
        configura(modelo);
        modelo.defineTexto("edtLogin2", modelo.modo().nesko || modelo.modo().versao13 ? "login-de-vinte-e-tres-23"
                                                                                      : "login-de-quinze");
        escreve();
        EXPECT_EQ(m.escritas.back(), c.ultima);
        // From 0x60 to 'j' makes 11 blocks and to 'c' makes 4. An exact count also shows that the
        // write never had to start over.
        EXPECT_EQ(m.escritas.size(), c.ultima - kPrimeiraEscrita + 1);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join('|').toStdString();
        EXPECT_EQ(modelo.texto("edtLogin2_Mod"), modelo.texto("edtLogin2"));
        EXPECT_EQ(modelo.texto("edtConta_Mod"), "1A2B");
        EXPECT_FALSE(modelo.vermelho("edtPorta1"));
        EXPECT_EQ(modelo.imei(), "351234567890123");
        // The link is closed so that the next round can greet a different module from the start.
        protocolo.btnEncerrarConexaoClick();
        ASSERT_TRUE(waitUntil([&] { return !protocolo.ativo(); }, kEsperaMs));
    }
}

TEST_F(ProtocoloSerial, AFieldChangedOnReadBackTurnsRedWithTheWarning) {
    sim::SimT520& m = liga();
    conecta();
    configura(modelo);
    // The change is set after the first read, so it touches the read-back: the first byte of 'X'
    // becomes 99 and port 2034 returns as 9934. The second port lies in the same block and must
    // stay unmarked.
    m.alteracaoNaLeitura = sim::SimT520::TAlteracao{'X', 0, '\x99'};
    escreve();
    EXPECT_TRUE(avisou(TProtocoloModulo::kDiferenca));
    EXPECT_EQ(modelo.texto("edtPorta1_Mod"), "9934");
    EXPECT_TRUE(modelo.vermelho("edtPorta1"));
    EXPECT_FALSE(modelo.vermelho("edtPorta2"));
    // By the time the warning is out the flag is down again, while the field itself remains red.
    EXPECT_FALSE(modelo.FDiferencaEncontrada());
}

TEST_F(ProtocoloSerial, AWrongEchoStartsTheWriteOverUntilTheBound) {
    sim::SimT520& m = liga();
    conecta();
    configura(modelo);
    m.ecosErrados = 1;
    escreve();
    // The one wrong echo answers the first block, so the write goes back to 0x60 and then carries
    // on with 'a'.
    EXPECT_EQ(m.escritas.mid(0, 3), QList<char>({0x60, 0x60, 'a'}));
    EXPECT_TRUE(avisos.isEmpty());

    // Clearing the record leaves just the second write to count. A thousand wrong echoes outlast
    // the allowed restarts, so the first letter appears once for the first attempt and once for
    // each restart.
    m.escritas.clear();
    m.ecosErrados = 1000;
    protocolo.btnEnviarProgClick();
    EXPECT_TRUE(avisou(TProtocoloModulo::kFalhaEnvio));
    EXPECT_EQ(m.escritas.count(kPrimeiraEscrita), 1 + TProtocoloModulo::kReiniciosMaximos);
    EXPECT_FALSE(protocolo.FEnviando());
    EXPECT_TRUE(protocolo.FSaudado()) << "a failed write leaves the link open";
}

TEST_F(ProtocoloSerial, ASilentModuleFailsAfterSixHundredWakeUps) {
    sim::SimT520& m = liga();
    m.silencioso = true;
    protocolo.btnIniciarConexaoClick();
    EXPECT_TRUE(avisou(TProtocoloModulo::kFalhaRecepcao));
    // The engine can give up while its last bytes are still on their way through the
    // pseudo-terminal, so the module's count is awaited instead of read at once.
    EXPECT_TRUE(waitUntil([&] { return m.despertares == TProtocoloModulo::kDespertaresMaximos + 1; }));
    EXPECT_FALSE(protocolo.ativo());
    EXPECT_TRUE(protocolo.botoes().iniciar);
    EXPECT_FALSE(protocolo.botoes().enviar);
}

TEST_F(ProtocoloSerial, FimClosesTheLinkOrWarnsWhenUnanswered) {
    sim::SimT520& m = liga();
    conecta();
    protocolo.btnEncerrarConexaoClick();
    ASSERT_TRUE(waitUntil([&] { return !protocolo.ativo(); }, kEsperaMs));
    EXPECT_FALSE(protocolo.FSaudado());
    EXPECT_TRUE(protocolo.botoes().iniciar);
    EXPECT_TRUE(avisos.isEmpty());

    // Connecting again shows that a normal close leaves the engine and the module ready for
    // another link.
    conecta();
    m.respondeFim = false;
    // The module keeps counting from the first close, so the second one is measured as a
    // difference.
    const int antes = m.fins;
    protocolo.btnEncerrarConexaoClick();
    EXPECT_TRUE(avisou(TProtocoloModulo::kSemResposta));
    EXPECT_TRUE(waitUntil([&] { return m.fins - antes == 1 + TProtocoloModulo::kTicksFim + 1; })) << m.fins - antes;
    EXPECT_FALSE(protocolo.ativo());
    EXPECT_TRUE(protocolo.botoes().iniciar);
}

TEST_F(ProtocoloSerial, APortThatCannotOpenIsNamed) {
    // The transport and the engine hold the port number separately: one opens it and the other
    // names it in the warning, so both are changed.
    transporte.definePorta(7);
    protocolo.definePorta(7);
    protocolo.btnIniciarConexaoClick();
    // There is no wait here, since the failure to open is reported before the click returns.
    EXPECT_EQ(avisos, QStringList{TProtocoloModulo::textoPortaFechada(7)});
    EXPECT_FALSE(protocolo.ativo());
}

}  // namespace
