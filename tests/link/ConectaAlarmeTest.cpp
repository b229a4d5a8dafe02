/*
 * Runs the dial-up of ConectaAlarme from the first modem command to the checked codes, with
 * simulated devices at the far end of a serial line. A test sets dados and the simulators, calls
 * inicia to connect the signals and start, then executa to alternate real pauses for the bytes
 * with jumps of the manual clock. The error codes, messages and stages land in the fixture's
 * lists, and the AT commands and handshake frames are read back from the simulators. Changes to
 * dados must come before inicia.
 */
#include <gtest/gtest.h>

#include "LinhaSerial.h"
#include "link/ConectaAlarme.h"
#include "link/OnLine.h"
#include "link/TTransporteSerial.h"
#include "platform/ManualClock.h"

using namespace enlace;

namespace {

// The dial-up over a pseudo-terminal to a simulated modem with a simulated
// 3.0 panel behind it, on a manual clock that the test moves to each deadline.
class ConectaAlarmeTest : public ::testing::Test {
protected:
    // EXPECT_TRUE stands here because the fatal ASSERT macros return from the function, which a
    // constructor does not allow.
    ConectaAlarmeTest() {
        estado.Produto = 161;
        EXPECT_TRUE(porta.Abre(1, kVelocidadeModem)) << porta.Erro().toStdString();
        dados.configuracao = QStringList{"V0", "E0", "S7=120"};
        dados.digitoExterno = "0";
        dados.pausa = true;
        dados.telefone = "5551234";
        dados.codigoPC = "1234";
        dados.codigoPainel = "5678";
    }

    void inicia() {
        // Replaces the alarm of an earlier round; the connections made to the old object end with
        // it.
        alarme = std::make_unique<ConectaAlarme>(clock, transporte, transporte, estado, dados);
        QObject::connect(alarme.get(), &ConectaAlarme::ErroConexao, [this](int c) { erros << c; });
        QObject::connect(alarme.get(), &ConectaAlarme::Mensagem, [this](const QString& m) { mensagens << m; });
        QObject::connect(alarme.get(), &ConectaAlarme::EtapaMudou, [this](TEtapaDiscagem e) { etapas << e; });
        // Started last, so that signals sent during Inicia already reach the lists. A test that
        // connects its own slot after inicia misses those.
        alarme->Inicia();
    }

    // Runs the exchange to its end: the line's bytes flow, then the clock
    // moves to the next deadline. `aCada` plays the far end's part; while it
    // acts, the clock stands.
    void executa(const std::function<bool()>& aCada = {}) {
        // The limit of 400 rounds ends a stuck exchange after about 2 s of real time instead of
        // hanging the test run.
        for (int i = 0; i < 400 && !alarme->Terminado(); ++i) {
            testsupport::pause(5);
            // When the far end has acted, the round ends without moving the clock, so its bytes
            // can arrive before a deadline passes.
            if (aCada && aCada()) continue;
            if (const auto ms = alarme->msAteProximo()) clock.advanceMs(*ms);
            alarme->tick();
        }
        testsupport::pause(20);  // the last bytes reach the far end
        // A failed ASSERT returns from this helper alone; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(alarme->Terminado());
    }

    // The modem of the dial-up: the panel's, or the LK70's for an LK70 dial-up.
    sim::SimModem& modemAtivo() { return dados.lk70 ? modemLK70 : modem; }

    // The modem connects the call when the program waits for it.
    bool conectaAoAguardar() {
        // No deadline counts as 0. A next deadline of 1000 ms or less is not taken for the wait
        // for the call, so the modem stays quiet in that round.
        if (modemAtivo().emDados() || alarme->Etapa() != TEtapaDiscagem::Conectando ||
            alarme->msAteProximo().value_or(0) <= 1000)
            return false;
        linha.escreve(modemAtivo().conecta());
        return true;
    }

    QList<QByteArray> handshakes() const {
        QList<QByteArray> r;
        // The frame's second byte is its command, 0x28 for the handshake; the size test below
        // keeps the access to q[1] inside the array.
        for (const QByteArray& q : painel.quadrosRecebidos)
            if (q.size() > 1 && quint8(q[1]) == 0x28) r << q;
        return r;
    }

