/*
 * Pins down the bytes that the message builders produce. Short messages are compared whole in one
 * table, while the long identification frame is checked field by field at its positions. The
 * remaining tests cover the edges: fields that are too short or too long, the sequence counter
 * wrapping around and the limits of the keep-alive deadline. Each test builds its own input, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include "sim/Bytes.h"
#include "sim/MensagensAntigas.h"
#include "sim/MensagensSoftware.h"
#include "sim/QuadrosNovos.h"
#include "sim/Sequencia.h"

using namespace sim;

namespace {

// Hexadecimal text with blanks between bytes, for readable expectations.
QByteArray hex(const char* texto) { return QByteArray::fromHex(QByteArray(texto).replace(' ', "")); }

// Appends the XOR of all the bytes, which makes the XOR of the whole result zero. Rows that use it
// rely on xorDe themselves; rows with the check byte written out, such as 7B 05 01 93 EC, test it
// independently: 7B^05 is 7E, ^01 is 7F, ^93 is EC.
QByteArray comXor(const QByteArray& bytes) { return bytes + umByte(xorDe(bytes)); }

// Ten characters, which the length bytes below count in: the console frame's 0x10 is 4 bytes of
// header, 10 of serial, the operation and the check byte.
const QByteArray Serie = "AB12345678";

// Both sides are plain bytes, so one loop can compare messages of every protocol.
struct Caso {
    const char* nome;
    QByteArray obtido;
    QByteArray esperado;
};

}  // namespace

// The exact bytes of every builder, from the worked examples of the wire
// formats where they exist.
TEST(MensagensTest, BytesExatosDeCadaMensagem) {
    // The time answer carries these as decimal digits in hex nibbles, seconds first: 09 05 14,
    // then 03 03 26 for the date.
    const QDateTime hora(QDate(2026, 3, 3), QTime(14, 5, 9));
    // These fields line up in the 16-byte block as "$", 0457, 1130, 01, 012, 1 and the flags byte,
    // 0x21 being "!".
    EventoAntigo bloco;
    bloco.conta = "0457";
    bloco.codigo = "1130";
    bloco.particao = "01";
    bloco.usuarioZona = "012";
    bloco.marcador = '1';
    bloco.flags = 0x21;
    // Chosen so that the other layout gives the very same text: "$", 04, 5711, 3001, 012, 1, "!".
    // The two extra digits at the front take the place of the partition, which this block leaves
    // out.
    EventoAntigo selvura = bloco;
    selvura.conta = "5711";
    selvura.codigo = "3001";
    EventoNovo evento;
    // 258 spreads over two bytes, 01 02, so a wrong byte order would show both in the event and in
    // its confirmation.
    evento.numero = 0x00000102;
    evento.estado = 0x82;
    evento.problema = 1;

    // In the new protocol's rows the second byte is the length of the whole frame, counting the
    // opening 7B and the check byte. The relay row shows it nested: the inner frame has 6 bytes,
    // and the outer one 4 of header, 10 of serial, those 6 and its check, 21 or 0x15. Change a
    // field's width and its length byte has to change too.
    const Caso casos[] = {
        // Old protocol, device to receiver.
        {"identificação do painel", montarIdentificacaoPainel({}),
         "!356789012345678" + hex("0A 1B 2C 3D 4E 5F 12 34 56 78 15 A1 02 05")},
        {"identificação DORVEX", montarIdentificacaoModulo(TipoModuloAntigo::Dorvex, "123456"), "!123456"},
        {"identificação OUTRO", montarIdentificacaoModulo(TipoModuloAntigo::Outro, "123456"), "*123456"},
        {"identificação SELVURA", montarIdentificacaoModulo(TipoModuloAntigo::Selvura, "123456"), "+123456"},
        {"bloco de evento", montarBlocoEvento(bloco), "$04571130010121!"},
        {"bloco SELVURA", montarBlocoEventoSelvura(selvura, "04"), "$04571130010121!"},
        {"mensagem % de dois blocos", montarMensagemEventos('%', {bloco, bloco}), "%04571130010121!%04571130010121!"},
        {"keep-alive", montarKeepAliveAntigo(), "@"},
        {"pedido de hora", montarPedidoHora(), "I"},
        {"conta", montarRelatorioConta("0457"), "#0457"},
        {"IMEI", montarRelatorioIMEI("356789012345678"), "B356789012345678"},
        {"estado do módulo", montarEstadoModulo({}), "A11000" + hex("12") + "0" + hex("1F")},
        {"estado curto", montarEstadoCurto(3, 0x04), hex("36 00 00 00 00 00 00 03 00 04")},
        {"estado 0x93 de painel", montarEstadoPainel93({0x01, 20, 0, 0x13, 0x1234, 0x0000, 0xABCD, 0x0001}),
         hex("93 01 14 00 13 12 34 00 00 AB CD 00 01")},
        {"estado 0x93 de módulo", montarEstadoModulo93(25, 4, 0x05), hex("93 00 19 04 05")},
        {"PGM 2 ligada", montarAvisoModulo(AvisoModulo::Pgm2Ligada), hex("83")},
        {"anúncio T520ORVEL", montarAvisoModulo(AvisoModulo::TipoT520Orvel), hex("AB")},
        {"leitura do bloco 10", montarQuadroPainel(0x88, hex("0A")), hex("B3 88 0A 00 00 00 00 31")},
        {"consulta de estado periódica", montarQuadroPainel(0x36, hex("18")), hex("B3 36 18 00 00 00 00 9D")},
        {"up/download T520 Ethernet", montarQuadroPainel(0x36, hex("01")), hex("B3 36 01 00 00 00 00 84")},
        {"cancelar up/download", montarQuadroPainel(0x36, hex("02")), hex("B3 36 02 00 00 00 00 87")},
        {"saídas T520 Ethernet", montarQuadroPainel(0x36, hex("03")), hex("B3 36 03 00 00 00 00 86")},
        {"resposta de painel", montarRespostaPainel(0x80, hex("00")), hex("80 00 80")},
        // Old protocol, receiver to device.
        {"pedido de estado ao painel", montarPedidoStatusPainel(), hex("B3 93 00 00 00 00 00 20")},
        {"resposta de keep-alive com byte", montarRespostaKeepAliveAntigo(8), hex("40 08")},
        {"resposta de keep-alive sem byte", montarRespostaKeepAliveAntigo(std::nullopt), "@"},
        {"hora 14:05:09 de 3/3/2026", montarRespostaHora(hora),
         comXor(hex("B3 CA DB 09 05 14 03 03 26") + QByteArray(18, '\0'))},
        // New protocol.
        {"primeiro pedido de estado", montarPedidoStatus(1), hex("7B 05 01 93 EC")},
        {"resposta ao keep-alive SEQ 7, 10 min",
         montarRespostaKeepAliveNovo(montarQuadroKeepAlive(7), {}, prazoKeepAlive(10)), hex("7B 06 07 40 08 32")},
        {"resposta à identificação SEQ 0x11, 5 min",
         montarRespostaKeepAliveNovo(montarQuadroIdentificacao(0x11, {}, {}), 0x01, prazoKeepAlive(5)),
         hex("7B 07 11 21 01 03 4E")},
        {"keep-alive", montarQuadroKeepAlive(7), comXor(hex("7B 05 07 40"))},
        {"evento", montarQuadroEvento(5, evento),
         comXor(hex("7B 18 05 24") + "1234113001001" + hex("00 00 01 02 82 01"))},
        {"confirmação do evento 258", montarAckEvento(montarQuadroEvento(5, evento)),
         comXor(hex("7B 0A 05 24 01 00 00 01 02"))},
        {"atualização de keep-alive", montarAtualizacaoKeepAlive(9, 3), comXor(hex("7B 06 09 40 03"))},
        {"estado de módulo", montarQuadroStatus(2, montarBlocoStatusModulo({0x1F, 0x0457, 1, 0, 1, 0, 1})),
         comXor(hex("7B 0D 02 93 1F 04 57 01 00 01 00 01"))},
        {"relay do programador externo", montarQuadroRelay(3, Serie, empacotar(3, 'C', "x")),
         comXor(hex("7B 15 03 AF") + Serie + comXor(hex("7B 06 03 43") + "x"))},
        // Software clients.
        {"anúncio do console", montarAnuncioConsole(), "<"},
        {"anúncio da réplica", montarAnuncioReplica('2'), "Y0002"},
        {"saudação do programador de painéis", montarSaudacaoProgramador(TipoProgramador::Painel), "RAPIX"},
        {"saudação do programador de módulos", montarSaudacaoProgramador(TipoProgramador::Modulo), "PROGRA"},
        {"PGM 2 de um T520", montarComandoSoftwareConsole("123456", hex("8F")),
         hex("AE 2C 20 2C") + "123456," + hex("8F")},
        {"atualizar pelo console", montarComandoConsole(0x93, Serie), comXor(hex("7B 10 00 AE 93") + Serie)},
        {"desconectar pelo console", montarComandoConsole('L', Serie), comXor(hex("7B 10 00 AE") + "L" + Serie)},
        {"consulta on-line", montarConsultaOnLine(0xCC, "123456"), hex("B3 2C CC 2C") + "123456,"},
        {"quadro endereçado", montarQuadroEnderecado(0xB4, "123456", "a,b"), hex("B3 2C B4 2C") + "123456,a,b"},
        {"reenvio", montarReenvio(), hex("A9")},
        {"confirmações de réplica", montarConfirmacaoReplicacao({12, 7}), hex("B0") + "12" + hex("B0") + "7"},
        {"programador aceito", montarRespostaKRV(RespostaKRV::Aceito), "KRV" + hex("C7")},
        {"cota 2", montarRespostaCota(2), hex("80 32 80")},
    };
    // Compared as spaced hex text, so a failure prints the differing bytes legibly, control bytes
    // included.
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido.toHex(' ').toStdString(), c.esperado.toHex(' ').toStdString()) << c.nome;
}

// The long messages, field by field at the positions the formats give
// (counting from 1).
TEST(MensagensTest, CamposNasPosicoesDaIdentificacaoNova) {
    // Neighbouring fields get different values, so a field that moved or swapped places cannot
    // pass unnoticed.
    IdentificacaoNovoProtocolo id;
    id.serie = Serie;
    id.modelo = 0xA4;
    id.versao = "123";
    id.servidor = 2;
    id.simCard = 3;
    id.via = 0;
    id.operadora = 7;
    StatusPainel status;
    // The last of the sixteen partitions lies deepest in each table, so a wrong entry size before
    // it would shift these values.
    status.contas[15] = 0xBEEF;
    status.estados[15] = 0x83;
    const QByteArray bloco = montarBlocoStatusPainel(status);
    // ASSERT, because the positions checked below mean nothing if the size is wrong.
    ASSERT_EQ(bloco.size(), 52);
    EXPECT_EQ(bloco.mid(33, 2), hex("BE EF"));  // account of partition 16: block bytes 34-35
    EXPECT_EQ(byteEm(bloco, 51), 0x83);         // state of partition 16: block byte 52

    const QByteArray q = montarQuadroIdentificacao(0x11, id, bloco);
    // The format counts from 1 and mid from 0, hence the minus one.
    auto em = [&](int posicao, int tamanho) { return q.mid(posicao - 1, tamanho); };
    // 49 bytes come before the status block: 4 of header, 10, 15 and 12 of identity, 1 of model, 3
    // of version and 4 single bytes. With 52 of status and the check byte the frame has 102.
    ASSERT_EQ(q.size(), 49 + 52 + 1);
    EXPECT_EQ(byteEm(q, 1), q.size());
    EXPECT_EQ(em(4, 1), "!");
    EXPECT_EQ(em(5, 10), Serie);
    EXPECT_EQ(em(15, 15), "356789012345678");
    EXPECT_EQ(em(30, 12), "0A1B2C3D4E5F");
    EXPECT_EQ(em(42, 1), hex("A4"));
    EXPECT_EQ(em(43, 3), "123");
    EXPECT_EQ(em(46, 4), hex("02 03 00 07"));
    EXPECT_EQ(em(50, 52), bloco);
    EXPECT_TRUE(lerQuadro(q).has_value());

    // The module flag changes the command byte, at index 3, from "!" to "*".
    id.modulo = true;
    EXPECT_EQ(byteEm(montarQuadroIdentificacao(1, id, montarBlocoStatusModulo({})), 3), '*');
}

// A short field is filled with zeros on the right and a long one is cut, so the block keeps its 16
// bytes and later fields keep their places: "12" becomes "1200" and "12345" becomes "123".
TEST(MensagensTest, CamposCurtosSaoCompletadosSemDeslocarOsSeguintes) {
    EventoAntigo ev;
    ev.conta = "12";
    ev.usuarioZona = "12345";
    const QByteArray b = montarBlocoEvento(ev);
    ASSERT_EQ(b.size(), 16);
    EXPECT_EQ(b.mid(1, 4), "1200");
    EXPECT_EQ(b.mid(11, 3), "123");
}

TEST(MensagensTest, SequenciaComecaEmUmEVoltaAZeroDepoisDe255) {
    Sequencia s;
    EXPECT_EQ(s.proxima(), 1);
    // One number is already taken, so these 254 calls bring the counter to 255.
    for (int i = 2; i <= 255; ++i) s.proxima();
    EXPECT_EQ(s.atual(), 255);
    // Zero is never the first number given; it appears only after the wrap.
    EXPECT_EQ(s.proxima(), 0);
}

// The deadline is the interval less two minutes, kept within what one byte holds and never zero:
// 10 gives 8, 2 and 0 both give 1, 257 gives exactly 255 and 1000 is held there.
TEST(MensagensTest, PrazoDeKeepAliveFicaEntre1e255) {
    const std::pair<int, int> casos[] = {{10, 8}, {5, 3}, {3, 1}, {2, 1}, {0, 1}, {257, 255}, {1000, 255}};
    for (auto [minutos, esperado] : casos) EXPECT_EQ(prazoKeepAlive(minutos), esperado) << minutos;
}
