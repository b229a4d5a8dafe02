/*
 * Checks that a field's encoding keeps to its own bits of a device image. The input bytes pick an
 * encoding, an image size, a position and a value; Cobertura then says which bits the field owns,
 * and the mask built from it is the yardstick for the rest. Two images that agree only inside the
 * mask must decode alike, and writing either an arbitrary value or the one just read must leave
 * the bits outside the mask as they were. Cases whose coverage leaves the image are dropped before
 * the mask is built.
 */
#include "FuzzCampos.h"

#include <QTime>
#include <array>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "campos/CodecCampo.h"
#include "campos/Numeros.h"

using namespace campos;

namespace fuzz {

namespace {

// Holds only while SomenteBanco is the last enumerator and the values run from 0 without gaps.
constexpr int kCodecs = static_cast<int>(ECodec::SomenteBanco) + 1;
constexpr std::array kTamanhos = {kTamanhoPainel147, kTamanhoPainel70, kTamanhoModulo64, kTamanhoLK70};
constexpr std::array kLayouts = {ELayoutBits::PalavraOpcoes, ELayoutBits::RegistroAtributos,
                                 ELayoutBits::OpcoesDiscagem, ELayoutBits::Sequencial};

constexpr std::array<TItem, 8> kItens = {{{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3},
                                          {"e", 0x10}, {"f", 0x20}, {"g", 0x40}, {"h", 0xFF}}};
constexpr std::array<TBit, 16> kBits = {{{0, "0"},  {1, "1"},  {2, "2"},  {3, "3"},  {4, "4"},  {5, "5"},
                                         {6, "6"},  {7, "7"},  {8, "8"},  {9, "9"},  {10, "10"}, {11, "11"},
                                         {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}}};
constexpr std::array kLugaresIMEI = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr std::array kLugaresMAC = {0, 2, 4, 6, 8, 10};

// The widths the tables give each encoding; the others ignore theirs.
int LarguraPara(ECodec codec, quint8 b) {
    switch (codec) {
        case ECodec::Texto:
        case ECodec::Texto70:
        case ECodec::DigitosPorByte: return 1 + b % 48;
        case ECodec::Digitos:
        case ECodec::DigitosComF:
        // Even widths from 2 to 32: b = 17 gives 2 * (1 + 1) = 4.
        case ECodec::Fone: return 2 * (1 + b % 16);
        case ECodec::Senha: return b % 2 ? 6 : 4;
        case ECodec::Fone70: return b % 2 ? 24 : 16;
        case ECodec::QualidadeCanais: return 13;
        default: return 0;
    }
}

// The value written: a text for the text-valued encodings, else the kind
// Codifica takes for that encoding.
QVariant ValorPara(ECodec codec, const QByteArray& bytes) {
    // Bytes past the end read as 0, so a short input still makes a full value.
    auto byte = [&](int i) { return i < bytes.size() ? quint8(bytes[i]) : 0; };
    switch (codec) {
        case ECodec::Numero:
        // The sign is kept, so 0xFF gives -1 and values outside the field's 0 to 99 reach Codifica
        // too.
        case ECodec::Lista: return int(qint8(byte(0)));
        // Low byte first: 0x34, 0x12 gives 0x1234.
        case ECodec::Bits: return byte(0) | byte(1) << 8;
        case ECodec::Tempo: return QVariant::fromValue(TTempoDuasUnidades{byte(0) | byte(1) << 8, bool(byte(2) & 1)});
        case ECodec::Hora:
        case ECodec::Hora70: return QTime(byte(0) % 24, byte(1) % 60);
        default: return QString::fromLatin1(bytes);
    }
}

// One byte mask per image byte: the bits the field covers.
QByteArray Mascara(const QList<TByteCoberto>& cobertos, int tamanho) {
    QByteArray mascara(tamanho, '\0');
    // OR, because the same byte may be listed more than once. Positions are not checked here, so
    // Dentro must have accepted the list first.
    for (const TByteCoberto& b : cobertos) mascara[b.posicao] = char(quint8(mascara[b.posicao]) | b.bits);
    return mascara;
}

bool Dentro(const QList<TByteCoberto>& cobertos, int tamanho) {
    for (const TByteCoberto& b : cobertos)
        if (b.posicao < 0 || b.posicao >= tamanho) return false;
    return true;
}

// The bytes of `a` outside the mask equal those of `b`.
bool IguaisForaDa(const QByteArray& a, const QByteArray& b, const QByteArray& mascara) {
    // XOR leaves the differing bits and the inverted mask drops the field's own: with mask 0x0F,
    // 0x35 and 0x3A pass, while 0x35 and 0x45 fail. The other two arrays must be at least as long
    // as the first.
    for (int i = 0; i < a.size(); ++i)
        if ((a[i] ^ b[i]) & ~mascara[i]) return false;
    return true;
}

// The area lies over the caller's own buffer, so callers pass a copy they can let change.
QVariant Le(const TVistaCampo& vista, QByteArray& bytes) {
    TAreaImagem area(reinterpret_cast<quint8*>(bytes.data()), int(bytes.size()));
    return Decodifica(vista, area);
}

}  // namespace

void fuzzCampos(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    TCampo campo;
    campo.nome = "edtFuzz";
    campo.codec = static_cast<ECodec>(in.byte() % kCodecs);
    const int tamanho = kTamanhos[in.byte() % kTamanhos.size()];
    // Only the start is kept inside the image; a wide field near the end can still run past it,
    // which Dentro finds.
    campo.posicao = in.word() % tamanho;
    campo.largura = LarguraPara(campo.codec, in.byte());
    campo.layout = kLayouts[in.byte() % kLayouts.size()];
    // Bit 0 is forced on so that the mask is never zero.
    campo.mascara = in.byte() | 1;
    campo.minimo = 0;
    campo.maximo = 99;
    campo.itens = kItens;
    campo.bits = kBits;
    campo.lugares = campo.codec == ECodec::MAC ? std::span<const int>(kLugaresMAC) : std::span<const int>(kLugaresIMEI);
    const QByteArray fundo(tamanho, char(in.byte()));
    const QVariant valor = ValorPara(campo.codec, in.bytes(in.byte()));

    const TVistaCampo vista = VistaDe(campo, campo.posicao, TEstadoPortoes{});
    const QList<TByteCoberto> cobertos = Cobertura(vista);
    if (campo.codec == ECodec::SomenteBanco || !Dentro(cobertos, tamanho)) return;
    const QByteArray mascara = Mascara(cobertos, tamanho);

    // The field's bytes come from the input, the rest of the image from one
    // byte and, for the second read, from its complement.
    QByteArray imagem = fundo;
    const QByteArray proprios = in.bytes(tamanho);
    // Mask 0x0F, background 0xA0 and input 0x37 give 0xA7. If the input runs short, the remaining
    // bytes keep the background.
    for (int i = 0; i < proprios.size(); ++i) imagem[i] = char((imagem[i] & ~mascara[i]) | (proprios[i] & mascara[i]));
    QByteArray outra = imagem;
    // Flips every bit outside the field and none inside: with mask 0x0F, 0xA7 becomes 0x57.
    for (int i = 0; i < outra.size(); ++i) outra[i] = char(outra[i] ^ ~mascara[i]);

    QByteArray tela = imagem;
    const QVariant lido = Le(vista, tela);
    // A difference here means that decoding looked at bits Cobertura did not report.
    FUZZ_CHECK(Le(vista, outra) == lido);
    // Encodings that are only read have no write to check.
    if (SomenteLeitura(campo.codec)) return;

    // Any value writes only the field's own bytes.
    QByteArray trabalho = imagem;
    TAreaImagem area(reinterpret_cast<quint8*>(trabalho.data()), tamanho);
    Codifica(vista, area, valor);
    FUZZ_CHECK(IguaisForaDa(trabalho, imagem, mascara));

    // The value shown, saved as it is, stays within the field as well.
    if (!lido.isValid()) return;
    // Starts from the buffer as the read left it, not from the first image, so the comparison
    // below sees only what this write changes.
    QByteArray salvo = tela;
    TAreaImagem areaSalva(reinterpret_cast<quint8*>(salvo.data()), tamanho);
    Codifica(vista, areaSalva, lido);
    FUZZ_CHECK(IguaisForaDa(salvo, tela, mascara));
}

}  // namespace fuzz