    // Members are built in this order and destroyed in reverse: the simulators before the modems
    // that refer to them, the line before the port that takes its map, and the alarm last, so it
    // goes before the transport it uses.
    platform::ManualClock clock;
    TTemposEnlace tempos;
    // Product 161 matches estado.Produto, and version 0x35 is what the tests expect in
    // estado.VersaoPainel after the link.
    sim::SimPainelProgramacao painel{sim::SimPainelProgramacao::Modo::ComTag, 161, 0x35};
    sim::SimModem modem{painel};
    sim::SimLK70 lk70;
    sim::SimModem modemLK70{lk70};
    // The modem is looked up anew for each chunk of bytes, so setting dados.lk70 redirects the
    // line without rebuilding it.
    LinhaSerial linha{[this](const QByteArray& b) { return modemAtivo().recebe(b); }};
    TPortaSerial porta{linha.mapa};
    TTransporteSerial transporte{clock, tempos, porta};
    TEstadoProgramacao estado;
    TDadosDiscagem dados;
    std::unique_ptr<ConectaAlarme> alarme;
    QList<int> erros;
    QStringList mensagens;
    QList<TEtapaDiscagem> etapas;
};

}  // namespace

TEST_F(ConectaAlarmeTest, SilentModemGetsSevenResetsThenCode14) {
    modem.mudo = true;
    inicia();
    executa();
    EXPECT_EQ(erros, QList<int>{14});
    // Seven resets before the hang-up ("+++", then one more "ATH0").
    EXPECT_EQ(linha.recebidos.left(linha.recebidos.indexOf("+++")).count("ATH0\r"), 7);
    EXPECT_TRUE(linha.recebidos.endsWith("+++ATH0\r"));
    EXPECT_FALSE(alarme->Linkado());
    // First send at 0, 1 s, then six resends 6 s apart; the hang-up 3 s later.
    EXPECT_EQ(clock.elapsedMs(), 1000 + 6 * 6000 + 3000);
}

TEST_F(ConectaAlarmeTest, DialsAndChecksTheCodes) {
    inicia();
    executa([this] { return conectaAoAguardar(); });
    EXPECT_TRUE(erros.isEmpty()) << erros.value(0);
    ASSERT_TRUE(alarme->Linkado());
    // Each configuration string gets the prefix AT. The dial string is ATDT, the external digit 0,
    // a comma for the pause and the phone number. The parentheses keep the macro from splitting
    // the list at its commas.
    EXPECT_EQ(modem.comandos, (QList<QByteArray>{"ATH0", "ATV0", "ATE0", "ATS7=120", "ATDT0,5551234"}));
    ASSERT_EQ(handshakes().size(), 1);
    // The PC code goes first, then the panel code, both as BCD pairs, then a mode byte of 0. The
    // check is the XOR of the bytes before it, here 0x93.
    EXPECT_EQ(handshakes()[0], ConectaAlarme::QuadroHandshake("1234", "5678", 0));
    EXPECT_EQ(handshakes()[0].toHex(),
              "b3281234567800" + QByteArray::number(0xB3 ^ 0x28 ^ 0x12 ^ 0x34 ^ 0x56 ^ 0x78, 16));
    EXPECT_EQ(estado.VersaoPainel, 0x35);
    // The codes in the device copy: block 25, panel code at 12-13, PC code at 15-16, pairs 3-4 first.
    const int b = 25 * kBytesPorBloco;
    EXPECT_EQ(estado.MatrizPainel[b + 12], 0x78);
    EXPECT_EQ(estado.MatrizPainel[b + 13], 0x56);
    EXPECT_EQ(estado.MatrizPainel[b + 15], 0x34);
    EXPECT_EQ(estado.MatrizPainel[b + 16], 0x12);
    EXPECT_TRUE(mensagens.contains("Códigos corretos."));
    EXPECT_TRUE(transporte.Estado.conectado);
    EXPECT_FALSE(transporte.Estado.modemComandos);
}

