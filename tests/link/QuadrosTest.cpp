/*
 * Checks the frames sent to the panel byte by byte, and the table of reply lengths used to cut
 * what comes back. Expected frames are written out in hex, with the check byte either given
 * literally or computed here, apart from the code under test. Bad parameters must throw
 * EQuadroInvalido, while a serial number that can't be packed gives nullopt.
 */
#include <gtest/gtest.h>

#include "link/Quadros.h"
#include "link/TabelaComandos.h"

using namespace enlace;

namespace {
// fromHex skips characters that are not hex digits, so the spaces in the literals are harmless.
QByteArray hex(const char* texto) { return QByteArray::fromHex(texto); }

// The frame with its check byte (the XOR of all its bytes) appended.
QByteArray comCheck(QByteArray quadro) {
    char x = 0;
    for (char c : quadro) x ^= c;
    return quadro + x;
}
}  // namespace

TEST(Quadros, GoldenFrames) {
    TImagem imagem{};
    // Block 5 takes image bytes 120 to 143, filled with F0 to FF and then F0 to F7, so a wrong
    // offset would show.
    for (int i = 0; i < 24; ++i) imagem[5 * 24 + i] = static_cast<quint8>(0xF0 + i % 16);

    struct Caso {
        const char* nome;
        QByteArray quadro;
        QByteArray esperado;
    };
    // The check byte can be followed by hand: for the read of block 10, B3 ^ 88 = 3B and 3B ^ 0A =
    // 31. The date frame has DB where a write has its block number, then second, minute, hour,
    // day, month and year as decimal digits in hex; 18 zeros bring it to the 28 bytes of a block
    // write.
    const Caso casos[] = {
        {"block read 10", QuadroLeituraBlocos(10), hex("B3880A0000000031")},
        {"status poll", QuadroPollStatus(), hex("B3361800000000 9D")},
        {"delete all sensors", MontaQuadro(0x92), hex("B39200000000 00 21")},
        {"learn text as it stands", MontaQuadro(0x80, hex("B000000001")), comCheck(hex("B380B000000001"))},
        {"learn text with a zero inside", MontaQuadro(0x87, hex("C1000000000207FF08")),
         comCheck(hex("B387C1000000000207FF08"))},
        {"short learn text not filled", MontaQuadro(0x83, hex("C1")), comCheck(hex("B383C1"))},
        {"date and time", QuadroDataHora(QDateTime(QDate(2026, 12, 17), QTime(11, 26, 49))),
         comCheck(hex("B3CADB492611171226") + QByteArray(18, '\0'))},
        {"block write", QuadroEscritaBloco(5, imagem),
         comCheck(hex("B3CA05") + QByteArray(reinterpret_cast<const char*>(imagem.data()) + 5 * 24, 24))},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.quadro.toHex(' '), c.esperado.toHex(' ')) << c.nome;
}

// Two digits go in each byte, and a 4-digit password fills its third byte with FF, so both sizes
// keep the later fields in place: 6 + 42 + 3 + 1 = 52 bytes.
TEST(Quadros, InstallerPasswordFrameIs52Bytes) {
    for (const QString senha : {"1234", "123456"}) {
        const QByteArray q = QuadroIdentificacao(senha);
        ASSERT_EQ(q.size(), 52) << senha.toStdString();
        EXPECT_EQ(q.left(5), senha.size() == 4 ? hex("B3741234FF") : hex("B374123456"));
        EXPECT_EQ(q[5], char(0x04));
        EXPECT_EQ(q.mid(6, 42), QByteArray(42, '\0'));
        EXPECT_EQ(q.mid(48, 3), QByteArray("F\0\0", 3));
        char x = 0;
        for (char c : q.left(51)) x ^= c;
        EXPECT_EQ(q[51], x);
    }
    EXPECT_THROW(QuadroIdentificacao("12345"), EQuadroInvalido);
    EXPECT_THROW(QuadroIdentificacao("12a4"), EQuadroInvalido);
}

TEST(Quadros, BadInputIsRefused) {
    // Blocks run from 0 to 146, so 147 is the first one refused.
    EXPECT_THROW(QuadroLeituraBlocos(147), EQuadroInvalido);
    EXPECT_THROW(QuadroLeituraBlocos(-1), EQuadroInvalido);
    EXPECT_THROW(QuadroEscritaBloco(147, TImagem{}), EQuadroInvalido);
    EXPECT_THROW(MontaQuadro(0x37), EQuadroInvalido);
    EXPECT_THROW(MontaQuadro(0x80, QByteArray(6, 'x')), EQuadroInvalido);
}

// The decimal text becomes a 32-bit number, high byte first: 4660 is 0x1234, padded to 00001234.
// 4294967295 is the largest that fits.
TEST(Quadros, SerialNumbersPackIntoFourBytes) {
    EXPECT_EQ(EmpacotaSerie("2952790017"), hex("B0000001"));
    EXPECT_EQ(EmpacotaSerie("4660"), hex("00001234"));
    EXPECT_EQ(EmpacotaSerie("4294967295"), hex("FFFFFFFF"));
    EXPECT_EQ(EmpacotaSerie("4294967296"), std::nullopt);
    EXPECT_EQ(EmpacotaSerie("12x"), std::nullopt);
}

// A direct reply lacks the three bytes of "KRV", hence 54 against 51. A length of 0 means that no
// reply length is known for that command, product or form.
TEST(TabelaComandos, ReplyLengths) {
    EXPECT_EQ(TamanhoResposta(0x88, 4, 0), 54);
    EXPECT_EQ(TamanhoRespostaDireta(0x88, 4, 0), 51);
    EXPECT_EQ(TamanhoResposta(0x93, 4, 0), 9);
    EXPECT_EQ(TamanhoRespostaDireta(0x93, 4, 0), 0);
    EXPECT_EQ(TamanhoRespostaDireta(0x74, 161, 0), 37);
    EXPECT_EQ(TamanhoRespostaDireta(0xEE, 161, 0), 37);
    EXPECT_EQ(TamanhoResposta(0xC7, 0, 0), 5);
    EXPECT_EQ(TamanhoResposta('p', 0, 0), 54);
    EXPECT_EQ(TamanhoResposta(0x37, 0, 0), 0);

    struct Status {
        int produto;
        quint8 versao;
        int tamanho;
    };
    const Status casos[] = {
        {5, 0x39, 33},   {43, 0x20, 33},  {160, 0x34, 67}, {160, 0x35, 69},
        {161, 0x53, 69}, {163, 0x34, 67}, {162, 0x59, 67}, {7, 0x19, 0},
    };
    for (Status c : casos) {
        EXPECT_EQ(TamanhoResposta(kComandoStatus, c.produto, c.versao), c.tamanho) << c.produto << " " << int(c.versao);
        // Products below 160 have no direct status length; for the others 67 becomes 64 and 69
        // becomes 66.
        const int direto = c.produto >= 160 ? c.tamanho - 3 : 0;
        EXPECT_EQ(TamanhoRespostaDireta(kComandoStatus, c.produto, c.versao), direto) << c.produto;
    }
}
