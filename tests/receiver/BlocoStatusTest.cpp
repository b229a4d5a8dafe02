/*
 * Applies hand-built status blocks to a device and reads the result back through the device's
 * getters. For a panel block, the device's type decides how many partitions are taken; a module
 * block has its own shorter layout. Both update calls return false for a block that is too short
 * and leave the device as it was. In the second test one device goes through several updates, so
 * the order of those steps matters.
 */
#include <gtest/gtest.h>

#include "receiver/TBlocoStatus.h"

using namespace dados;
using namespace rx;

namespace {

// A panel status block: signal 0x1F, problem, partitioned 2, account of
// partition n 0x1100 + n, one byte not read, the state bytes given (the
// remaining partitions 0x01).
QByteArray blocoPainel(QList<quint8> estados, quint8 problema = 1) {
    // Three leading bytes, sixteen two-byte accounts, one unread byte and sixteen states make 52
    // bytes, with the state of partition n at offset 35 + n. Types with fewer partitions leave the
    // surplus unused.
    QByteArray b;
    b += char(0x1F);
    b += char(problema);
    b += char(2);
    // Wrapping the second byte in a QByteArray makes + join the bytes; two plain chars would be
    // added as numbers.
    for (int p = 1; p <= 16; ++p) b += char(0x11) + QByteArray(1, char(p));
    b += char(0x00);
    while (estados.size() < 16) estados << 0x01;
    for (quint8 e : estados) b += char(e);
    return b;
}

TDispositivo painel(const QString& tipo) { return TDispositivo::Modulo("123456", true, tipo); }

}  // namespace

TEST(BlocoStatusTest, PanelBlockSetsThePartitionsItsTypeCarriesAndLeavesTheRestUnknown) {
    struct Caso {
        const char* tipo;
        int particoes;
    } casos[] = {{"ZENTRA20MORV", 2}, {"ZENTRA32ZOLT", 4}, {"ZENTRAGRELM32", 4}, {"ZENTRA100MORV", 16}};
    for (const Caso& c : casos) {
        TDispositivo d = painel(c.tipo);
        // 0x02 reads as armed with the siren off, 0x81 as disarmed with it on, 0x83 as armed with
        // it on, and 0x00 as a dash for both.
        ASSERT_TRUE(TBlocoStatus::AtualizarStatusParticoes(d, blocoPainel({0x02, 0x81, 0x83, 0x00})));
        for (int p = 1; p <= 16; ++p) {
            const bool carregada = p <= c.particoes;
            // Accounts are upper-case hex: partition 10 has bytes 0x11 0x0A and reads "110A".
            EXPECT_EQ(d.ContaParticao(p), carregada ? QString("11%1").arg(p, 2, 16, QChar('0')).toUpper() : "?")
                << c.tipo << " " << p;
            if (!carregada) {
                EXPECT_EQ(d.Part(p) + d.Sirene(p), "??") << c.tipo << " " << p;
            }
        }
        EXPECT_EQ(d.Part(1) + "/" + d.Sirene(1), "ARMADA/DESACIONADA") << c.tipo;
        EXPECT_EQ(d.Part(2) + "/" + d.Sirene(2), "DESARMADA/ACIONADA") << c.tipo;
        // On a two-partition type, partitions 3 and 4 stay "?" although the block holds states for
        // them.
        if (c.particoes >= 4) {
            EXPECT_EQ(d.Part(3) + "/" + d.Sirene(3), "ARMADA/ACIONADA") << c.tipo;
            EXPECT_EQ(d.Part(4) + "/" + d.Sirene(4), "-/-") << c.tipo;
        }
        EXPECT_EQ(d.NivelSinal(), "1F");
        EXPECT_EQ(d.Problema(), "SIM");
        EXPECT_EQ(d.Particionado(), "2");
    }
}

TEST(BlocoStatusTest, ShortBlocksChangeNothingAndUnknownStatesStayUnknown) {
    TDispositivo d = painel("ZENTRA32ZOLT");
    // The block does not contain this account, so finding it afterwards shows that the refused
    // block wrote nothing.
    d.setConta("AAAA");
    // Four partitions need 36 + 4 = 40 bytes: 39 is refused and exactly 40 is accepted.
    EXPECT_FALSE(TBlocoStatus::AtualizarStatusParticoes(d, blocoPainel({}).left(39)));  // partition D's state missing
    EXPECT_EQ(d.Conta(), "AAAA");
    EXPECT_TRUE(TBlocoStatus::AtualizarStatusParticoes(d, blocoPainel({}).left(40)));

    // Partition 1 already took 0x01 from the previous block, so the unrecognised 0x05 must
    // overwrite that state with unknown, not keep it.
    ASSERT_TRUE(TBlocoStatus::AtualizarStatusParticoes(d, blocoPainel({0x05, 0x02}, 0)));
    EXPECT_EQ(d.Part(1) + d.Sirene(1), "??");
    EXPECT_EQ(d.Part(2), "ARMADA");
    EXPECT_EQ(d.Problema(), QString::fromUtf8("NÃO"));

    TDispositivo modulo = painel("T-520+");
    // Seven bytes lack only the last one, the download flag, yet the outputs are not set either.
    EXPECT_FALSE(TBlocoStatus::AtualizarStatusModulo(modulo, QByteArray::fromHex("1F12340101010101").left(7)));
    EXPECT_EQ(modulo.Pgm1(), "");
}

TEST(BlocoStatusTest, ModuleBlockReadsInputsOpenWhenOne) {
    struct Caso {
        const char* bloco;
        const char *pgm1, *pgm2, *ent1, *ent2, *download;
    } casos[] = {
        {"1F123401000100", "ACIONADA", "DESACIONADA", "ABERTA", "FECHADA", "NÃO"},
        {"1F123400010001"
         "01",
         "DESACIONADA", "ACIONADA", "FECHADA", "ABERTA", "SIM"},
        {"1F12340202020202", "DESACIONADA", "DESACIONADA", "FECHADA", "FECHADA", "NÃO"},
    };
    for (const Caso& c : casos) {
        TDispositivo d = painel("T-520+");
        // The first case has seven bytes and is padded with a zero, which reads as download "NÃO".
        // After signal and account come two outputs, two inputs and download; only the value 1
        // counts as on or open, as the case filled with 0x02 shows.
        const QByteArray bloco = QByteArray::fromHex(c.bloco).leftJustified(8, '\0');
        ASSERT_TRUE(TBlocoStatus::AtualizarStatusModulo(d, bloco)) << c.bloco;
        EXPECT_EQ(d.NivelSinal() + " " + d.Conta(), "1F 1234");
        EXPECT_EQ(QStringList({d.Pgm1(), d.Pgm2(), d.Ent1(), d.Ent2(), d.Download()}),
                  QStringList({c.pgm1, c.pgm2, c.ent1, c.ent2, QString::fromUtf8(c.download)}))
            << c.bloco;
    }
}