TEST_F(ConectaAlarmeTest, CallbackHangsUpAnswersTheSecondRingAndChecksAgain) {
    // Both settings are needed: the request in dados and a phone number in the panel. The next
    // test leaves out the second one.
    dados.callback = true;
    painel.telefoneCallback = true;
    int toques = 0;
    inicia();
    executa([&] {
        if (conectaAoAguardar() || alarme->Etapa() != TEtapaDiscagem::AguardaCallback) return false;
        // Each ring takes a round of its own with the clock standing. The count is above 0 after
        // the increment, so the return reports an action.
        if (toques < 2) {
            linha.escreve(modem.toque());
            return ++toques > 0;
        }
        // The second call connects once ATA is the modem's last command, that is, after the
        // program has answered.
        if (modem.emDados() || !modem.comandos.endsWith("ATA")) return false;
        linha.escreve(modem.conecta());
        return true;
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.value(0);
    ASSERT_TRUE(alarme->Linkado());
    const QList<QByteArray> h = handshakes();
    ASSERT_EQ(h.size(), 2);
    // Byte 6 tells the two handshakes apart: 'V' asks the panel to call back, and 0x00 is the
    // plain check on the returned call.
    EXPECT_EQ(quint8(h[0][6]), 'V');
    EXPECT_EQ(quint8(h[1][6]), 0x00);
    // Skips the reset, the three configuration commands and the dial; what remains is the hang-up
    // and the answer.
    EXPECT_EQ(modem.comandos.mid(5), (QList<QByteArray>{"ATH0", "ATA"}));
    EXPECT_TRUE(linha.recebidos.contains("+++"));

    // The link thread takes over the line and writes a page to the panel.
    OnLine online(clock, tempos, estado, transporte, TModoEnlace{.conectado = true});
    QList<TDesfecho> desfechos;
    QObject::connect(&online, &OnLine::ComandoConcluido, [&](quint8, TDesfecho d) { desfechos << d; });
    // The product and version settle the reply lengths that the transport expects.
    transporte.defineContexto({161, 0x35});
    estado.MatrizPC.fill(0x5A);
    for (int b : {30, 31}) estado.BlocosTransferir[b] = 1;
    ASSERT_TRUE(online.Executa(0xCA));
    for (int i = 0; i < 500 && desfechos.isEmpty(); ++i) {
        testsupport::pause(2);
        // Moves the clock for short waits up to the send pause. Longer deadlines are left alone,
        // so that a reply still on its way does not time out.
        if (const auto ms = online.msAteProximo(); ms && *ms <= tempos.pausaEnvioMs) clock.advanceMs(*ms);
        online.tick();
    }
    EXPECT_EQ(desfechos, QList<TDesfecho>{TDesfecho::Respondido});
    // The first byte of block 30 and the last of block 31 together show that the page arrived from
    // end to end.
    EXPECT_EQ(painel.imagem[30 * kBytesPorBloco], 0x5A);
    EXPECT_EQ(painel.imagem[31 * kBytesPorBloco + 23], 0x5A);
}

TEST_F(ConectaAlarmeTest, PanelWithoutCallbackPhoneGoesOnWithCode16) {
    dados.callback = true;
    inicia();
    executa([this] { return conectaAoAguardar(); });
    // Code 16 is reported, but the first call is kept: the link stands and no second handshake
    // follows.
    EXPECT_EQ(erros, QList<int>{16});
    EXPECT_TRUE(alarme->Linkado());
    EXPECT_EQ(handshakes().size(), 1);
}

TEST_F(ConectaAlarmeTest, WrongProductAndRefusedVersionShowBothInOrder) {
    painel.produtoHandshake = 162;
    painel.imagem[63 * kBytesPorBloco + 14] = 0x70;
    inicia();
    executa([this] { return conectaAoAguardar(); });
    // The wrong product (162 against 161) does not stop the version check, so 12 is followed by 23
    // for the version 0x70.
    EXPECT_EQ(erros, (QList<int>{12, 23}));
    EXPECT_TRUE(mensagens.contains("Painel de alarme incompatível!"));
    EXPECT_TRUE(mensagens.contains("Versão do painel de alarme incompatível com o software!"));
    EXPECT_TRUE(alarme->VersaoRecusada());
    EXPECT_FALSE(alarme->Linkado());
}

TEST_F(ConectaAlarmeTest, WrongCodesGiveCode11) {
    // These bytes differ from the 12 34 56 78 that the program sends, which is what raises code
    // 11.
    painel.codigosHandshake = QByteArray("\x99\x99\x99\x99");
    inicia();
    executa([this] { return conectaAoAguardar(); });
    EXPECT_EQ(erros, QList<int>{11});
    EXPECT_TRUE(mensagens.contains("Cancelando conexão."));
}

TEST_F(ConectaAlarmeTest, LearnsTheAnsweringMachineTimeAndDialsAgain) {
    dados.enganaSecretaria = true;
    QList<int> aprendidos;
    inicia();
    QObject::connect(alarme.get(), &ConectaAlarme::TempoEnganaAprendido, [&](int s) { aprendidos << s; });
    // -1 means not dialled yet; the test for a negative value below keeps the second dial from
    // moving the start time.
    qint64 discou = -1;
    executa([&] {
        if (alarme->Etapa() == TEtapaDiscagem::Discando && discou < 0) discou = clock.elapsedMs();
        // The second ring comes 7 s after the dial: the user presses the button.
        if (alarme->Etapa() == TEtapaDiscagem::EnganaSecretaria && clock.elapsedMs() - discou >= 7000 &&
            aprendidos.isEmpty()) {
            alarme->PressionaBotao();
            return true;
        }
        return conectaAoAguardar();
    });
    EXPECT_TRUE(alarme->Linkado());
    ASSERT_EQ(aprendidos.size(), 1);
    // The clock jumps from deadline to deadline, so the press can fall a little after 7 s; a
    // learned time of 7 or 8 is right.
    EXPECT_GE(aprendidos[0], 7);
    EXPECT_LE(aprendidos[0], 8);
    // After the four setup commands come the first dial, the hang-up at the button press and the
    // second dial.
    EXPECT_EQ(modem.comandos.mid(4), (QList<QByteArray>{"ATDT0,5551234", "ATH0", "ATDT0,5551234"}));
}

// The LK70 is greeted with 0xBB alone; its reply's password bytes must be
// the first four digits of the editor's master password (code 20 else). No
// codes go into the device copy.
TEST_F(ConectaAlarmeTest, LK70IsGreetedAndCheckedByItsMasterPassword) {
    struct Caso {
        const char* senha;
        quint8 modelo;
        bool linkado;
        QList<int> erros;
        const char* mensagem;
    };
    // The simulated reply carries the bytes 12 34, so "123456" and "1234" both match on their
    // first four digits, whichever model byte is sent, and "4321" does not.
    const Caso casos[] = {
        {"123456", 0xBB, true, {}, "Senha do usuário mestre ok!"},
        {"1234", 0x13, true, {}, "Senha do usuário mestre ok!"},
        {"4321", 0xBB, false, {20}, "Senha do usuário mestre não confere!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.senha);
        erros.clear();
        mensagens.clear();
        linha.recebidos.clear();
        // Each round needs a new modem, a cleared transport state and a reopened port; otherwise
        // the call of the round before would carry over.
        modemLK70 = sim::SimModem(lk70);
        lk70.modelo = c.modelo;
        dados.lk70 = true;
        dados.senhaMestre = c.senha;
        estado.Produto = 2;
        // Starts from zeros so that the last check can show that no code was written to the copy.
        estado.MatrizPainel.fill(0);
        transporte.Estado = {};
        ASSERT_TRUE(porta.Abre(1, kVelocidadeModem));
        QList<QByteArray> respostas;
        inicia();
        QObject::connect(alarme.get(), &ConectaAlarme::RespostaLK70, [&](const QByteArray& r) { respostas << r; });
        executa([this] { return conectaAoAguardar(); });
        EXPECT_EQ(alarme->Linkado(), c.linkado);
        EXPECT_EQ(erros, c.erros);
        EXPECT_TRUE(mensagens.contains(QString::fromUtf8(c.mensagem))) << mensagens.join('|').toStdString();
        EXPECT_FALSE(mensagens.contains("Códigos corretos."));
        ASSERT_EQ(respostas.size(), 1);
        EXPECT_EQ(respostas[0], QByteArray("KRV") + char(c.modelo) + QByteArray("\x12\x34", 2));
        // The search begins at the dial command, so the setup bytes before it do not count.
        const QByteArray aposConexao = linha.recebidos.mid(linha.recebidos.indexOf("ATDT"));
        EXPECT_TRUE(aposConexao.contains(QByteArray(1, char(0xBB))));
        EXPECT_FALSE(aposConexao.contains("\xB3\x28"));
        EXPECT_TRUE(
            std::all_of(estado.MatrizPainel.begin(), estado.MatrizPainel.end(), [](quint8 b) { return b == 0; }));
    }
}
