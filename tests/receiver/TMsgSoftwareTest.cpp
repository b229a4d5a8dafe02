/*
 * Checks how software messages are taken apart, both the comma-separated form and the framed
 * console and relay commands. The helper builds well-formed frames, and the tests then shorten or
 * alter them to show what the readers refuse. A relay frame carries another whole frame inside its
 * data, so both layers are tested.
 */
#include <gtest/gtest.h>

#include "data/KRVUtils.h"
#include "receiver/TMsgSoftware.h"

using namespace dados;
using namespace rx;

namespace {

// The size byte counts the whole frame: the data plus five bytes for the brace, size, sequence,
// command and checksum. "dados" gives 10; data beyond 250 bytes would not fit in the byte.
QByteArray quadro(quint8 cmd, const QByteArray& dados) {
    QByteArray q =
        "{" + QByteArray(1, char(dados.size() + 5)) + QByteArray(1, char(1)) + QByteArray(1, char(cmd)) + dados;
    // The checksum covers all the bytes before it, so it is added last.
    return q + char(krv::CheckSum(q));
}

}  // namespace

TEST(TMsgSoftwareTest, SplitsAtTheFirstThreeSeparatorsAndRefusesFewer) {
    struct Caso {
        QByteArray comando;
        std::optional<TMsgSoftware> esperado;
    };
    // Type and sub are one byte each at fixed places, so in "\xAE,,,ID,L" the middle comma is the
    // sub and its neighbours are separators. The third separator is required even when the payload
    // is empty.
    const Caso casos[] = {
        {"\xB3,\xCC,ID,", TMsgSoftware{"\xB3", "\xCC", "ID", ""}},
        {"\xB3,\xB4,ID,a,b,c", TMsgSoftware{"\xB3", "\xB4", "ID", "a,b,c"}},  // the payload keeps its commas
        {"\xAE,,,ID,L", TMsgSoftware{"\xAE", ",", "ID", "L"}},                // a one-byte field may be a comma
        {"\xB3,\xCC,ID", std::nullopt},
        {"\xB3\xDD", std::nullopt},
        {"\xA9", std::nullopt},
    };
    for (const Caso& caso : casos) {
        const auto msg = TMsgSoftware::Separar(caso.comando);
        ASSERT_EQ(msg.has_value(), caso.esperado.has_value()) << caso.comando.toHex().toStdString();
        // A refused command has no fields to compare.
        if (!msg) continue;
        EXPECT_EQ(msg->Tipo, caso.esperado->Tipo);
        EXPECT_EQ(msg->Sub, caso.esperado->Sub);
        EXPECT_EQ(msg->Id, caso.esperado->Id);
        EXPECT_EQ(msg->Carga, caso.esperado->Carga);
    }
}

TEST(TMsgSoftwareTest, ReadsOnlyWholeConsoleAndRelayFrames) {
    const auto console = TQuadroConsole::Ler(quadro(0xAE,
                                                    "M"
                                                    "0123456789"));
    ASSERT_TRUE(console);
    EXPECT_EQ(console->Operacao, 'M');
    EXPECT_EQ(console->Id, "0123456789");
    // Size and checksum are right here; the frame is refused because five characters are too few
    // for the ten-character id.
    EXPECT_FALSE(TQuadroConsole::Ler(quadro(0xAE,
                                            "M"
                                            "01234")));

    // The inner frame follows the ten-character id and must come out unchanged, with its own size
    // and checksum.
    const QByteArray interno = quadro('7', "dados");
    const auto repasse = TQuadroRepasse::Ler(quadro(0xAF, "0123456789" + interno));
    ASSERT_TRUE(repasse);
    EXPECT_EQ(repasse->Id, "0123456789");
    EXPECT_EQ(repasse->Interno, interno);
    EXPECT_EQ(repasse->ComandoInterno(), '7');

    QByteArray xorErrado = interno;
    xorErrado.back() = char(xorErrado.back() ^ 1);
    // The outer frame is rebuilt around each bad inner one, so its own size and checksum are right
    // and the refusal comes from the content: a lone brace, a missing last byte, a wrong checksum
    // or no frame at all.
    for (const QByteArray& ruim : {QByteArray("{"), interno.chopped(1), xorErrado, QByteArray("ABCDE")})
        EXPECT_FALSE(TQuadroRepasse::Ler(quadro(0xAF, "0123456789" + ruim))) << ruim.toHex().toStdString();
    EXPECT_FALSE(TQuadroRepasse::Ler(quadro(0xAF, "01234")));

    // A frame not checked on its way in is checked by its reader.
    for (QByteArray inteiro : {quadro(0xAE,
                                      "M"
                                      "0123456789"),
                               quadro(0xAF, "0123456789" + interno)}) {
        // Each copy spoils one byte of a whole frame, the size or the checksum, and neither reader
        // may accept it.
        QByteArray tamanhoErrado = inteiro, xorErrado = inteiro;
        tamanhoErrado[1] = char(tamanhoErrado[1] + 1);
        xorErrado.back() = char(xorErrado.back() ^ 1);
        for (const QByteArray& ruim : {tamanhoErrado, xorErrado}) {
            EXPECT_FALSE(TQuadroConsole::Ler(ruim)) << ruim.toHex().toStdString();
            EXPECT_FALSE(TQuadroRepasse::Ler(ruim)) << ruim.toHex().toStdString();
        }
    }
}
