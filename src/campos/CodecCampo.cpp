/*
 * Converts between the bytes of a field in an image and its model value, choosing the encoding by
 * the field's codec. VistaDe comes first: it settles which width, list items and check boxes the
 * gates leave, and the other functions work from that view. Decodifica reads the display image,
 * Codifica writes the working image and returns the resulting value, and Cobertura tells which
 * bytes and bits the field takes. A new codec has to be placed in all of these switches, or
 * reading, writing and coverage stop agreeing.
 */
#include "campos/CodecCampo.h"

#include <QTime>
#include <bit>

#include "campos/Codificacao147.h"
#include "campos/CodificacaoLK70.h"
#include "campos/CodificacaoModulos.h"
#include "campos/Identidade.h"
#include "campos/ListaCodificada.h"
#include "campos/Numeros.h"
#include "link/Codificacao70.h"

namespace campos {

namespace {

// The places in the field are offsets: with the item at 100, {0, 2} gives 100 and 102. The order
// is kept, and Cobertura makes the same sum.
QList<int> Absolutos(const TVistaCampo& v) {
    QList<int> lugares;
    for (int l : v.campo->lugares) lugares << v.posicao + l;
    return lugares;
}

QVariant DecodificaLista(const TVistaCampo& v, const TAreaImagem& tela) {
    int codigo = LeCodigo(tela, v.posicao, static_cast<quint8>(v.campo->mascara));
    // Where several bits may be set, the highest one names the item: 6 (110) becomes 4, and 0
    // stays 0. std::bit_floor takes unsigned types only, hence the casts.
    if (v.campo->bitMaisAlto) codigo = static_cast<int>(std::bit_floor(static_cast<unsigned>(codigo)));
    // A stored code that no present item has is not shown as a number: the value is invalid, the
    // list shows no item, and the image keeps its byte.
    return IndiceDoCodigo(v, codigo) >= 0 ? QVariant(codigo) : QVariant();
}

QVariant DecodificaBits(const TVistaCampo& v, const TAreaImagem& tela) {
    int marcados = 0;
    // The mask is built from the bit numbers, not from the order of the boxes: bits 1 and 9 ticked
    // give 0x202. A box closed by its gates reads as clear even if its bit is set in the image.
    for (const TBit* b : v.bits)
        if (LeBit(tela, v.campo->layout, v.posicao, b->bit)) marcados |= 1 << b->bit;
    return marcados;
}

QVariant CodificaLista(const TVistaCampo& v, TAreaImagem& trabalho, const QVariant& codigo) {
    // Tested before the first write, so a refused code leaves the working image as it was.
    if (IndiceDoCodigo(v, codigo) < 0) return {};
    EscreveCodigo(trabalho, v.posicao, static_cast<quint8>(v.campo->mascara), codigo.toInt());
    // Runs after the code is written, so these bits end up clear whatever was there: with 0x80, a
    // byte of 0xF3 becomes 0x73. Bits shared with the list's own mask would wipe part of the code.
    // Zero means nothing to clear.
    if (v.campo->limpaAoGravar)
        trabalho.poe(v.posicao, trabalho.byte(v.posicao) & static_cast<quint8>(~v.campo->limpaAoGravar));
    return codigo.toInt();
}

QVariant CodificaBits(const TVistaCampo& v, TAreaImagem& trabalho, int marcados) {
    // Each present box is written, ticked or not; bits of boxes that the gates closed keep their
    // stored state.
    for (const TBit* b : v.bits) EscreveBit(trabalho, v.campo->layout, v.posicao, b->bit, marcados & (1 << b->bit));
    return marcados;
}

// Writes a text-valued field; false when the field refused the text.
bool CodificaTexto(const TVistaCampo& v, TAreaImagem& t, const QString& s) {
    const int p = v.posicao;
    // Encoders that can refuse a text hand on their own answer; the others store what they are
    // given and count as done.
    switch (v.campo->codec) {
        case ECodec::Texto: EscreveTexto(t, p, s, v.largura); return true;
        case ECodec::Digitos:
        case ECodec::DigitosComF: EscreveDigitos(t, p, s, v.largura); return true;
        case ECodec::Porta: EscrevePorta(t, p, s, false); return true;
        case ECodec::PortaVaziaZero: EscrevePorta(t, p, s, true); return true;
        // Six-digit mode depends on the width in force, so the gates can switch a password between
        // four and six digits.
        case ECodec::Senha: EscreveSenha(t, p, s, v.largura == 6); return true;
        case ECodec::Fone: EscreveFone(t, p, s, v.largura); return true;
        case ECodec::IPv4: return EscreveIPv4(t, p, s);
        case ECodec::Hex4: EscreveHex4(t, p, s, false); return true;
        case ECodec::Hex4F: EscreveHex4(t, p, s, true); return true;
        case ECodec::Senha70: EscreveSenha70(t, p, s); return true;
        case ECodec::Fone70: EscreveFone70(t, p, s, v.largura); return true;
        case ECodec::Texto70: EscreveTexto70(t, p, s, v.largura); return true;
        case ECodec::IP6: return EscreveIP6(t, p, s);
        case ECodec::DigitosPorByte: EscreveDigitosPorByte(t, p, s, v.largura); return true;
        case ECodec::FoneSMS: EscreveFoneSMS(t, p, s); return true;
        case ECodec::EventoSMS: EscreveEventoSMS(t, p, s); return true;
        case ECodec::Porta16: return EscrevePorta16(t, p, s);
        case ECodec::ParLK70: EscreveParLK70(t, p, s); return true;
        case ECodec::FoneLK70: return EscreveFoneLK70(t, p, s);
        case ECodec::SerialSemFio: return EscreveSerialSemFio(t, p, s);
        // Numbers, times, lists, bits and read-only codecs are dealt with by Codifica before it
        // calls here.
        default: return false;
    }
}

bool EhTextoCortado(ECodec codec) { return codec == ECodec::Texto || codec == ECodec::Texto70; }

}  // namespace

TVistaCampo VistaDe(const TCampo& c, int posicao, const TEstadoPortoes& portoes) {
    // The view holds pointers to the field and to its items and bits, not copies. The field must
    // outlive the view, and its lists must not change meanwhile.
    TVistaCampo v{&c, posicao, c.largura, portoes.produto, {}, {}};
    // The other width needs at least one gate: an empty gate list leaves the normal width in
    // force.
    if (c.larguraAlternativa > 0 && !c.portoesLargura.empty() && Aberto(c.portoesLargura, portoes))
        v.largura = c.larguraAlternativa;
    for (const TItem& item : c.itens)
        if (Aberto(item.portoes, portoes)) v.itens.push_back(&item);
    for (const TBit& bit : c.bits)
        if (Aberto(bit.portoes, portoes)) v.bits.push_back(&bit);
    return v;
}

int IndiceDoCodigo(const TVistaCampo& vista, const QVariant& codigo) {
    // An invalid QVariant converts to 0 and would otherwise match an item whose code is 0.
    if (!codigo.isValid()) return -1;
    // The index counts the items present, not those of the field: with codes 0, 1, 2 and code 1
    // closed by its gates, code 2 is at index 1. If a code occurs twice the first one wins.
    for (size_t i = 0; i < vista.itens.size(); ++i)
        if (vista.itens[i]->codigo == codigo.toInt()) return static_cast<int>(i);
    return -1;
}

bool SomenteLeitura(ECodec codec) {
    switch (codec) {
        case ECodec::IMEI:
        case ECodec::MAC:
        case ECodec::Serie:
        case ECodec::Versao:
        case ECodec::QualidadeCanais:
        case ECodec::SomenteBanco: return true;
        // A codec not named above counts as writable, so a new label codec has to be added to the
        // list.
        default: return false;
    }
}

QVariant Decodifica(const TVistaCampo& v, TAreaImagem& tela) {
    const int p = v.posicao;
    switch (v.campo->codec) {
        case ECodec::Texto: return LeTexto(tela, p, v.largura);
        case ECodec::Digitos: return LeDigitos(tela, p, v.largura, false);
        case ECodec::DigitosComF: return LeDigitos(tela, p, v.largura, true);
        // A port takes four digits whatever the field's width. An unset FF FF reads as an empty
        // text here, while PortaVaziaZero keeps the letters and gives "FFFF".
        case ECodec::Porta: return LeDigitos(tela, p, 4, false);
        case ECodec::PortaVaziaZero: return LeDigitos(tela, p, 4, true);
        case ECodec::Senha: return LeSenha(tela, p);
        case ECodec::Fone: return LeFone(tela, p, v.largura);
        // Hora and Hora70 share one reader and differ in the byte order, hour first here and
        // minute first for Hora70. This reader is why the image cannot be const.
        case ECodec::Hora: return LeHora(tela, p, true);
        case ECodec::IPv4: return LeIPv4(tela, p);
        case ECodec::Numero: return LeNumero(tela, p);
        case ECodec::Tempo: return QVariant::fromValue(LeTempo(tela, p));
        case ECodec::Lista: return DecodificaLista(v, tela);
        case ECodec::Bits: return DecodificaBits(v, tela);
        case ECodec::Hex4: return LeHex4(tela, p, false);
        case ECodec::Hex4F: return LeHex4(tela, p, true);
        case ECodec::Senha70: return LeSenha70(tela, p);
        case ECodec::Fone70: return LeFone70(tela, p, v.largura);
        case ECodec::Texto70: return LeTexto70(tela, p, v.largura);
        case ECodec::Hora70: return LeHora(tela, p, false);
        case ECodec::IP6: return LeIP6(tela, p);
        case ECodec::DigitosPorByte: return LeDigitosPorByte(tela, p, v.largura);
        case ECodec::FoneSMS: return LeFoneSMS(tela, p);
        case ECodec::EventoSMS: return LeEventoSMS(tela, p);
        case ECodec::Porta16: return LePorta16(tela, p);
        case ECodec::ParLK70: return LeParLK70(tela, p);
        case ECodec::FoneLK70: return LeFoneLK70(tela, p);
        case ECodec::IMEI: return LeIMEI(tela, Absolutos(v));
        case ECodec::MAC: return LeMAC(tela, Absolutos(v));
        case ECodec::Serie: return LeSerie(tela, p);
        case ECodec::Versao: return LeVersao(tela, p, v.produto);
        case ECodec::QualidadeCanais: return QVariant::fromValue(LeQualidadeCanais(tela, p, v.largura));
        case ECodec::SerialSemFio: return LeSerialSemFio(tela, p);
        // The value has no bytes in the image, so there is nothing to decode.
        case ECodec::SomenteBanco: return {};
    }
    return {};
}

QVariant Codifica(const TVistaCampo& v, TAreaImagem& trabalho, const QVariant& valor) {
    const int p = v.posicao;
    switch (v.campo->codec) {
        case ECodec::Numero: return EscreveNumero(trabalho, p, valor.toInt(), v.campo->minimo, v.campo->maximo);
        case ECodec::Tempo: return QVariant::fromValue(EscreveTempo(trabalho, p, valor.value<TTempoDuasUnidades>()));
        case ECodec::Hora:
        case ECodec::Hora70:
            // The flag must match the one Decodifica passes for the same codec, or hours and
            // minutes change places.
            EscreveHora(trabalho, p, valor.toTime(), v.campo->codec == ECodec::Hora);
            return valor.toTime();
        case ECodec::Lista: return CodificaLista(v, trabalho, valor);
        case ECodec::Bits: return CodificaBits(v, trabalho, valor.toInt());
        default: break;
    }
    // Has to come before the text encoders: they know no read-only codec and would report the
    // unchanged value as refused.
    if (SomenteLeitura(v.campo->codec)) return valor;
    // Cut before writing, so that the returned value equals what is stored: with width 4, "PORTA"
    // is written and returned as "PORT". Other codecs get the whole text.
    const QString texto = EhTextoCortado(v.campo->codec) ? valor.toString().left(v.largura) : valor.toString();
    return CodificaTexto(v, trabalho, texto) ? QVariant(texto) : QVariant();
}

QList<TByteCoberto> Cobertura(const TVistaCampo& v) {
    const int p = v.posicao;
    QList<TByteCoberto> bytes;
    // Adds a run of whole bytes starting at the field's place.
    auto corrida = [&](int quantidade) {
        for (int i = 0; i < quantidade; ++i) bytes.append({p + i, 0xFF});
    };
    switch (v.campo->codec) {
        case ECodec::Texto:
        case ECodec::DigitosPorByte:
        case ECodec::QualidadeCanais: corrida(v.largura); break;
        case ECodec::Digitos:
        case ECodec::DigitosComF:
        // Two digits share a byte, so a phone of width 24 covers 12 bytes.
        case ECodec::Fone: corrida(v.largura / 2); break;
        case ECodec::Porta:
        case ECodec::PortaVaziaZero:
        case ECodec::Hora:
        case ECodec::Hora70:
        case ECodec::Hex4:
        case ECodec::Hex4F:
        case ECodec::Porta16:
        case ECodec::ParLK70: corrida(2); break;
        // Three bytes even for a four-digit password, since its third byte is written too.
        case ECodec::Senha:
        case ECodec::Senha70: corrida(3); break;
        case ECodec::Serie:
        case ECodec::SerialSemFio: corrida(4); break;
        case ECodec::IPv4:
        case ECodec::IP6:
        case ECodec::EventoSMS: corrida(6); break;
        case ECodec::FoneLK70: corrida(8); break;
        case ECodec::Fone70: corrida(12); break;
        case ECodec::FoneSMS: corrida(24); break;
        case ECodec::Numero:
        case ECodec::Tempo:
        case ECodec::Versao: corrida(1); break;
        // The list takes just the bits of its mask, which lets other fields share the byte.
        case ECodec::Lista: bytes.append({p, static_cast<quint8>(v.campo->mascara)}); break;
        case ECodec::Bits:
            // Goes through all bits of the field, not those of the view, so boxes closed by their
            // gates are covered as well.
            for (const TBit& b : v.campo->bits)
                bytes.append({PosicaoDoBit(v.campo->layout, p, b.bit), static_cast<quint8>(1 << (b.bit % 8))});
            break;
        case ECodec::Texto70:
            // The place of each character comes from the 70-block layout instead of being counted
            // up from the start.
            for (int i = 0; i < v.largura; ++i) bytes.append({enlace::PosicaoCaractere70(p, i), 0xFF});
            break;
        case ECodec::IMEI:
        case ECodec::MAC:
            for (int l : v.campo->lugares) bytes.append({p + l, 0xFF});
            break;
        case ECodec::SomenteBanco: break;
    }
    return bytes;
}

}  // namespace campos
