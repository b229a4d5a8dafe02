/*
 * Runs the wireless device editor against a simulated panel and a fake window, then checks the
 * bytes sent, the tables and what the user is shown. A dialog entry is checked first, then goes
 * either into the table as a file row (ARQUIVO_TXT "1", shown in red) or over the link, where the
 * panel's answer decides. Calls that use the link just start the work; roda lets the exchange run,
 * so results are read after it. Reading comandos or parametros also empties the record of sent
 * frames, so the order of those checks matters.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "SemFioSimulado.h"
#include "link/Imagem.h"
#include "programmer/editors/TabelasSemFio.h"

using namespace programador;
using enlace::Posicao;
using enlace::TTipoDispositivo;

namespace {

constexpr auto kSensor = TTipoDispositivo::Sensor;
constexpr auto kControle = TTipoDispositivo::Controle;
constexpr auto kTeclado = TTipoDispositivo::Teclado;

QByteArray Bytes(std::initializer_list<int> valores) {
    QByteArray r;
    for (const int v : valores) r += char(v);
    return r;
}

// Reads one column from top to bottom, so comparing it with a list checks the order of the rows as
// well as their values.
QStringList Coluna(const enlace::TTabelaDispositivos& t, const QString& coluna) {
    QStringList l;
    for (int i = 0; i < t.Quantidade(); ++i) l << t.Linha(i).value(coluna).toString();
    return l;
}

// A sensor as the panel lists it (15 bytes): serial, zone, version 1.0, the rest 0.
QByteArray SensorDoPainel(quint32 serie, int zona) {
    // The serial goes most significant byte first: 2952790016 is 0xB0000000 and gives B0 00 00 00.
    // The masks keep each shifted value within one byte.
    QByteArray r =
        Bytes({int(serie >> 24), int(serie >> 16 & 0xFF), int(serie >> 8 & 0xFF), int(serie & 0xFF), zona, 0x10});
    return r.leftJustified(15, '\0');
}

}  // namespace

TEST(TSemFioZentra32, SensorAprendidoEnviaSerieEZonaEOResultadoDecide) {
    // One row per answer of the panel to a learned sensor: whether the dialog closes and which
    // text appears. Answer 0 is the one that keeps the dialog open, so that the user can send the
    // same entry again.
    struct Caso {
        quint8 resultado;
        bool fecha;
        QString mensagem;
    };
    const Caso casos[] = {
        {1, true, {}},
        {0, false, QString::fromUtf8("Não foi possível enviar a programação.\rEnvie a programação novamente.")},
        {2, true, QString::fromUtf8("Este sensor já esta programado.\rNão é possível programá-lo novamente.")},
        {3, true,
         QString::fromUtf8("A central já possui 32 sensores programados.\rNão é possível programar mais sensores")},
    };
    for (const Caso& c : casos) {
        SemFioSimulado s;
        // The answer has to be set before roda, since that is when the panel receives the command
        // and replies.
        s.e.painel.resultadoAprender = c.resultado;
        QSignalSpy mensagens(s.e.online.get(), &enlace::OnLine::Mensagem);
        s.semFio.Aprender(kSensor);
        ASSERT_EQ(s.janela.abertos, QList{kSensor});
        const auto confirmacao = s.semFio.Confirma(kSensor, {"3000000005", 7});
        // Passing the checks is not enough to close the dialog over a link: it waits here, and
        // janela.fechados is looked at after roda.
        EXPECT_EQ(confirmacao.desfecho, TSemFioZentra32::TDesfechoDialogo::Aguarda);
        s.roda();
        // 3000000005 is 0xB2D05E05, so the four serial bytes are B2 D0 5E 05, followed by the zone
        // in a fifth byte.
        EXPECT_EQ(s.parametros(0x80), QList{Bytes({0xB2, 0xD0, 0x5E, 0x05, 7})}) << "serial 3000000005 and zone 7";
        EXPECT_EQ(s.janela.fechados.size(), c.fecha ? 1 : 0) << int(c.resultado);
        EXPECT_EQ(mensagens.isEmpty() ? QString() : mensagens.first().first().toString(), c.mensagem);
        EXPECT_EQ(s.janela.mensagens, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << "shown once";
        const auto& t = s.semFio.tabela(kSensor);
        // A row appears when the panel accepts the sensor, not when it is sent; the other three
        // answers leave the table empty.
        EXPECT_EQ(t.Quantidade(), c.resultado == 1 ? 1 : 0);
        if (c.resultado == 1) {
            EXPECT_EQ(t.Linha(0).value("NUM_SERIE_PK"), "3000000005");
            EXPECT_EQ(t.Linha(0).value("ZONA"), "07");
            // "0" marks a device the panel holds, so the row is not sent again as one from a file.
            EXPECT_EQ(t.Linha(0).value("ARQUIVO_TXT"), "0");
        }
    }
}

// The order of the checks shows in the rows with two errors: "123456789" with zone 0 is refused
// for its serial, not for the zone. The length comes first, then the limit, then the choice. The
// limit 4294967295 is the largest value that fits the four serial bytes of a record, so 4294967296
// is refused although it has ten digits.
TEST(TSemFioZentra32, ConferenciaDosDialogos) {
    struct Caso {
        TTipoDispositivo tipo;
        TEntradaAprender entrada;
        std::optional<TCampoAprender> campo;
        const char* texto;
    };
    const Caso casos[] = {
        {kSensor, {"123456789", 1}, TCampoAprender::Serie, "O número serial deve conter 10 dígitos!"},
        {kSensor, {"123456789", 0}, TCampoAprender::Serie, "O número serial deve conter 10 dígitos!"},
        {kSensor, {"12345678a9", 1}, TCampoAprender::Serie, "O número serial deve conter 10 dígitos!"},
        {kSensor, {"4294967296", 1}, TCampoAprender::Serie, "O número serial deve ser no máximo 4294967295!"},
        {kSensor, {"9999999999", 1}, TCampoAprender::Serie, "O número serial deve ser no máximo 4294967295!"},
        {kSensor, {"4294967295", 0}, TCampoAprender::Escolha, "Selecione uma zona!"},
        {kControle, {"1000000000", 0}, TCampoAprender::Escolha, "Selecione um usuário!"},
        {kTeclado, {"1000000000", 0}, TCampoAprender::Escolha, "Selecione o endereço!"},
        {kSensor, {"4294967295", 32}, std::nullopt, ""},
        {kControle, {"0000000001", 1}, std::nullopt, ""},
    };
    for (const Caso& c : casos) {
        const auto recusa = ConfereEntrada(c.tipo, c.entrada);
        // Stops the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(recusa.has_value(), c.campo.has_value()) << c.entrada.serie.toStdString();
        if (!recusa) continue;
        EXPECT_EQ(recusa->campo, *c.campo) << c.entrada.serie.toStdString();
        EXPECT_EQ(recusa->texto, QString::fromUtf8(c.texto)) << c.entrada.serie.toStdString();
    }
    // The records: serial bytes most significant first, the master is user 0.
    EXPECT_EQ(RegistroAprender(kSensor, DispositivoDaEntrada(kSensor, {"1000000000", 32})),
              Bytes({0x3B, 0x9A, 0xCA, 0x00, 32}));
    // The control's choice counts from 1 but the record counts from 0, so choice 1 is sent as user
    // 0. Zones and keypad addresses go out as chosen: 32 stays 32 and 4 stays 4.
    EXPECT_EQ(RegistroAprender(kControle, DispositivoDaEntrada(kControle, {"4294967295", 1, {9, 5, 0, 4}})),
              Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 9, 5, 0, 4}));
    // 258 is 0x0102, which gives the bytes 0, 0, 1, 2; the leading zeros typed to reach ten digits
    // do not change the number.
    EXPECT_EQ(RegistroAprender(kTeclado, DispositivoDaEntrada(kTeclado, {"0000000258", 4})), Bytes({0, 0, 1, 2, 4}));
}

TEST(TSemFioZentra32, SemEnlaceOKNaoFazNadaEmModoArquivoGravaATabela) {
    SemFioSimulado s;
    s.semFio.defineEnlace(nullptr);
    // Both modes are tried, since file mode sends nothing and could be expected to work without a
    // link; it still gives Nada and leaves the table as it was.
    for (const bool arquivo : {false, true}) {
        s.semFio.ProgramacaoArquivo = arquivo;
        EXPECT_EQ(s.semFio.Confirma(kControle, {"1000000000", 3}).desfecho, TSemFioZentra32::TDesfechoDialogo::Nada);
        EXPECT_EQ(s.semFio.tabela(kControle).Quantidade(), 0) << "no link: not even a file's list changes";
    }
    // Nine digits: the entry is checked before the link is looked for, so a wrong serial is
    // refused instead of giving Nada.
    EXPECT_EQ(s.semFio.Confirma(kControle, {"100000000", 3}).desfecho, TSemFioZentra32::TDesfechoDialogo::Recusado)
        << "the balloons still show";

    // ProgramacaoArquivo is still true from the last turn of the loop, so with the link back the
    // entry goes straight into the table and the dialog can close at once.
    s.semFio.defineEnlace(s.e.online.get());
    EXPECT_EQ(s.semFio.Confirma(kControle, {"1000000000", 3, {9, 8, 7, 6}}).desfecho,
              TSemFioZentra32::TDesfechoDialogo::Fecha);
    const auto& t = s.semFio.tabela(kControle);
    ASSERT_EQ(t.Quantidade(), 1);
    // Choice 3 is stored as user 02, the same count from 0 as in the record sent to the panel.
    EXPECT_EQ(t.Linha(0).value("USUARIO"), "02");
    EXPECT_EQ(Coluna(t, "TECLA1") + Coluna(t, "TECLA4"), (QStringList{"09", "06"}));
    EXPECT_EQ(t.Linha(0).value("ARQUIVO_TXT"), "1");

    // "Editar" on the red row changes it in place.
    s.semFio.Editar(kControle, 0);
    ASSERT_TRUE(s.janela.alterar);
    // The dialog gets the choice counted from 1 again, so the stored 02 comes back as 3. Handing
    // over the stored number would shift the user by one on each edit.
    EXPECT_EQ(s.janela.alterar->item, 3);
    EXPECT_TRUE(s.semFio.ProgramacaoArquivo);
    s.semFio.Confirma(kControle, {"1000000000", 1, {0, 0, 0, 0}});
    // Tells the editor that the dialog is gone once the change is confirmed; the table must still
    // hold one row, now for user 00, and not a second one.
    s.semFio.DialogoFechado(kControle);
    ASSERT_EQ(t.Quantidade(), 1);
    EXPECT_EQ(t.Linha(0).value("USUARIO"), "00");
    // The whole edit was made in file mode, so not one frame may have reached the transport.
    EXPECT_TRUE(s.e.transporte.enviados.isEmpty());
}

// Mixes three file rows with a sensor the panel already holds, and lets the panel refuse the
// third. The accepted rows must come back from the panel's own list, while the refused one
// survives the reread as a file row, so the user can still see it and send it again.
TEST(TSemFioZentra32, AprenderTodosEnviaAsLinhasVermelhasEUmaRecusadaFicaVermelha) {
    SemFioSimulado s;
    s.semFio.ProgramacaoArquivo = true;
    for (const auto& [serie, zona] : {std::pair{"3000000001", 1}, {"3000000002", 2}, {"3000000003", 3}})
        s.semFio.Confirma(kSensor, {serie, zona});
    s.e.painel.sensores << SensorDoPainel(2952790016u, 9);
    // Used up in sending order: the first two sensors are accepted and the third is refused
    // because the panel is full.
    s.e.painel.resultadosAprender = {1, 1, 3};

    s.semFio.AprenderTodos(kSensor);
    s.roda();
    EXPECT_EQ(s.parametros(0x86), (QList{Bytes({0xB2, 0xD0, 0x5E, 0x01, 1}), Bytes({0xB2, 0xD0, 0x5E, 0x02, 2}),
                                         Bytes({0xB2, 0xD0, 0x5E, 0x03, 3})}));
    EXPECT_EQ(s.e.painel.quadrosRecebidos.last().at(1), char(0x82)) << "the list is read again";
    const auto& t = s.semFio.tabela(kSensor);
    // The refused row stays first, followed by the panel's list: the sensor it had before, then
    // the two just learned. ARQUIVO_TXT, compared next, has to line up with this order.
    EXPECT_EQ(Coluna(t, "NUM_SERIE_PK"), (QStringList{"3000000003", "2952790016", "3000000001", "3000000002"}));
    EXPECT_EQ(Coluna(t, "ARQUIVO_TXT"), (QStringList{"1", "0", "0", "0"}));
    EXPECT_EQ(s.janela.mensagens,
              QStringList{QString::fromUtf8(
                  "A central já possui 32 sensores programados.\rNão é possível programar mais sensores")});

    // Nothing red is left to send but the refused one; with none, nothing goes.
    s.semFio.tabela(kSensor).Esvazia();
    // With the table empty there is nothing to send, and the list is not read again either: no
    // command at all goes out.
    s.semFio.AprenderTodos(kSensor);
    s.roda();
    EXPECT_TRUE(s.comandos().isEmpty());
}

TEST(TSemFioZentra32, ArquivoCom32Sensores32ControlesE4TecladosAbreEmVermelho) {
    SemFioSimulado s;
    auto& tela = s.e.estado.MatrizTela;
    // A filler outside the device area, so that a table read from a wrong place would show up as
    // wrong values; blocks 103 to 127 are then cleared for the records.
    tela.fill(0xEE);
    std::fill(tela.begin() + Posicao(103, 0), tela.begin() + Posicao(128, 0), 0);
    // The file's tables from their places: sensor and control records of 9
    // bytes packed from blocks 104 and 116, keypads of 5 bytes in block 103.
    for (int i = 0; i < 32; ++i) {
        // Serial B0 00 00 and i + 1, zone i + 1, four zero bytes. Thirty-two records of 9 bytes
        // make 288 bytes, exactly the 12 blocks of 24 bytes from 104 to 115, so the controls can
        // start at 116 without a gap.
        const QByteArray sensor = Bytes({0xB0, 0, 0, i + 1, i + 1, 0, 0, 0, 0});
        const QByteArray controle = Bytes({0xC0, 0, 1, i, i, 0, 1, 2, 9});
        std::copy(sensor.begin(), sensor.end(), tela.begin() + Posicao(104, 0) + 9 * i);
        std::copy(controle.begin(), controle.end(), tela.begin() + Posicao(116, 0) + 9 * i);
    }
    for (int i = 0; i < 4; ++i) {
        // The address is stored as a digit character, not as a number, and runs backwards from '4'
        // to '1', so a reader that took the address from the position in the list would fail here.
        const QByteArray teclado = Bytes({0xD0, 0, 2, i, '4' - i});
        std::copy(teclado.begin(), teclado.end(), tela.begin() + Posicao(103, 0) + 5 * i);
    }
    s.semFio.MostraArquivo();
    EXPECT_TRUE(s.semFio.ProgramacaoArquivo);
    const auto& sensores = s.semFio.tabela(kSensor);
    const auto& controles = s.semFio.tabela(kControle);
    const auto& teclados = s.semFio.tabela(kTeclado);
    ASSERT_EQ(sensores.Quantidade(), 32);
    ASSERT_EQ(controles.Quantidade(), 32);
    ASSERT_EQ(teclados.Quantidade(), 4);
    for (const auto* t : {&sensores, &controles, &teclados})
        EXPECT_EQ(Coluna(*t, "ARQUIVO_TXT"), QStringList(t->Quantidade(), "1"));
    // The last record has i = 31, so its serial ends in 32, which is 0x20.
    EXPECT_EQ(sensores.Linha(31).value("NUM_SERIE_PK"), QString::number(0xB0000020u));
    EXPECT_EQ(sensores.Linha(31).value("ZONA"), "32");
    EXPECT_EQ(controles.Linha(31).value("USUARIO"), "31");
    EXPECT_EQ(controles.Linha(31).value("TECLA4"), "09");
    EXPECT_EQ(Coluna(teclados, "ENDERECO"), (QStringList{"4", "3", "2", "1"}));

    // Saved again: the same bytes, the last sensor at 115/15-23, every keypad's address kept.
    auto& pc = s.e.estado.MatrizPC;
    // Another filler than the one in the source image, so bytes the save leaves alone can be told
    // from bytes it writes; the last two checks look for it just before block 103 and just after
    // block 127.
    pc.fill(0x55);
    s.semFio.GuardaNaImagem();
    EXPECT_TRUE(std::equal(pc.begin() + Posicao(103, 0), pc.begin() + Posicao(128, 0), tela.begin() + Posicao(103, 0)))
        << "blocks 103-127 round trip";
    // Record 31 starts 31 * 9 = 279 bytes into the table; 279 is 11 blocks of 24 plus 15, which is
    // block 115, byte 15.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pc.data()) + Posicao(115, 15), 9),
              Bytes({0xB0, 0, 0, 32, 32, 0, 0, 0, 0}));
    EXPECT_EQ(pc[Posicao(102, 23)], 0x55);
    EXPECT_EQ(pc[Posicao(128, 0)], 0x55);
}

TEST(TSemFioZentra32, SerieDeUmBilhaoVoltaIgualDoArquivo) {
    SemFioSimulado s;
    s.semFio.ProgramacaoArquivo = true;
    s.semFio.Confirma(kSensor, {"1000000000", 5});
    s.semFio.Confirma(kTeclado, {"4294967295", 2});
    s.semFio.GuardaNaImagem();
    const auto& pc = s.e.estado.MatrizPC;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pc.data()) + Posicao(104, 0), 5),
              Bytes({0x3B, 0x9A, 0xCA, 0, 5}));
    // The address 2 is saved as the character '2', and the zero after it is the first byte of the
    // next, empty keypad record.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pc.data()) + Posicao(103, 0), 6),
              Bytes({0xFF, 0xFF, 0xFF, 0xFF, '2', 0}));
    // The saved image is used as the opened one, so the serials have to survive both directions,
    // including 4294967295, which would turn negative in a signed 32-bit number.
    s.e.estado.MatrizTela = pc;
    s.semFio.MostraArquivo();
    EXPECT_EQ(Coluna(s.semFio.tabela(kSensor), "NUM_SERIE_PK"), QStringList{"1000000000"});
    EXPECT_EQ(Coluna(s.semFio.tabela(kTeclado), "NUM_SERIE_PK"), QStringList{"4294967295"});
    EXPECT_EQ(Coluna(s.semFio.tabela(kTeclado), "ENDERECO"), QStringList{"2"});
    // Zeroed records are empty places: none may come back as a device with serial 0.
    EXPECT_EQ(Coluna(s.semFio.tabela(kControle), "NUM_SERIE_PK"), QStringList{});

    // The editor's close empties the data module's lists.
    {
        JanelaSemFioFalsa janela;
        // Shares the device lists with the first editor, which left a sensor and a keypad in them;
        // both are gone once this one's scope ends.
        TSemFioZentra32 outro(s.e.estado, s.dispositivos, janela);
    }
    EXPECT_EQ(s.dispositivos.virtualTableSensor.Quantidade() + s.dispositivos.virtualTableTeclado.Quantidade(), 0);
}

TEST(TSemFioZentra32, LeituraEncadeadaParaNosSensoresAbaixoDe30) {
    // The two versions on either side of the limit: the chain reads controls (0x85), then sensors
    // (0x82), and goes on to keypads (0xA1) from 0x30 on.
    for (const quint8 versao : {quint8(0x2F), quint8(0x30)}) {
        SemFioSimulado s(versao);
        s.e.painel.sensores << SensorDoPainel(2952790017u, 3) << SensorDoPainel(2952790018u, 4);
        s.semFio.tabela(kSensor).EditarAtual = true;  // a dialog changing a row: listed devices are still added
        // The simulated panel holds a keypad in both runs, so an empty keypad table for 0x2F means
        // that the list was not asked for, not that it was empty.
        s.e.painel.teclados << Bytes({0xD0, 0, 0, 9, 0x10, 0, 0, 1}).leftJustified(16, '\0');
        // "Receber tudo" starts the run, which waits for the read of blocks, then reads the lists.
        ASSERT_TRUE(s.e.editor.receberTudo());
        s.roda();
        QList<quint8> listas;
        // A list can take several requests, so repeats in a row count once and the order of the
        // lists is what gets compared.
        for (const quint8 c : s.comandos())
            if (c != 0x88 && (listas.isEmpty() || listas.last() != c)) listas << c;
        EXPECT_EQ(listas, versao < 0x30 ? (QList<quint8>{0x85, 0x82}) : (QList<quint8>{0x85, 0x82, 0xA1}));
        EXPECT_EQ(Coluna(s.semFio.tabela(kSensor), "ZONA"), (QStringList{"03", "04"}));
        EXPECT_EQ(s.semFio.tabela(kTeclado).Quantidade(), versao < 0x30 ? 0 : 1);
        // Stopping early for an old version still has to end the chain; one left active would look
        // like a transfer still running.
        EXPECT_FALSE(s.semFio.cadeia().Ativa());
    }
}

TEST(TSemFioZentra32, EnlacePerdidoNaCadeiaDeEnvioDaErro1001ENadaMaisSai) {
    SemFioSimulado s;
    s.semFio.ProgramacaoArquivo = true;
    s.semFio.Confirma(kControle, {"3221225473", 2});
    s.semFio.Confirma(kSensor, {"2952790017", 2});
    // Silence for far more requests than the link retries, so it gives up during the first send of
    // the chain.
    s.e.painel.programaFalha(sim::FalhaPainel::Silencio, 100);
    s.semFio.EnviaTudo();
    s.roda();
    const QList<quint8> enviados = s.comandos();
    // A set, because the number of retries does not matter here: the same 0x87 is repeated, and
    // neither the sensor's 0x86 nor a list request follows.
    EXPECT_EQ(QSet<quint8>(enviados.begin(), enviados.end()), QSet<quint8>{0x87})
        << "the controls' sends, then the link ends";
    EXPECT_TRUE(s.e.online->Terminado());
    EXPECT_EQ(s.janela.mensagens, QStringList{QString::fromUtf8("Error 1001: Thread não inicializada")});
    EXPECT_FALSE(s.semFio.cadeia().Ativa());
    // Rows lose their file mark when the panel's list confirms them, so after a lost link both are
    // still marked and can be sent again.
    EXPECT_EQ(Coluna(s.semFio.tabela(kSensor), "ARQUIVO_TXT"), QStringList{"1"}) << "the file's devices stay";
    EXPECT_EQ(Coluna(s.semFio.tabela(kControle), "ARQUIVO_TXT"), QStringList{"1"});
}

TEST(TSemFioZentra32, CadeiaSemEnlaceTerminaComSeuTexto) {
    SemFioSimulado s;
    s.semFio.defineEnlace(nullptr);
    // Reading and sending without a link carry different numbers, 1002 and 1001, so the message
    // tells which chain failed.
    s.semFio.LeTudo();
    s.semFio.EnviaTudo();
    EXPECT_EQ(s.janela.mensagens, (QStringList{QString::fromUtf8("Error 1002: Thread não inicializada"),
                                               QString::fromUtf8("Error 1001: Thread não inicializada")}));
    EXPECT_TRUE(s.e.transporte.enviados.isEmpty());
}

TEST(TSemFioZentra32, FecharNoProgressoParaACadeia) {
    SemFioSimulado s;
    s.e.painel.programaFalha(sim::FalhaPainel::Silencio, 1);
    s.semFio.LeTudo();
    // Moves the simulated clock by exactly the wait the link asks for, so that the next tick sends
    // one request. LeTudo has to come first, as the optional is dereferenced.
    s.e.clock.advanceMs(*s.e.online->msAteProximo());
    s.e.online->tick();  // the first 0x85 page goes out, unanswered
    // Cancelled while the request is still unanswered: running on must neither repeat it nor go on
    // to the sensors' list.
    s.e.online->Cancela();
    s.roda();
    EXPECT_EQ(s.comandos(), QList<quint8>{0x85});
    EXPECT_FALSE(s.semFio.cadeia().Ativa());
}

TEST(TSemFioZentra32, ApagarPerguntaEnviaASerieELeALista) {
    SemFioSimulado s;
    s.e.painel.controles << Bytes({0xC0, 0, 0, 7, 1, 0x10, 0, 0, 1, 2, 3})
                         << Bytes({0xC0, 0, 0, 8, 2, 0x10, 0, 0, 1, 2, 3});
    s.semFio.Atualizar(kControle);
    s.roda();
    ASSERT_EQ(s.semFio.tabela(kControle).Quantidade(), 2);
    // Called to drop the frames of the first reading; otherwise its 0x85 would come before the
    // 0x84 checked below.
    s.comandos();

    s.janela.resposta = false;
    // Answered No: the question is asked, but the single 0x84 found below shows that nothing was
    // sent for it.
    s.semFio.Apagar(kControle, 1);
    EXPECT_EQ(s.janela.perguntas, QStringList{"Tem certeza que deseja excluir controle?"});
    s.janela.resposta = true;
    s.semFio.Apagar(kControle, 1);
    s.roda();
    // parametros empties the record, so a copy is kept and put back to let comandos see the same
    // frames.
    const auto enviados = s.e.transporte.enviados;
    // Row 1 is the second control, so the serial C0 00 00 08 is sent, followed by a zero byte.
    EXPECT_EQ(s.parametros(0x84), QList{Bytes({0xC0, 0, 0, 8, 0})});
    s.e.transporte.enviados = enviados;
    // Just the first two are compared, since reading the list may take more requests than one.
    EXPECT_EQ(s.comandos().mid(0, 2), (QList<quint8>{0x84, 0x85}));
    EXPECT_EQ(Coluna(s.semFio.tabela(kControle), "NUM_SERIE_PK"), QStringList{QString::number(0xC0000007u)});

    s.semFio.ApagarTodos(kControle);
    s.roda();
    EXPECT_EQ(s.janela.perguntas.last(), "Tem certeza que deseja excluir todos os controles remotos?");
    EXPECT_EQ(s.semFio.tabela(kControle).Quantidade(), 0);
}

TEST(TSemFioZentra32, EnviarTudoMandaControlesSensoresETecladosELeCadaLista) {
    SemFioSimulado s;
    s.semFio.ProgramacaoArquivo = true;
    s.semFio.Confirma(kSensor, {"2952790017", 2});
    s.semFio.Confirma(kTeclado, {"3489660929", 3});
    s.semFio.Confirma(kControle, {"3221225473", 1, {9, 8, 7, 6}});
    // The rows were entered in file mode, and sending them must not depend on that mode still
    // being on.
    s.semFio.ProgramacaoArquivo = false;
    ASSERT_TRUE(s.e.editor.enviarTudo());
    s.roda();
    QList<quint8> ordem;
    for (const quint8 c : s.comandos())
        if (ordem.isEmpty() || ordem.last() != c) ordem << c;
    // The devices were entered as sensor, keypad, control, but the order sent is fixed: controls
    // (0x87), sensors (0x86), keypads (0xA2), each followed by the reading of its own list.
    EXPECT_EQ(ordem, (QList<quint8>{0xCA, 0x87, 0x85, 0x86, 0x82, 0xA2, 0xA1}));
    // Choice 1 arrives as user 0 in the fifth byte, and the four keys 9, 8, 7, 6 end the 11 bytes
    // compared.
    EXPECT_EQ(s.e.painel.controles.value(0).left(11), Bytes({0xC0, 0, 0, 1, 0, 0x10, 0, 9, 8, 7, 6}));
    EXPECT_EQ(s.e.painel.teclados.value(0).mid(7, 1), Bytes({3}));
    for (const auto tipo : {kSensor, kControle, kTeclado})
        EXPECT_EQ(Coluna(s.semFio.tabela(tipo), "ARQUIVO_TXT"), QStringList{"0"}) << "confirmed by the panel's list";
    EXPECT_TRUE(s.janela.mensagens.isEmpty());
}

// Lists this editor never showed (a client opened from its row) leave the
// stored ones in blocks 103-127 to a save; once the panel's lists are read,
// the save writes what they hold, none here.
TEST(TSemFioZentra32, ListasNuncaMostradasGuardamAsDaImagem) {
    SemFioSimulado s;
    auto& pc = s.e.estado.MatrizPC;
    pc.fill(0x55);
    s.semFio.desconectou();  // a link that ended without reading the lists
    s.semFio.GuardaNaImagem();
    EXPECT_EQ(pc[Posicao(103, 0)], 0x55);
    EXPECT_EQ(pc[Posicao(127, 23)], 0x55);

    SemFioSimulado lido;
    auto& imagem = lido.e.estado.MatrizPC;
    imagem.fill(0x55);
    // Reading one list is enough: the sensors' alone is requested, yet the save then writes the
    // whole area, from the keypads at block 103 to the last control byte in block 127.
    lido.semFio.Atualizar(kSensor);
    lido.roda();
    ASSERT_EQ(lido.comandos(), QList<quint8>{0x82});
    lido.semFio.GuardaNaImagem();
    EXPECT_EQ(imagem[Posicao(103, 0)], 0);
    EXPECT_EQ(imagem[Posicao(127, 23)], 0);
}
