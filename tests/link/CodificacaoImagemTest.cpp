/*
 * Checks how text, passwords, phones, hours and hex codes are laid out in a TImagem of 24-byte
 * blocks. Each test fills an image with one byte value, places bytes by hand or through the text
 * writer, and compares what the readers give back. Positions come in three forms: block and offset
 * apart, block * 256 + offset, and block * 16 + offset for phones.
 */
#include <gtest/gtest.h>

#include "link/CodificacaoImagem.h"
#include "link/TAreaImagem.h"

using namespace enlace;

namespace {

TImagem preenchida(quint8 valor) {
    TImagem imagem;
    imagem.fill(valor);
    return imagem;
}

// Lays the bytes down in plain image order, with no pair swap and no range check, so the caller
// must keep the run inside the image.
void poe(TImagem& imagem, int bloco, int offset, std::initializer_list<int> bytes) {
    int p = bloco * 24 + offset;
    for (int b : bytes) imagem[p++] = static_cast<quint8>(b);
}

}  // namespace

TEST(CodificacaoImagem, TextsRoundTripAcrossABlockEnd) {
    TImagem imagem = preenchida(0xFF);
    // Offset 21 leaves three bytes in block 2, so the second and third groups of this nine-byte
    // field go to offsets 0 to 5 of block 3.
    EscreveTexto(imagem, 2 * 256 + 21, "ZONA 02", 9);
    // "ZONA 02": Z O N | A ' ' 0 | 2 -> groups with the first two swapped.
    EXPECT_EQ(imagem[2 * 24 + 21], 'O');
    EXPECT_EQ(imagem[2 * 24 + 22], 'Z');
    EXPECT_EQ(imagem[2 * 24 + 23], 'N');
    EXPECT_EQ(imagem[3 * 24 + 0], ' ');
    EXPECT_EQ(imagem[3 * 24 + 1], 'A');
    EXPECT_EQ(imagem[3 * 24 + 6 + 1], 0xFF);  // beyond the text: fill, not written past its width
    EXPECT_EQ(LeTexto(imagem, 2 * 256 + 21, 9), "ZONA 02");

    const QString latin = QString::fromLatin1("a\xE7\xE3o\x01\xFE");
    EscreveTexto(imagem, 40 * 256, latin, 6);
    EXPECT_EQ(LeTexto(imagem, 40 * 256, 6), latin);
}

TEST(CodificacaoImagem, ZeroEndsAFieldTextAndFillNeverReachesIt) {
    TImagem imagem = preenchida(0xFF);
    // The explicit length 7 is needed because the literal holds a zero; without it the text would
    // end at "10.0".
    EscreveTexto(imagem, 38 * 256, QString::fromLatin1("10.0\0.9", 7), 12);
    EXPECT_EQ(LeTextoCampo(imagem, 38 * 256, 12), "10.0");
    EXPECT_EQ(LeTexto(imagem, 38 * 256, 12), QString::fromLatin1("10.0\0.9", 7));
    EXPECT_EQ(LeTextoCampo(imagem, 60 * 256, 48), "");
}

TEST(CodificacaoImagem, FieldsOfTheSeventyBlockLayout) {
    TImagem imagem = preenchida(0xFF);
    // The second byte is read first, so 69 74 gives 7469, and 0xFF in the third byte ends the
    // password at four digits.
    poe(imagem, 8, 0, {0x69, 0x74, 0xFF});  // 4-digit password 7469
    poe(imagem, 8, 3, {0x56, 0x34, 0x12});  // 6-digit password 345612
    EXPECT_EQ(LeSenha(imagem, 8, 0), "7469");
    EXPECT_EQ(LeSenha(imagem, 8, 3), "345612");
    EXPECT_EQ(LeSenha(imagem, 8, 6), "");

    // 48/0: groups (byte1 = digits 1-2, byte0 = digits 3-4); 0xF nibbles are fill.
    poe(imagem, 48, 0, {0x34, 0x12, 0x00, 0xB8, 0x56, 0x00, 0xFF, 0x9F, 0x00});
    // The nibble B reads as '*': the second group gives 56 and then B8, and the third adds just
    // the 9 of 9F.
    EXPECT_EQ(LeTelefone(imagem, 48 * 16), "123456*89");
    EXPECT_EQ(LeTelefone(imagem, 48 * 16 + 12), "");

    poe(imagem, 51, 9, {0x33, 0x20});  // port 2033
    poe(imagem, 51, 3, {0x4F, 0x12});  // PIN 124
    EXPECT_EQ(LeHexa(imagem, 51 * 256 + 9), "2033");
    EXPECT_EQ(LeHexa(imagem, 51 * 256 + 3), "124");
    poe(imagem, 50, 9, {0x29, 0x99});
    EXPECT_EQ(LeCodigo(imagem, 50, 9), "9929");

    poe(imagem, 37, 0, {0x45, 0x23});  // 23:45
    poe(imagem, 37, 3, {0x00, 0x24});  // hour 24 does not exist
    EXPECT_EQ(LeHora(imagem, 37, 0), QTime(23, 45));
    EXPECT_EQ(LeHora(imagem, 37, 3), std::nullopt);
    EXPECT_EQ(LeHora(imagem, 37, 6), std::nullopt);  // 0xFF is not BCD

    // The third byte is the most significant one, so 01 01 10 reads as 0x100101.
    poe(imagem, 0, 0, {0x01, 0x01, 0x10});
    EXPECT_EQ(LeAtributo(imagem, 0, 0), 0x100101u);
}

TEST(CodificacaoImagem, PositionsOutsideTheImageAreRefused) {
    const TImagem imagem = preenchida(0);
    EXPECT_THROW(LeSenha(imagem, 147, 0), std::out_of_range);
    // A password takes three bytes and 22 + 3 passes the 24 of a block, while the attribute at
    // offset 21 below just fits.
    EXPECT_THROW(LeSenha(imagem, 146, 22), std::out_of_range);
    EXPECT_THROW(LeHora(imagem, -1, 0), std::out_of_range);
    EXPECT_THROW(LeTexto(imagem, 146 * 256 + 21, 9), std::out_of_range);
    EXPECT_THROW(LeHexa(imagem, 0x3018), std::out_of_range);  // offset 24
    EXPECT_NO_THROW(LeAtributo(imagem, 146, 21));
}

TEST(CodificacaoImagem, AnAreaOverAConstImageReadsButRefusesWrites) {
    const TImagem imagem = preenchida(0x12);
    TAreaImagem area(imagem);
    EXPECT_EQ(area.byte(kTamanhoImagem - 1), 0x12);
    // Position 0 is in range, so the refusal comes from the image being const.
    EXPECT_THROW(area.poe(0, 0), std::logic_error);
    EXPECT_EQ(imagem[0], 0x12);
}
