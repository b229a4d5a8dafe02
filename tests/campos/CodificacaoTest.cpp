/*
 * Checks how field values become image bytes and come back, and which input is refused. A table of
 * golden vectors runs through one shared test; separate tests cover addresses, bounds, times, bit
 * groups, masked codes, identity fields, typing filters and coded lists. The byte tests wrap a
 * local buffer in an area, write through the area or into the buffer, and compare what the other
 * side shows. Two kinds of refusal are told apart: a place outside the image throws, while a phone
 * number, serial or code that is not accepted gives a false or invalid result.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTime>
#include <functional>
#include <tuple>
#include <vector>

#include "campos/BitsOpcoes.h"
#include "campos/CodecCampo.h"
#include "campos/Codificacao147.h"
#include "campos/CodificacaoLK70.h"
#include "campos/CodificacaoModulos.h"
#include "campos/Enderecos.h"
#include "campos/FiltroTeclas.h"
#include "campos/Identidade.h"
#include "campos/ListaCodificada.h"
#include "campos/ListasCodificadas.h"
#include "campos/Numeros.h"
#include "link/Codificacao70.h"

using namespace campos;

namespace {

// Neither 00 nor FF, the two bytes the encoders use as filler, so an untouched byte can be told
// from a filled one.
constexpr quint8 kFundo = 0xAA;

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
QByteArray Hex(const char* hex, int ffDepois) { return Hex(hex) + QByteArray(ffDepois, char(0xFF)); }

// One image of the given size filled with a background byte, so that a write
// that strays from its field shows.
struct TImagemTeste {
    // bytes is declared before area because area is built on its data pointer; a copy of this
    // struct would hold an area that still writes into the first object's buffer.
    explicit TImagemTeste(int tamanho) : bytes(tamanho, kFundo), area(bytes.data(), tamanho) {}
    std::vector<quint8> bytes;
    TAreaImagem area;
};

// A vector of the golden table: the value written at a place gives these
// bytes there (and nothing elsewhere), and the bytes read back show `mostrado`.
struct TCaso {
    const char* nome;
    int tamanho;
    int posicao;
    std::function<void(TAreaImagem&, int)> escreve;
    QByteArray bytes;
    std::function<QString(TAreaImagem&, int)> le;
    QString mostrado;
};

// In the packed digit fields two digits share a byte, with F for a missing one. On the 147-block
// panels 0*1,# becomes 0B 1D CF, since * is B, a comma D and # C; on the LK70 * is A, so *9072
// gives A9 07 2F. An empty server port is stored as 00 00, another empty port as FF FF. Nine
// characters at Posicao(5, 18) fill bytes 138 to 146, across the block's end at 144.
const std::vector<TCaso>& Casos() {
    // EscreveTexto70 and EscreveFone70 fill groups of three bytes whose first two are swapped:
    // PORTA is stored as O P R A T, and abcd in six places as b a c FF d FF. The phone number
    // 0800*12 gives 00 08 FF and 2F B1 FF, with the third bytes left as filler. In the 18-digit
    // number the last two digits, 78, no longer fit the swapped pairs and go into the third byte
    // of the first group. EscrevePorta16 puts the low byte first: 9000 is 2328 in hexadecimal,
    // stored as 28 23.
    static const std::vector<TCaso> casos = {
        // 147-block panels
        {"nove caracteres a partir do offset 18 seguem no bloco seguinte", kTamanhoPainel147, Posicao(5, 18),
         [](auto& i, int p) { EscreveTexto(i, p, "ABCDEFGHI", 9); }, "ABCDEFGHI",
         [](auto& i, int p) { return LeTexto(i, p, 9); }, "ABCDEFGHI"},
        {"texto curto completa com FF", kTamanhoPainel147, Posicao(2, 0),
         [](auto& i, int p) { EscreveTexto(i, p, "AB", 5); }, Hex("4142", 3),
         [](auto& i, int p) { return LeTexto(i, p, 5); }, "AB"},
        {"texto longo cortado na largura", kTamanhoPainel147, Posicao(2, 0),
         [](auto& i, int p) { EscreveTexto(i, p, "ABCDEF", 4); }, "ABCD",
         [](auto& i, int p) { return LeTexto(i, p, 4); }, "ABCD"},
        {"conta 12 guarda 12 FF e mostra 12FF", kTamanhoPainel147, Posicao(25, 0),
         [](auto& i, int p) { EscreveDigitos(i, p, "12", 4); }, Hex("12FF"),
         [](auto& i, int p) { return LeDigitos(i, p, 4, true); }, "12FF"},
        {"porta 80", kTamanhoPainel147, Posicao(26, 9), [](auto& i, int p) { EscrevePorta(i, p, "80", false); },
         Hex("0080"), [](auto& i, int p) { return LeDigitos(i, p, 4, false); }, "0080"},
        {"porta vazia", kTamanhoPainel147, Posicao(26, 9), [](auto& i, int p) { EscrevePorta(i, p, "", false); },
         Hex("FFFF"), [](auto& i, int p) { return LeDigitos(i, p, 4, false); }, ""},
        {"porta do servidor vazia", kTamanhoPainel147, Posicao(26, 18),
         [](auto& i, int p) { EscrevePorta(i, p, "", true); }, Hex("0000"),
         [](auto& i, int p) { return LeDigitos(i, p, 4, true); }, "0000"},
        {"porta do servidor FF FF mostra FFFF", kTamanhoPainel147, Posicao(26, 18),
         [](auto& i, int p) { EscreveDigitos(i, p, "", 4); }, Hex("FFFF"),
         [](auto& i, int p) { return LeDigitos(i, p, 4, true); }, "FFFF"},
        {"senha 1234 com quatro dígitos", kTamanhoPainel147, Posicao(9, 0),
         [](auto& i, int p) { EscreveSenha(i, p, "1234", false); }, Hex("1234FF"),
         [](auto& i, int p) { return LeSenha(i, p); }, "1234"},
        {"senha 123400 com seis dígitos", kTamanhoPainel147, Posicao(9, 0),
         [](auto& i, int p) { EscreveSenha(i, p, "123400", true); }, Hex("123400"),
         [](auto& i, int p) { return LeSenha(i, p); }, "123400"},
        {"fone 0*1,#", kTamanhoPainel147, Posicao(15, 0), [](auto& i, int p) { EscreveFone(i, p, "0*1,#"); },
         Hex("0B1DCF", 9), [](auto& i, int p) { return LeFone(i, p); }, "0*1,#"},
        {"IPv4 147", kTamanhoPainel147, Posicao(13, 0), [](auto& i, int p) { EscreveIPv4(i, p, "192.168.0.10"); },
         Hex("00C0A800000A"), [](auto& i, int p) { return LeIPv4(i, p); }, "192.168.0.10"},
        {"hora 07:45", kTamanhoPainel147, Posicao(30, 0), [](auto& i, int p) { EscreveHora(i, p, QTime(7, 45)); },
         Hex("0745"), [](auto& i, int p) { return LeHora(i, p).toString("hh:mm"); }, "07:45"},
        {"serial sem fio 1000000000", kTamanhoPainel147, Posicao(70, 0),
         [](auto& i, int p) { EscreveSerialSemFio(i, p, "1000000000"); }, Hex("3B9ACA00"),
         [](auto& i, int p) { return LeSerialSemFio(i, p); }, "1000000000"},
        {"serial sem fio 4294967295", kTamanhoPainel147, Posicao(70, 0),
         [](auto& i, int p) { EscreveSerialSemFio(i, p, "4294967295"); }, Hex("FFFFFFFF"),
         [](auto& i, int p) { return LeSerialSemFio(i, p); }, "4294967295"},
        // 70-block panels
        {"conta 12B4", kTamanhoPainel70, Posicao(50, 0), [](auto& i, int p) { EscreveHex4(i, p, "12B4", false); },
         Hex("B412"), [](auto& i, int p) { return LeHex4(i, p, false); }, "12B4"},
        {"PIN vazio", kTamanhoPainel70, Posicao(51, 3), [](auto& i, int p) { EscreveHex4(i, p, "", true); },
         Hex("FFFF"), [](auto& i, int p) { return LeHex4(i, p, true); }, ""},
        {"PIN de quatro dígitos", kTamanhoPainel70, Posicao(51, 3),
         [](auto& i, int p) { EscreveHex4(i, p, "1234", true); }, Hex("3412"),
         [](auto& i, int p) { return LeHex4(i, p, true); }, "1234"},
        {"senha de quatro dígitos", kTamanhoPainel70, Posicao(8, 0),
         [](auto& i, int p) { EscreveSenha70(i, p, "1234"); }, Hex("3412FF"),
         [](auto& i, int p) { return LeSenha70(i, p); }, "1234"},
        {"senha de seis dígitos", kTamanhoPainel70, Posicao(8, 0),
         [](auto& i, int p) { EscreveSenha70(i, p, "123456"); }, Hex("341256"),
         [](auto& i, int p) { return LeSenha70(i, p); }, "123456"},
        {"fone 0800*12", kTamanhoPainel70, Posicao(44, 0), [](auto& i, int p) { EscreveFone70(i, p, "0800*12"); },
         Hex("0008FF2FB1FF", 6), [](auto& i, int p) { return LeFone70(i, p); }, "0800*12"},
        {"fone de 24 dígitos", kTamanhoPainel70, Posicao(44, 0),
         [](auto& i, int p) { EscreveFone70(i, p, "123456789012345678", 24); }, Hex("3412787856FF1290FF5634FF"),
         [](auto& i, int p) { return LeFone70(i, p, 24); }, "123456789012345678"},
        {"nome PORTA em 2/12", kTamanhoPainel70, Posicao(2, 12),
         [](auto& i, int p) { EscreveTexto70(i, p, "PORTA", 9); }, QByteArray("OPRAT") + Hex("FFFFFFFF"),
         [](auto& i, int p) { return LeTexto70(i, p, 9); }, "PORTA"},
        {"IP6", kTamanhoPainel70, Posicao(52, 0), [](auto& i, int p) { EscreveIP6(i, p, "10.1.2.3"); },
         Hex("0A0001020003"), [](auto& i, int p) { return LeIP6(i, p); }, "10.1.2.3"},
        {"hora com minuto primeiro", kTamanhoPainel70, Posicao(36, 0),
         [](auto& i, int p) { EscreveHora(i, p, QTime(23, 59), false); }, Hex("5923"),
         [](auto& i, int p) { return LeHora(i, p, false).toString("hh:mm"); }, "23:59"},
        // Module images (E1 to E12)
        {"E1 porta 8080", kTamanhoModulo64, Posicao(51, 9), [](auto& i, int p) { EscreveHex4(i, p, "8080", true); },
         Hex("8080"), [](auto& i, int p) { return LeHex4(i, p, true); }, "8080"},
        {"E1 conta 0123", kTamanhoModulo64, Posicao(49, 0), [](auto& i, int p) { EscreveHex4(i, p, "123", true); },
         Hex("2301"), [](auto& i, int p) { return LeHex4(i, p, true); }, "0123"},
        {"E3 texto abc", kTamanhoModulo64, Posicao(43, 0), [](auto& i, int p) { EscreveTexto70(i, p, "abcd", 6); },
         QByteArray("bacFdF").replace('F', char(0xFF)), [](auto& i, int p) { return LeTexto70(i, p, 6); }, "abcd"},
        {"E4 fone", kTamanhoModulo64, Posicao(48, 0), [](auto& i, int p) { EscreveFone70(i, p, "#12"); },
         Hex("2FC1FF", 9), [](auto& i, int p) { return LeFone70(i, p); }, "#12"},
        {"E9 três dígitos", kTamanhoModulo64, Posicao(48, 18),
         [](auto& i, int p) { EscreveDigitosPorByte(i, p, "42", 3); }, Hex("000402"),
         [](auto& i, int p) { return LeDigitosPorByte(i, p, 3); }, "042"},
        {"E9 vazio", kTamanhoModulo64, Posicao(48, 18), [](auto& i, int p) { EscreveDigitosPorByte(i, p, "", 3); },
         Hex("FFFFFF"), [](auto& i, int p) { return LeDigitosPorByte(i, p, 3); }, ""},
        {"E10 fone SMS", kTamanhoModulo64, Posicao(21, 0), [](auto& i, int p) { EscreveFoneSMS(i, p, "119"); },
         QByteArray("1\xFF"
                    "19\xFF"
                    "F") +
             QByteArray("F\xFF"
                        "F")
                 .repeated(6),
         [](auto& i, int p) { return LeFoneSMS(i, p); }, "119"},
        {"E11 evento SMS", kTamanhoModulo64, Posicao(25, 0), [](auto& i, int p) { EscreveEventoSMS(i, p, "130"); },
         Hex("00FF0103FF00"), [](auto& i, int p) { return LeEventoSMS(i, p); }, "0130"},
        {"E11 vazio", kTamanhoModulo64, Posicao(25, 0), [](auto& i, int p) { EscreveEventoSMS(i, p, ""); }, Hex("", 6),
         [](auto& i, int p) { return LeEventoSMS(i, p); }, ""},
        {"E12 porta 9000", kTamanhoModulo64, Posicao(51, 15), [](auto& i, int p) { EscrevePorta16(i, p, "9000"); },
         Hex("2823"), [](auto& i, int p) { return LePorta16(i, p); }, "9000"},
        {"E12 vazia", kTamanhoModulo64, Posicao(51, 15), [](auto& i, int p) { EscrevePorta16(i, p, ""); }, Hex("FFFF"),
         [](auto& i, int p) { return LePorta16(i, p); }, ""},
        // LK70
        {"LK70 fone 0,12", kTamanhoLK70, 15, [](auto& i, int p) { EscreveFoneLK70(i, p, "0,12"); }, Hex("0D12", 6),
         [](auto& i, int p) { return LeFoneLK70(i, p); }, "0,12"},
        {"LK70 fone *9072", kTamanhoLK70, 15, [](auto& i, int p) { EscreveFoneLK70(i, p, "*9072"); }, Hex("A9072F", 5),
         [](auto& i, int p) { return LeFoneLK70(i, p); }, "*9072"},
        {"LK70 fone #0,1", kTamanhoLK70, 15, [](auto& i, int p) { EscreveFoneLK70(i, p, "#0,1"); }, Hex("C0D1", 6),
         [](auto& i, int p) { return LeFoneLK70(i, p); }, "#0,1"},
        {"LK70 senha 4821", kTamanhoLK70, 5, [](auto& i, int p) { EscreveParLK70(i, p, "4821"); }, Hex("4821"),
         [](auto& i, int p) { return LeParLK70(i, p); }, "4821"},
        {"LK70 conta 123", kTamanhoLK70Kesli, 15, [](auto& i, int p) { EscreveParLK70(i, p, "123"); }, Hex("1203"),
         [](auto& i, int p) { return LeParLK70(i, p); }, "1203"},
    };
    return casos;
}

}  // namespace

TEST(Codificacao, TabelaDeOuroNosDoisSentidos) {
    for (const TCaso& caso : Casos()) {
        SCOPED_TRACE(caso.nome);
        TImagemTeste imagem(caso.tamanho);
        caso.escreve(imagem.area, caso.posicao);
        // The expected image is background throughout with the case's bytes laid over it, so
        // comparing whole images finds a write one byte too long as well as a wrong value. As many
        // bytes are taken out as are put in, which keeps the size equal.
        QByteArray esperado(caso.tamanho, char(kFundo));
        esperado.replace(caso.posicao, caso.bytes.size(), caso.bytes);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(imagem.bytes.data()), caso.tamanho).toHex(' '),
                  esperado.toHex(' '));
        EXPECT_EQ(caso.le(imagem.area, caso.posicao), caso.mostrado);
    }
}

// A tag is block times 256 plus offset, a position is block times 24 plus offset. Tag 6400 is 25
// times 256, hence byte 600; 15874 is block 62, offset 2, hence byte 1490. The byte after
// Posicao(5, 23) opens block 6, and a tag with offset 31 has no byte, as a block ends at 23.
TEST(Codificacao, EnderecosDasTags) {
    EXPECT_EQ(PosicaoDaTag(6400), 600);
    EXPECT_EQ(Posicao(25, 0), 600);
    EXPECT_EQ(PosicaoDaTag(15874), Posicao(62, 2));
    EXPECT_EQ(TagDaPosicao(Posicao(62, 2)), 15874);
    EXPECT_EQ(TagDaPosicao(Posicao(5, 23) + 1), Tag(6, 0));
    EXPECT_THROW(PosicaoDaTag(Tag(65, 31)), std::out_of_range);
}

TEST(Codificacao, TodoAcessoForaDaImagemEhRecusado) {
    TImagemTeste lk70(kTamanhoLK70);
    // The phone field takes eight bytes, so on the LK70 image it fits at 15 and not at 16.
    EXPECT_THROW(EscreveFoneLK70(lk70.area, 16, "12"), std::out_of_range);
    EXPECT_TRUE(EscreveFoneLK70(lk70.area, 15, "12"));
    TImagemTeste painel70(kTamanhoPainel70);
    // Posicao(69, 18) is byte 1674 and nine characters would end at 1682, past the last byte,
    // 1679. The full width is checked before the first byte is written, so the six characters that
    // would still fit are not stored either.
    EXPECT_THROW(EscreveTexto70(painel70.area, Posicao(69, 18), "ABCDEFGHI", 9), std::out_of_range);
    EXPECT_EQ(painel70.bytes[Posicao(69, 18)], kFundo) << "a refused write leaves nothing behind";
    EXPECT_THROW(LeNumero(painel70.area, kTamanhoPainel70), std::out_of_range);
    enlace::TImagem imagemDoEnlace{};
    TAreaImagem setentaBlocos(imagemDoEnlace, kTamanhoPainel70);
    EXPECT_THROW(setentaBlocos.poe(kTamanhoPainel70, 1), std::out_of_range) << "a 70-block image ends at block 69";
    EXPECT_THROW(TAreaImagem(imagemDoEnlace, kTamanhoPainel147 + 1), std::out_of_range);
}

// One byte holds a time in either of two units: up to 200 it is hours, above that minutes with 200
// added. So 30 minutes is 230, and values past a cap are cut to 200 hours or 55 minutes. Zero
// minutes is stored as 0 and comes back as 0 hours, the one case here whose unit is lost.
TEST(Codificacao, TemposDeDuasUnidades) {
    struct {
        // The bool is true for minutes. guardado is what EscreveTempo reports as stored, lido what
        // a later read gives.
        TTempoDuasUnidades digitado, guardado;
        int byte;
        TTempoDuasUnidades lido;
    } casos[] = {
        {{30, true}, {30, true}, 230, {30, true}},        // auto-test 30 minutes
        {{200, false}, {200, false}, 200, {200, false}},  // 200 hours
        {{0, true}, {0, true}, 0, {0, false}},            // 0 minutes is 0, never 200
        {{60, true}, {55, true}, 255, {55, true}},        // past the smaller cap
        {{250, false}, {200, false}, 200, {200, false}},  // past the larger cap
    };
    for (const auto& caso : casos) {
        TImagemTeste imagem(kTamanhoPainel70);
        EXPECT_EQ(EscreveTempo(imagem.area, 100, caso.digitado), caso.guardado);
        EXPECT_EQ(imagem.bytes[100], caso.byte);
        EXPECT_EQ(LeTempo(imagem.area, 100), caso.lido);
    }
    TImagemTeste imagem(kTamanhoPainel70);
    imagem.bytes[5] = 205;
    EXPECT_EQ(LeTempo(imagem.area, 5), (TTempoDuasUnidades{5, true}));
}

// Reading has a side effect: LeHora gives midnight for a pair that is no time and also overwrites
// both bytes with 0, so the image changes under the caller. Hours and minutes are decimal digits
// packed two to a byte; the cases are hour 24, hour 25 with the minute first, the digit A, and
// minute 60.
TEST(Codificacao, HoraInvalidaZeraOsDoisBytesDaTela) {
    struct {
        quint8 primeiro, segundo;
        bool horaPrimeiro;
    } casos[] = {{0x24, 0x10, true}, {0x10, 0x25, false}, {0x1A, 0x10, true}, {0x10, 0x60, true}};
    for (const auto& caso : casos) {
        TImagemTeste tela(kTamanhoPainel147);
        tela.bytes[40] = caso.primeiro;
        tela.bytes[41] = caso.segundo;
        EXPECT_EQ(LeHora(tela.area, 40, caso.horaPrimeiro), QTime(0, 0));
        EXPECT_EQ(tela.bytes[40], 0);
        EXPECT_EQ(tela.bytes[41], 0);
    }
}

TEST(Codificacao, GruposDeBits) {
    TImagemTeste imagem(kTamanhoPainel147);
    std::fill(imagem.bytes.begin(), imagem.bytes.end(), 0);
    // Bit 9 is bit 1 of the high byte, 0x02. In PalavraOpcoes the position names the low byte and
    // the high one lies before it; in RegistroAtributos it names the high byte, and bit 0 lies in
    // the byte after. Sequencial simply counts on, so bit 16 opens the third byte.
    EscreveBit(imagem.area, ELayoutBits::PalavraOpcoes, Posicao(23, 1), 9, true);
    EXPECT_EQ(imagem.bytes[Posicao(23, 0)], 0x02);
    EscreveBit(imagem.area, ELayoutBits::RegistroAtributos, Posicao(64, 0), 9, true);
    EXPECT_EQ(imagem.bytes[Posicao(64, 0)], 0x02);
    EscreveBit(imagem.area, ELayoutBits::RegistroAtributos, Posicao(64, 0), 0, true);
    EXPECT_EQ(imagem.bytes[Posicao(64, 1)], 0x01);
    EscreveBit(imagem.area, ELayoutBits::Sequencial, Posicao(0, 0), 16, true);
    EXPECT_EQ(imagem.bytes[Posicao(0, 2)], 0x01);
    imagem.bytes[Posicao(14, 1)] = 0xF0;
    EscreveBit(imagem.area, ELayoutBits::OpcoesDiscagem, Posicao(14, 1), 5, false);
    EXPECT_EQ(imagem.bytes[Posicao(14, 1)], 0xD0) << "the other bits of the byte stay";
    EXPECT_TRUE(LeBit(imagem.area, ELayoutBits::PalavraOpcoes, Posicao(23, 1), 9));
    // Bit 1 has the same place in the low byte as bit 9 in the high one, so mixing up the two
    // bytes would show here.
    EXPECT_FALSE(LeBit(imagem.area, ELayoutBits::PalavraOpcoes, Posicao(23, 1), 1));
}

// The code is shifted up to the lowest bit of the mask, and the bits outside the mask are kept.
// With mask 0x38, code 4 becomes 0x20 and 0xC7 turns into 0xE7; with 0xF0, code 8 becomes 0x80 and
// 0x59 turns into 0x89, whose low half still reads 9.
TEST(Codificacao, CodigosEmPartesDeUmByte) {
    TImagemTeste imagem(kTamanhoPainel147);
    imagem.bytes[10] = 0xC7;
    EscreveCodigo(imagem.area, 10, 0x38, 4);  // sensitivity "maximum": bit 5
    EXPECT_EQ(imagem.bytes[10], 0xE7);
    EXPECT_EQ(LeCodigo(imagem.area, 10, 0x38), 4);
    imagem.bytes[11] = 0x59;
    EscreveCodigo(imagem.area, 11, 0xF0, 8);  // remote-control key 2: PGM 4
    EXPECT_EQ(imagem.bytes[11], 0x89);
    EXPECT_EQ(LeCodigo(imagem.area, 11, 0x0F), 9);
    EscreveCodigo(imagem.area, 12, 0xFF, 0x21);
    EXPECT_EQ(LeCodigo(imagem.area, 12, 0xFF), 0x21);
}

TEST(Codificacao, Identidade) {
    TImagemTeste imagem(kTamanhoPainel147);
    const int serie = Posicao(62, 20);
    // Four FF bytes mean that there is no serial number. One different byte is enough to make them
    // a number again, most significant byte first: FF FF FF 2A.
    for (int i = 0; i < 4; ++i) imagem.bytes[serie + i] = 0xFF;
    EXPECT_EQ(LeSerie(imagem.area, serie), "Sem Serial");
    imagem.bytes[serie + 3] = 0x2A;
    EXPECT_EQ(LeSerie(imagem.area, serie), QString::number(0xFFFFFF2Au));
    // The MAC's bytes are not contiguous, offsets 3 and 6 being passed over, so it is read from a
    // list of places rather than from a start.
    const QList<int> mac = {Posicao(63, 1), Posicao(63, 2), Posicao(63, 4),
                            Posicao(63, 5), Posicao(63, 7), Posicao(63, 8)};
    const quint8 bytesMac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    for (int i = 0; i < 6; ++i) imagem.bytes[mac[i]] = bytesMac[i];
    EXPECT_EQ(LeMAC(imagem.area, mac), "00 - 1A - 2B - 3C - 4D - 5E");
    imagem.bytes[Posicao(63, 14)] = 0;
    // The byte alone does not give the version: the same 0 reads as 4.0 with 160 and as 5.0 with
    // 161.
    EXPECT_EQ(LeVersao(imagem.area, Posicao(63, 14), 160), "4.0");
    EXPECT_EQ(LeVersao(imagem.area, Posicao(63, 14), 161), "5.0");
    // The literal is cut after \x00 because a hex escape takes in the hex digits that follow it.
    // The explicit length keeps the bytes past the zero and drops the final 1: fifteen bytes with
    // one zero among them leave fourteen digits.
    const QByteArray imei(
        "3569380\x00"
        "35643801",
        15);
    for (int i = 0; i < 15; ++i) imagem.bytes[Posicao(62, 3) + i] = static_cast<quint8>(imei[i]);
    QList<int> lugaresImei;
    for (int i = 0; i < 15; ++i) lugaresImei << Posicao(62, 3) + i;
    EXPECT_EQ(LeIMEI(imagem.area, lugaresImei), "35693803564380") << "zero bytes are skipped";
}

TEST(Codificacao, SerialSemFioAcimaDe32BitsEhRecusado) {
    TImagemTeste imagem(kTamanhoPainel147);
    // 4294967296 is 2 to the power 32, one more than four bytes hold. A refused text returns false
    // and writes nothing, so the background byte is still there.
    EXPECT_FALSE(EscreveSerialSemFio(imagem.area, 0, "4294967296"));
    EXPECT_FALSE(EscreveSerialSemFio(imagem.area, 0, "12a"));
    EXPECT_EQ(imagem.bytes[0], kFundo);
}

TEST(Codificacao, FoneLK70ComSinalForaDoInicioEhRecusado) {
    TImagemTeste imagem(kTamanhoLK70);
    // The signs * and # are refused after a digit but may stand together at the start, as in *#12;
    // a comma may come later, as the golden table shows.
    EXPECT_FALSE(EscreveFoneLK70(imagem.area, 15, "12*3"));
    EXPECT_FALSE(EscreveFoneLK70(imagem.area, 15, "123#"));
    EXPECT_TRUE(EscreveFoneLK70(imagem.area, 15, "*#12"));
    EXPECT_EQ(LeFoneLK70(imagem.area, 15), "*#12");
}

TEST(Codificacao, MelhorCanalEhOPrimeiroDosMelhores) {
    TImagemTeste imagem(kTamanhoPainel147);
    const int base = Posicao(60, 9);
    // The best quality, 9, is at index 2 and again at 6, and the first wins. MelhorCanal returns
    // an index from 0, so 2 is the third channel.
    const QList<int> qualidades = {3, 5, 9, 1, 2, 0, 9, 4, 4, 4, 4, 4, 4};
    for (int i = 0; i < 13; ++i) imagem.bytes[base + i] = static_cast<quint8>(qualidades[i]);
    EXPECT_EQ(LeQualidadeCanais(imagem.area, base, 13), qualidades);
    EXPECT_EQ(MelhorCanal(qualidades), 2);  // channel 3
}

// Free text takes characters with a one-byte form, so U+00E7 passes. U+00FF and the zero character
// are refused although they fit a byte; FF is also what text fields are padded with.
TEST(FiltroTeclas, DigitadoOuColadoPassaPeloMesmoFiltro) {
    // Built from parts, since a plain literal with a zero inside would end there when made into a
    // QString.
    const QString comNulo = QString("a") + QChar(0) + "b";
    const struct {
        EFiltro filtro;
        QString texto;
        // The accepted text, which may differ from the input (an account is put in upper case), or
        // nullopt. One bad character refuses the whole text; it is not stripped out.
        std::optional<QString> aceito;
    } casos[] = {
        {EFiltro::Conta, "12ab", QString("12AB")},
        {EFiltro::Conta, "12G4", std::nullopt},
        {EFiltro::ContaSemA, "1A", std::nullopt},
        {EFiltro::Nome, "Sala 2-B_x@y.z", QString("Sala 2-B_x@y.z")},
        {EFiltro::Nome, "Sala!", std::nullopt},
        {EFiltro::Endereco, "a b", std::nullopt},
        {EFiltro::Fone, "0*1,#", QString("0*1,#")},
        {EFiltro::Fone, "0-1", std::nullopt},
        {EFiltro::Digitos, "12a", std::nullopt},
        {EFiltro::Livre, QString::fromUtf8("apn.com/\u00e7"), QString::fromUtf8("apn.com/\u00e7")},
        {EFiltro::Livre, QString("a") + QChar(0xFF) + "b", std::nullopt},
        {EFiltro::Livre, QString("a") + QChar(0x20AC) + "b", std::nullopt},  // no one-byte form
        {EFiltro::Livre, comNulo, std::nullopt},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        EXPECT_EQ(Filtra(caso.filtro, caso.texto), caso.aceito);
    }
    EXPECT_FALSE(PermiteCopiarColar(EFiltro::Digitos));
    EXPECT_TRUE(PermiteCopiarColar(EFiltro::Fone));
}

namespace {

// A list field over every item of a list, as a table row would make it.
struct TListaTeste {
    TListaTeste(std::span<const TItem> itens, int mascara)
        : campo{.nome = "cmb",
                .posicao = 0,
                .codec = ECodec::Lista,
                .widget = EWidget::Combo,
                .itens = itens,
                .mascara = mascara},
          vista(VistaDe(campo, 0, {.produto = 161, .versao = 0xFF})) {}  // every gate open
    // Must stay declared before vista, which is made from it in the same initialiser list.
    TCampo campo;
    TVistaCampo vista;
};

}  // namespace

// Each case writes one item of a list into a byte, checks the byte and finds the item again from
// it. antes supplies the bits that the mask must leave alone: with mask 0xF0, the item of code 8
// turns 0x05 into 0x85. Item numbers are places in the list, not codes: item 7 of kTipoZona70 is
// stored as 22 and item 17 of kFuncaoPGM30 as 21, while item 21 of kFuncaoPGM70 is stored as 0x21.
TEST(Codificacao, ListasCodificadas) {
    const struct {
        const char* nome;
        std::span<const TItem> itens;
        int mascara;
        quint8 antes;
        int item;
        quint8 depois;
    } casos[] = {
        {"coação Nenhum", kDigitoCoacao, 0xFF, 0x00, 0, 0x0F},
        {"coação 7", kDigitoCoacao, 0xFF, 0x00, 8, 0x07},
        {"partições 3", kNumeroParticoes, 0xFF, 0x00, 2, 3},
        {"zona do teclado desabilitada", kZonaTeclado, 0xFF, 0x05, 0, 0},
        {"zona do teclado 32", kZonaTeclado, 0xFF, 0x00, 32, 32},
        {"supervisão 30", kSupervisaoSemFio, 0xFF, 0x00, 3, 30},
        {"sono 10", kSonoSemFio, 0xFF, 0x00, 9, 10},
        {"sensibilidade média", kSensibilidade, kMascaraSensibilidade, 0xE7, 1, 0xD7},
        {"canal 1", kCanalRadio, 0xFF, 0x09, 0, 0},
        {"tecla 2: PGM 4", kTeclaControleRemoto, 0xF0, 0x05, 6, 0x85},
        {"tecla 1: pânico", kTeclaControleRemoto, 0x0F, 0x50, 7, 0x59},
        {"tipo de zona 70 item 7", kTipoZona70, 0xFF, 0x00, 7, 22},
        {"PGM 70 item 07", kFuncaoPGM70, 0xFF, 0x00, 7, 0x07},
        {"PGM 3.0 código 10", kFuncaoPGM30, 0xFF, 0x00, 6, 10},
        {"PGM 3.0 código 21", kFuncaoPGM30, 0xFF, 0x00, 17, 21},
        {"PGM 70 item 21", kFuncaoPGM70, 0xFF, 0x00, 21, 0x21},
        {"T520 conta do módulo", kEnvioConta, kMascaraEnvioConta, 0xFF, 1, 0xEF},
        {"T520 PGM por software", kOpcoesDePGM, kMascaraOpcoesDePGM, 0xC2, 1, 0xC1},
        {"T520 sem retenção", kRetencaoPGM, kMascaraRetencaoPGM, 0x00, 0, 0x20},
        {"T520 GPRS", kPrioridadeComunic, kMascaraPrioridade, 0x10, 1, 0x18},
        {"T520 duplo", kModoEnvio, kMascaraModoEnvio, 0xC0, 1, 0xC4},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TListaTeste lista(caso.itens, caso.mascara);
        quint8 byte = caso.antes;
        TAreaImagem imagem(&byte, 1);
        const int codigo = caso.itens[caso.item].codigo;
        EXPECT_EQ(Codifica(lista.vista, imagem, codigo).toInt(), codigo);
        EXPECT_EQ(byte, caso.depois);
        EXPECT_EQ(IndiceDoCodigo(lista.vista, Decodifica(lista.vista, imagem)), caso.item);
    }
}

// A view holds only the items that the version allows: kFuncaoPGM30 gives 14 at version 0x34, 15
// at 0x35 and 18 at 0x36. The byte 18 is the code of the fifteenth item, so it finds no item (-1)
// at 0x34 and index 14 in the two later versions.
TEST(Codificacao, ItensDaListaSeguemOPortao) {
    const TCampo campo{.nome = "cboxOPCOES_ATRIB_PGM1_B", .posicao = 0, .codec = ECodec::Lista, .itens = kFuncaoPGM30};
    quint8 byte = 18;
    TAreaImagem imagem(&byte, 1);
    for (auto [versao, itens, lido] : {std::tuple{0x34, 14, -1}, std::tuple{0x35, 15, 14}, std::tuple{0x36, 18, 14}}) {
        const TVistaCampo vista = VistaDe(campo, 0, {161, versao, 161});
        EXPECT_EQ(static_cast<int>(vista.itens.size()), itens);
        EXPECT_EQ(IndiceDoCodigo(vista, Decodifica(vista, imagem)), lido);
    }
}

// A code with no item is neither shown nor replaced: reading it gives an invalid value, and
// writing a code outside the list gives an invalid value too and leaves the byte alone. An unknown
// byte therefore survives both calls unchanged.
TEST(Codificacao, CodigoForaDaListaNaoEscolheItem) {
    TListaTeste tipos(kTipoZona70, 0xFF);
    TListaTeste pgm(kOpcoesDePGM, kMascaraOpcoesDePGM);
    for (auto [lista, byte] : {std::pair{&tipos, quint8(0x05)}, std::pair{&pgm, quint8(0x03)}}) {
        TAreaImagem imagem(&byte, 1);
        const quint8 antes = byte;
        EXPECT_FALSE(Decodifica(lista->vista, imagem).isValid());
        EXPECT_FALSE(Codifica(lista->vista, imagem, 0x04).isValid()) << "a code the list does not hold";
        EXPECT_EQ(byte, antes);
    }
}
