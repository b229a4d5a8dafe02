/*
 * Drives one OnLine link against a simulated panel on a manual clock, so time-outs and resends run
 * without real waiting. A test builds an Enlace, plants faults or settings in the panel, flags
 * blocks in the shared state, starts a command with Executa and lets roda carry it forward. Frames
 * leave through the fake transport, which records them in enviados and brings back the panel's
 * answers on entrega. Results are read from the collected signals, the block flags and the number
 * of frames sent, which shows how many attempts a command took.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "RespostaFixture.h"
#include "TransporteFalso.h"
#include "link/OnLine.h"
#include "platform/ManualClock.h"

using namespace enlace;
using sim::FalhaPainel;
using sim::SimPainelProgramacao;

// Lets a QVariant carry TDesfecho. The macro specialises a Qt template, so it has to stand outside
// any namespace and name the type in full.
Q_DECLARE_METATYPE(enlace::TDesfecho)

namespace {

// The whole link for one test. The members that OnLine is built from are declared before it, so
// they exist first and outlive it; transporte likewise takes the address of painel and must follow
// it.
struct Enlace {
    explicit Enlace(TModoEnlace modo, int produto = 160, quint8 versao = 0x35)
        : painel(SimPainelProgramacao::Modo::ComTag, produto, versao) {
        // The state gets the same product and version as the simulated panel, before OnLine is
        // built, so both ends agree on the reply formats.
        estado.Produto = produto;
        estado.VersaoParametro = versao;
        online = std::make_unique<OnLine>(clock, tempos, estado, transporte, modo);
        // These connections have no receiver object, so the lambdas run directly inside the emit.
        // The lists are already filled when a call such as Cancela returns, with no event loop.
        QObject::connect(online.get(), &OnLine::ComandoConcluido, [this](quint8, TDesfecho d) { desfechos << d; });
        QObject::connect(online.get(), &OnLine::ErroConexao, [this](int c) { erros << c; });
        QObject::connect(online.get(), &OnLine::Mensagem, [this](const QString& m) { mensagens << m; });
    }

    // Runs the clock deadline by deadline, the panel's answers delivered after each step.
    void roda(qint64 ateMs = 10'000'000) {
        // ateMs is a point on the clock, not a duration: after roda(20000), a plain roda() goes on
        // from where the first one stopped.
        while (clock.elapsedMs() < ateMs) {
            transporte.entrega();
            const auto ms = online->msAteProximo();
            // No deadline means that the link waits for nothing more; going on would read an empty
            // optional.
            if (!ms) break;
            // The step is cut at the limit, so a test can stop in the middle of a wait.
            clock.advanceMs(std::min(*ms, ateMs - clock.elapsedMs()));
            online->tick();
        }
        transporte.entrega();
    }
    QList<qint64> temposEnvio;

    platform::ManualClock clock;
    TTemposEnlace tempos;
    TEstadoProgramacao estado;
    SimPainelProgramacao painel;
    TransporteFalso transporte{&painel};
    std::unique_ptr<OnLine> online;
    QList<TDesfecho> desfechos;
    QList<int> erros;
    QStringList mensagens;
};

TEST(OnLineTest, CaboMudoSeisEnviosDepoisCodigo18EFimDoEnlace) {
    Enlace e({.cabo = true, .conectado = true});
    QSignalSpy fim(e.online.get(), &OnLine::FimOnLine);
    // 100 silent frames are far more than the link will try, so it is the link's own limit that
    // ends the command.
    e.painel.programaFalha(FalhaPainel::Silencio, 100);
    e.estado.BlocosTransferir[10] = 1;
    ASSERT_TRUE(e.online->Executa(0x88));
    EXPECT_FALSE(e.online->Executa(0x92));  // refused while a command runs
    e.roda();
    EXPECT_EQ(e.transporte.enviados.size(), 6);
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::EnviosEsgotados});
    EXPECT_EQ(e.erros, QList<int>{18});
    EXPECT_EQ(fim.count(), 1);
    EXPECT_TRUE(e.online->Terminado());
    EXPECT_EQ(e.estado.BlocosTransferir[10], 1);  // not moved: still flagged
}

TEST(OnLineTest, OcupadoSemprePorTipoDeEnlace) {
    struct Caso {
        TModoEnlace modo;
        int envios;
        TDesfecho desfecho;
        QList<int> erros;
    };
    // The same endless busy answer ends differently by line: on the connected cable 4 sends, then
    // code 18; on the default mode 5 sends, then the outcome Ocupado with no error code.
    for (const Caso& c : {Caso{{.cabo = true, .conectado = true}, 4, TDesfecho::EnviosEsgotados, {18}},
                          Caso{{}, 5, TDesfecho::Ocupado, {}}}) {
        Enlace e(c.modo);
        e.painel.programaFalha(FalhaPainel::Ocupado, 100);
        ASSERT_TRUE(e.online->Executa(0x92));
        e.roda();
        // Only frames starting with 0xB3 count, because enviados also holds modem text such as
        // "+++" when a modem line is hung up.
        const int frames = int(std::count_if(e.transporte.enviados.begin(), e.transporte.enviados.end(),
                                             [](const QByteArray& q) { return q.startsWith("\xb3"); }));
        EXPECT_EQ(frames, c.envios);
        EXPECT_EQ(e.desfechos, QList<TDesfecho>{c.desfecho});
        EXPECT_EQ(e.erros, c.erros);
    }
}

// Faults are used up in the order they are planted, one per frame. Block 3 is written despite its
// split reply and loses its flag; the refusal of block 4 ends the command, so 4 and 5 keep theirs
// and a later write can pick them up. A refusal neither raises an error code nor ends the link.
TEST(OnLineTest, RecusaNaEscritaDeixaOsBlocosNaoGravadosMarcados) {
    Enlace e({.cabo = true});
    for (int b : {3, 4, 5}) e.estado.BlocosTransferir[b] = 1;
    e.estado.MatrizPC.fill(0x5A);
    e.painel.programaFalha(FalhaPainel::Partida);  // block 3 arrives in two reads
    e.painel.programaFalha(FalhaPainel::Recusa);   // block 4 is refused
    ASSERT_TRUE(e.online->Executa(0xCA));
    e.roda();
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::Recusado});
    EXPECT_TRUE(e.erros.isEmpty());
    EXPECT_FALSE(e.online->Terminado());
    EXPECT_EQ(e.estado.BlocosTransferir[3], 0);
    EXPECT_EQ(e.estado.BlocosTransferir[4], 1);
    EXPECT_EQ(e.estado.BlocosTransferir[5], 1);
    EXPECT_EQ(e.painel.imagem[3 * 24], 0x5A);
    // The copy of the panel's image follows the accepted write: block 3 starts at byte 3 * 24 =
    // 72.
    EXPECT_EQ(e.estado.MatrizPainel[3 * 24], 0x5A);
}

TEST(OnLineTest, EscritaDoBloco62AceitaOEcoDoPrimeiroByte) {
    Enlace e({.cabo = true});
    e.estado.BlocosTransferir[62] = 1;
    e.estado.MatrizPC.fill(0x33);
    ASSERT_TRUE(e.online->Executa(0xCA));
    e.roda();
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::Respondido});
    // A single frame shows that the first reply was accepted; an unrecognised one would have led
    // to resends.
    EXPECT_EQ(e.transporte.enviados.size(), 1);
}

// Each read brings a pair of blocks, so flagging 8 and 20 also fills 9 and 21. With 4-digit
// passwords the third byte of each group of three is stored as 0xFF whatever the panel sent: in
// block 8 that is i = 2, 5, 8 and so on up to 23.
TEST(OnLineTest, LeituraComSenhasDe4DigitosMascaraUmByteEmTres) {
    Enlace e({.cabo = true}, 5);
    QSignalSpy lida(e.online.get(), &OnLine::LeituraConcluida);
    e.estado.DigitosSenha = 4;
    for (int b : {8, 20}) e.estado.BlocosTransferir[b] = 1;
    ASSERT_TRUE(e.online->Executa(0x88));
    e.roda();
    EXPECT_EQ(lida.count(), 1);
    for (int b : {8, 9, 20, 21})
        for (int i = 0; i < 24; ++i) {
            const int pos = b * 24 + i;
            EXPECT_EQ(e.estado.MatrizPainel[pos], i % 3 == 2 ? 0xFF : e.painel.imagem[pos]) << b << " " << i;
            EXPECT_EQ(e.estado.BlocosRecebidos[b], 1);
        }

    // With 6 digits the third byte carries password digits, so byte 8 * 24 + 2 = 194 must arrive
    // unmasked.
    Enlace seis({.cabo = true}, 5);
    seis.estado.DigitosSenha = 6;
    seis.estado.BlocosTransferir[8] = seis.estado.BlocosTransferir[20] = 1;
    seis.online->Executa(0x88);
    seis.roda();
    EXPECT_EQ(seis.estado.MatrizPainel[8 * 24 + 2], seis.painel.imagem[8 * 24 + 2]);
}

// The date and time travel under 0xCA, the same command byte as block writes. The ten flagged
// blocks must therefore not turn this into a block write: one frame goes out and the command is
// done.
TEST(OnLineTest, DataHoraEmUmQuadroQuaisquerQueSejamOsBlocosMarcados) {
    Enlace e({.cabo = true});
    e.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));
    for (int b = 0; b < 10; ++b) e.estado.BlocosTransferir[b] = 1;
    ASSERT_TRUE(e.online->PEnviarDataHora());
    e.roda();
    EXPECT_EQ(e.transporte.enviados.size(), 1);
    EXPECT_EQ(e.painel.dataHoraGravada, QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::Respondido});
}

// An arm request is a status command with data, and a status reply alone does not settle it: the
// link asks again until the reply shows the panel armed. Here the panel arms at the third request,
// so 3 frames are sent; if it never arms in time, the link gives up after 6 with code 18.
TEST(OnLineTest, ArmarRepeteAteOStatusMostrarArmado) {
    Enlace feito({.cabo = true, .monitorAberto = true, .monitor147 = true});
    feito.painel.armarAposPedidos = 3;
    ASSERT_TRUE(feito.online->Executa(0x36, QByteArray(4, '\0'), 1));
    feito.roda();
    EXPECT_EQ(feito.transporte.enviados.size(), 3);
    EXPECT_EQ(feito.desfechos, QList<TDesfecho>{TDesfecho::Respondido});

    Enlace nunca({.cabo = true, .monitorAberto = true, .monitor147 = true});
    nunca.painel.armarAposPedidos = 100;
    nunca.online->Executa(0x36, QByteArray(4, '\0'), 1);
    nunca.roda();
    EXPECT_EQ(nunca.transporte.enviados.size(), 6);
    EXPECT_EQ(nunca.erros, QList<int>{18});

    // A plain status request is settled by the first status reply.
    Enlace status({.cabo = true, .monitorAberto = true});
    QSignalSpy recebido(status.online.get(), &OnLine::StatusRecebido);
    status.online->Executa(0x36);
    status.roda();
    EXPECT_EQ(status.transporte.enviados.size(), 1);
    EXPECT_EQ(recebido.count(), 1);
}

TEST(OnLineTest, ParadaDaJanelaNaoECodigo18) {
    Enlace e({});  // a modem line: hung up at the end
    QSignalSpy fim(e.online.get(), &OnLine::FimOnLine);
    e.painel.programaFalha(FalhaPainel::Silencio, 100);
    e.online->Executa(0x92);
    // Stops while the command is still unanswered, so that Para interrupts a live wait. The next
    // roda lets the hang-up run its course.
    e.roda(20000);
    e.online->Para();
    e.roda();
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::Parado});
    EXPECT_TRUE(e.erros.isEmpty());
    ASSERT_GE(e.transporte.enviados.size(), 2);
    // The hang-up must be the last thing on the line: the escape to command mode first, then the
    // hang-up command, which the modem would otherwise pass on as data.
    EXPECT_EQ(e.transporte.enviados.mid(e.transporte.enviados.size() - 2), (QList<QByteArray>{"+++", "ATH0\r"}));
    EXPECT_EQ(fim.count(), 1);
}

// A command whose frame can't be built is refused before it takes the link: Comando stays 0,
// nothing is sent, and the valid password that follows is accepted at once.
TEST(OnLineTest, ParametrosSemQuadroRecusamOComando) {
    Enlace e({.cabo = true, .direto = true});
    EXPECT_FALSE(e.online->Executa(0x74, "12a4"));  // not a 4- or 6-digit password
    EXPECT_FALSE(e.online->Executa(0x80, QByteArray(9, 'x')));  // a learn text longer than its frame
    EXPECT_EQ(e.online->Comando(), 0);
    EXPECT_TRUE(e.transporte.enviados.isEmpty());
    EXPECT_TRUE(e.online->Executa(0x74, "1234"));
}

// Unlike Para, Cancela ends only the command. The unread block keeps its flag, and the link
// accepts a new command straight away.
TEST(OnLineTest, CancelarTerminaOComandoMasNaoOEnlace) {
    Enlace e({.cabo = true});
    e.painel.programaFalha(FalhaPainel::Silencio, 100);
    e.estado.BlocosTransferir[7] = 1;
    e.online->Executa(0x88);
    e.roda(20000);
    e.online->Cancela();
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::Parado});
    EXPECT_FALSE(e.online->Terminado());
    EXPECT_EQ(e.estado.BlocosTransferir[7], 1);
    EXPECT_TRUE(e.online->Executa(0x92));
}

// The panel does answer here, but with a refused channel. That answer counts as a failed attempt,
// so the command ends after 6 sends like a silent one, with a message as well.
TEST(OnLineTest, CanalRecusadoReenviaEContaNoLimite) {
    Enlace e({.cabo = true});
    e.painel.resultadoAprender = 0;
    e.online->Executa(0x89, QByteArray(1, '\x02'));
    e.roda();
    EXPECT_EQ(e.transporte.enviados.size(), 6);
    EXPECT_EQ(e.erros, QList<int>{18});
    EXPECT_TRUE(e.mensagens.value(0).startsWith("Não foi possível enviar a programação."));
}

}  // namespace

namespace {

// Each 24-byte package holds four 6-byte records. The second package has an all-0xFF record after
// "EEEEEE", which ends the download, so the "Z" bytes behind it are never followed by another
// request. In the third byte of the frame 'U' asks for the next package and 0 repeats the last:
// 'U' is lost, 0 brings the first package, 'U' brings the second.
TEST(OnLineTest, BufferDe70BlocosTerminaNoPrimeiroRegistroTodoFF) {
    Enlace e({.cabo = true}, 5);
    QList<std::array<QByteArray, 4>> pacotes;
    QObject::connect(e.online.get(), &OnLine::PacoteBuffer, [&] { pacotes << e.estado.PacotesBuffer; });
    e.painel.pacotesBuffer = {QByteArray("AAAAAABBBBBBCCCCCCDDDDDD"),
                              QByteArray("EEEEEE") + QByteArray(6, char(0xFF)) + QByteArray(12, 'Z')};
    e.painel.programaFalha(FalhaPainel::Silencio);  // the first "U" goes unanswered: the same package again
    ASSERT_TRUE(e.online->Executa(0xE2));
    e.roda();
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::Respondido});
    ASSERT_EQ(pacotes.size(), 2);
    EXPECT_EQ(pacotes[0][3], "DDDDDD");
    EXPECT_EQ(pacotes[1][0], "EEEEEE");
    const QList<QByteArray>& q = e.transporte.enviados;
    ASSERT_EQ(q.size(), 3);
    EXPECT_EQ(q[0][2], 'U');
    EXPECT_EQ(q[1][2], '\0');  // resent after the silence
    EXPECT_EQ(q[2][2], 'U');
}

}  // namespace

namespace {

// Only the date is compared: 17/12 09:00 is eight minutes behind the clock and is left alone,
// while 16/12 23:59 costs one extra frame that sets the panel. The check answers the first status
// only, so the later request adds exactly one frame in both cases.
TEST(OnLineTest, PrimeiroStatusComOutraDataAcertaORelogioDoPainel) {
    for (const char* data : {"16/12/2026 23:59", "17/12/2026 09:00"}) {
        Enlace e({.cabo = true, .monitor = true});
        e.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));
        QObject::connect(e.online.get(), &OnLine::StatusRecebido, [&] { e.online->DefineDataPainel(data); });
        e.online->Inicia();
        e.roda();
        const bool acerta = QByteArray(data).startsWith("16");
        EXPECT_EQ(e.transporte.enviados.size(), acerta ? 2 : 1) << data;
        EXPECT_EQ(e.painel.dataHoraGravada.isValid(), acerta) << data;
        // Later status replies do not ask again.
        e.online->Executa(0x36);
        e.roda();
        EXPECT_EQ(e.transporte.enviados.size(), acerta ? 3 : 2) << data;
    }
}

}  // namespace

namespace {

TEST(OnLineTest, ListaDeAprenderEnviaCadaEntradaEAtualiza) {
    Enlace e({.cabo = true});
    QList<QByteArray> lista = {"22222", "33333"};
    // The link sends RegistroAprender first, then calls this for each further entry; nullopt ends
    // the list. That gives three frames, for "11111", "22222" and "33333".
    e.online->DefineListaAprender([&]() -> std::optional<QByteArray> {
        if (lista.isEmpty()) return std::nullopt;
        return lista.takeFirst();
    });
    QSignalSpy atualiza(e.online.get(), &OnLine::AtualizaLista);
    e.estado.RegistroAprender = "11111";
    ASSERT_TRUE(e.online->Executa(0x86));
    e.roda();
    ASSERT_EQ(e.transporte.enviados.size(), 3);
    EXPECT_EQ(e.transporte.enviados[2].mid(2, 5), "33333");
    EXPECT_EQ(atualiza.count(), 1);

    // A refused entry ends the list with its message.
    Enlace r({.cabo = true});
    r.painel.resultadoAprender = 3;
    QList<QByteArray> resto = {"22222"};
    r.online->DefineListaAprender([&]() -> std::optional<QByteArray> {
        if (resto.isEmpty()) return std::nullopt;
        return resto.takeFirst();
    });
    r.estado.RegistroAprender = "11111";
    r.online->Executa(0x86);
    r.roda();
    // One frame only: the refusal stops the list before "22222" is sent.
    EXPECT_EQ(r.transporte.enviados.size(), 1);
    EXPECT_TRUE(r.mensagens.value(0).startsWith("A central já possui 32 sensores"));
}

}  // namespace

TEST(OnLineTest, EventDownloadShowsAnotherCommandsReplyAndLeavesStatusToTheMonitor) {
    Enlace e({}, 4, 0x10);
    QSignalSpy completo(e.online.get(), &OnLine::ProgressoCompleto);
    e.painel.programaFalha(FalhaPainel::Silencio, 1);
    ASSERT_TRUE(e.online->Executa(0xE2));
    e.roda(1000);  // the first request is out, unanswered
    ASSERT_EQ(e.transporte.enviados.size(), 1);
    const QByteArray status = Resposta(0x36, {}, 33);
    const QByteArray leitura = Resposta(0x88, QByteArray(1, '\0'), 54);
    // Both replies are put straight on the transport's signal, past the panel. The status reply
    // produces no message, the block read is shown as text, and neither one settles or stops the
    // download.
    emit e.transporte.resposta(status);
    emit e.transporte.resposta(leitura);
    EXPECT_EQ(e.mensagens, QStringList{"Not E2: " + QString::fromLatin1(leitura)});
    EXPECT_EQ(e.online->Comando(), 0xE2);
    e.roda();
    ASSERT_EQ(e.transporte.enviados.size(), 2);
    EXPECT_EQ(e.transporte.enviados[1][2], '\0');  // the same package asked for again
    EXPECT_EQ(e.desfechos, QList<TDesfecho>{TDesfecho::Respondido});
    EXPECT_EQ(completo.count(), 1);
}
