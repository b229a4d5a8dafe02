// The bytes of every device command, checked against hand-written bytes and
// against the simulated console, which was written from the wire formats
// apart from the console's code.
#include <gtest/gtest.h>

#include "console/ComandosDispositivo.h"
#include "sim/MensagensSoftware.h"

using namespace console;

namespace {

// Ten characters, the one key length that brings a console frame to 16 bytes: 4 fixed bytes, 1 for
// the operation, 10 for the key and 1 for the check.
const QByteArray Id10 = "SERIE00001";
const QByteArray IdModulo = "ABC123";

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// One row of the command table: the device and command that go in, and the expected bytes from two
// sources. The console's output must equal both, so a mistake in one of the two expectations shows
// up as a difference.
struct Caso {
    const char* tipo;
    const char* versao;
    TComando comando;
    QByteArray id;
    QByteArray esperado;  // empty: nothing is sent
    QByteArray simulado;  // the same command from the simulated console
};

// The software command for the module, with the body given in hexadecimal.
QByteArray software(const QByteArray& id, const QByteArray& corpo) { return hex("AE2C202C") + id + ',' + corpo; }
// Builds the expected console frame by hand: four fixed bytes, the operation, the key, then the
// XOR of all of those. For operation 0x93 and SERIE00001 the first five bytes give 0x56 and the
// key gives 0x79, so the check byte is 0x2F.
QByteArray quadro(char operacao, const QByteArray& id) {
    QByteArray q = hex("7B1000AE") + operacao + id;
    char x = 0;
    for (char c : q) x ^= c;
    // Appended as a single byte even when the XOR comes to zero, so the length depends on the key
    // alone.
    return q + x;
}

TEST(ComandosDispositivoTest, TabelaDeTiposVersoesEComandos) {
    using sim::montarComandoConsole;
    using sim::montarComandoSoftwareConsole;
    // These are eight-byte frames whose last byte is the XOR of the seven before it, as in B3 ^ 36
    // ^ 01 = 84. They travel as the body of a software command, inside its own prefix and key.
    const QByteArray eth1 = hex("B336010000000084"), eth2 = hex("B336020000000087"), eth3 = hex("B336030000000086"),
                     status = hex("B393000000000020");
    // Type and version choose between a software command and a console frame, and the limit
    // differs by type. ZENTRA20ETHERNET uses the software form at 5.9 and the frame at 6.0, while
    // ZENTRA32ZOLT changes between 4.9 and 5.0. Other types, such as ZENTRA100MORV and T-520+, use
    // the frame even with a low or empty version. The last rows send nothing: two have no form for
    // the command, and two have keys of 9 and 11 characters, which would make frames of 15 and 17
    // bytes.
    const QList<Caso> casos{
        {"T520", "", TComando::UpDownload, IdModulo, software(IdModulo, "D"),
         montarComandoSoftwareConsole(IdModulo, "D")},
        {"T520", "", TComando::CancelarUpDownload, IdModulo, software(IdModulo, "H"),
         montarComandoSoftwareConsole(IdModulo, "H")},
        {"T520", "", TComando::Pgm1, IdModulo, software(IdModulo, "O"), montarComandoSoftwareConsole(IdModulo, "O")},
        {"T520", "", TComando::Pgm2, IdModulo, hex("AE2C202C") + IdModulo + hex("2C8F"),
         montarComandoSoftwareConsole(IdModulo, hex("8F"))},
        {"T520", "", TComando::AtualizarT520, IdModulo, software(IdModulo, "A"),
         montarComandoSoftwareConsole(IdModulo, "A")},
        {"T520NOVO", "", TComando::Reiniciar, IdModulo, software(IdModulo, "K"),
         montarComandoSoftwareConsole(IdModulo, "K")},
        {"T520ORVEL", "", TComando::Desconectar, IdModulo, software(IdModulo, "L"),
         montarComandoSoftwareConsole(IdModulo, "L")},
        // The T520 Ethernet module gets its own frames as bodies; both outputs
        // share one frame.
        {"T520ETHERNET", "", TComando::UpDownload, IdModulo, software(IdModulo, eth1),
         montarComandoSoftwareConsole(IdModulo, eth1)},
        {"T520ETHERNET", "", TComando::CancelarUpDownload, IdModulo, software(IdModulo, eth2),
         montarComandoSoftwareConsole(IdModulo, eth2)},
        {"T520ETHERNET", "", TComando::Pgm1, IdModulo, software(IdModulo, eth3),
         montarComandoSoftwareConsole(IdModulo, eth3)},
        {"T520ETHERNET", "", TComando::Pgm2, IdModulo, software(IdModulo, eth3),
         montarComandoSoftwareConsole(IdModulo, eth3)},
        {"T520ETHERNET", "", TComando::AtualizarT520, IdModulo, software(IdModulo, status),
         montarComandoSoftwareConsole(IdModulo, status)},
        {"T520ETHERNET", "", TComando::Desconectar, IdModulo, software(IdModulo, "L"),
         montarComandoSoftwareConsole(IdModulo, "L")},
        {"ZENTRA20", "3.1", TComando::AtualizarZentra20, Id10, software(Id10, status),
         montarComandoSoftwareConsole(Id10, status)},
        // The version digit decides for the versioned panels; "B" and "." are
        // left out before the digit is read.
        {"ZENTRA20ETHERNET", "5.9", TComando::AtualizarZentra20, Id10, software(Id10, status),
         montarComandoSoftwareConsole(Id10, status)},
        {"ZENTRA20ETHERNET", "6.0", TComando::AtualizarNovoProtocolo, Id10, quadro(char(0x93), Id10),
         montarComandoConsole(0x93, Id10)},
        {"ZENTRA20ETHERNET", "6.0B", TComando::AtualizarNovoProtocolo, Id10, quadro(char(0x93), Id10),
         montarComandoConsole(0x93, Id10)},
        {"ZENTRA20ETHERNET", "B6.0", TComando::Desconectar, Id10, quadro('L', Id10), montarComandoConsole('L', Id10)},
        {"ZENTRA32ZOLT", "4.2", TComando::Bloqueio, Id10, software(Id10, "N"), montarComandoSoftwareConsole(Id10, "N")},
        {"ZENTRA32ZOLT", "4.9", TComando::Bloqueio, Id10, software(Id10, "N"), montarComandoSoftwareConsole(Id10, "N")},
        {"ZENTRA32ZOLT", "5.0", TComando::Bloqueio, Id10, quadro('N', Id10), montarComandoConsole('N', Id10)},
        {"ZENTRA32ZOLT", "5.1", TComando::Bloqueio, Id10, quadro('N', Id10), montarComandoConsole('N', Id10)},
        {"ZENTRA8ORVEL", "6.2", TComando::AvisoAlteracao, Id10, quadro('M', Id10), montarComandoConsole('M', Id10)},
        {"ZENTRA20/ORVEL", "5.2", TComando::AvisoAlteracao, Id10, software(Id10, "M"),
         montarComandoSoftwareConsole(Id10, "M")},
        {"ZENTRA100MORV", "1.0", TComando::AtualizarNovoProtocolo, Id10, quadro(char(0x93), Id10),
         montarComandoConsole(0x93, Id10)},
        {"T-520+", "", TComando::Bloqueio, Id10, quadro('N', Id10), montarComandoConsole('N', Id10)},
        {"T-520+", "", TComando::Desconectar, Id10, quadro('L', Id10), montarComandoConsole('L', Id10)},
        {"ZENTRA20MORV", "", TComando::AvisoAlteracao, Id10, quadro('M', Id10), montarComandoConsole('M', Id10)},
        {"ZENTRAGRELM32", "", TComando::Desconectar, Id10, quadro('L', Id10), montarComandoConsole('L', Id10)},
        // A versioned type without a version digit is an older-protocol device.
        {"ZENTRA20ETHERNET", "", TComando::Desconectar, Id10, software(Id10, "L"),
         montarComandoSoftwareConsole(Id10, "L")},
        {"ZENTRA32ZOLT", "x5", TComando::Desconectar, Id10, software(Id10, "L"),
         montarComandoSoftwareConsole(Id10, "L")},
        // A command without a form for the device's protocol sends nothing.
        {"ZENTRA100MORV", "", TComando::Pgm1, Id10, {}, {}},
        {"ZENTRA20", "", TComando::AtualizarNovoProtocolo, Id10, {}, {}},
        // The receiver takes a console frame only at 16 bytes: a 9-character
        // key sends nothing.
        {"ZENTRA100MORV", "", TComando::Desconectar, "SERIE0001", {}, {}},
        {"T-520+", "", TComando::Bloqueio, "SERIE000001", {}, {}},
    };
    for (const Caso& c : casos) {
        // The command appears as its number in the trace, next to the type, version and key, so a
        // failing row can be found in the table.
        SCOPED_TRACE(QString("%1 %2 comando %3 id %4")
                         .arg(c.tipo, c.versao)
                         .arg(int(c.comando))
                         .arg(QString::fromLatin1(c.id))
                         .toStdString());
        const auto bytes = MontaComando(c.comando, {c.id, c.tipo, c.versao});
        // Nothing to send must come back as an empty optional, not as an optional holding an empty
        // array. The row ends here because there are no bytes to compare.
        if (c.esperado.isEmpty()) {
            EXPECT_FALSE(bytes.has_value());
            continue;
        }
        // Must be an ASSERT, since the next lines read the value. A failure here ends the test, so
        // the rows after it are not run.
        ASSERT_TRUE(bytes.has_value());
        // Hexadecimal with blanks makes a failure readable, as many of these bytes are not
        // printable.
        EXPECT_EQ(bytes->toHex(' '), c.esperado.toHex(' '));
        EXPECT_EQ(bytes->toHex(' '), c.simulado.toHex(' '));
    }
}

// Checks the frame by its parts instead of against a ready-made one, so it does not depend on the
// helper above that builds the expected frames.
TEST(ComandosDispositivoTest, OQuadroTem16BytesEOXorDosQuinzeAnteriores) {
    const auto q = QuadroComando(0x93, Id10);
    ASSERT_TRUE(q.has_value());
    // The size has to be certain before the single bytes are read; at(15) is out of range in a
    // shorter frame.
    ASSERT_EQ(q->size(), 16);
    EXPECT_EQ(q->left(5).toHex(), "7b1000ae93");
    EXPECT_EQ(q->mid(5, 10), Id10);
    quint8 x = 0;
    // The casts keep the sum unsigned: 0x93 in a plain char may be negative, and the comparison
    // below would then depend on the sign.
    for (int i = 0; i < 15; ++i) x ^= quint8(q->at(i));
    EXPECT_EQ(quint8(q->at(15)), x);
}

// The digit is the first character left once "B" and "." are taken out, and it is absent if that
// character is no digit.
TEST(ComandosDispositivoTest, DigitoDaVersao) {
    EXPECT_EQ(DigitoVersao("6.0B"), 6);
    // A small "b" is left out too, and so is the leading point, which leaves the 5.
    EXPECT_EQ(DigitoVersao("b.5"), 5);
    // Just one digit is read, so version 12.3 counts as 1, not as 12.
    EXPECT_EQ(DigitoVersao("12.3"), 1);
    EXPECT_EQ(DigitoVersao(""), std::nullopt);
    // Other letters are not skipped: the "V" comes first, so the 6 after it is not looked for.
    EXPECT_EQ(DigitoVersao("V6"), std::nullopt);
    // QChar::isDigit() accepts this character, so the digit test has to be limited to '0' to '9'.
    EXPECT_EQ(DigitoVersao(QString::fromUtf8("٦")), std::nullopt);  // a digit of another script
}

}  // namespace
