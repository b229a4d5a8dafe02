/*
 * Translates between the editor's fields and the module's memory blocks in three layouts.
 * codificaBloco turns a write letter into a block index, builds the block from the fields, then
 * overlays bytes remembered from the last read. decodificaBloco checks the length, remembers the
 * raw block, and spreads it over the twin fields that gemeo names, so a read leaves most edited
 * values alone. Encoding also normalises the fields it reads, which is why it takes a modifiable
 * model. Blocks of the 1.3 layout must be decoded in ascending order, because texts run across
 * them.
 */
#include "moduleprogrammer/LayoutsImagem.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

#include "moduleprogrammer/TModeloModulo.h"

namespace t520 {

namespace codificacao {

// Cuts after encoding, so the width counts bytes: "abc" in 5 gives 61 62 63 00 00. A text that
// fills its width has no closing zero.
QByteArray texto(const QString& texto, int largura) {
    QStringEncoder encode("windows-1252");
    QByteArray bytes = QByteArray(encode.encode(texto)).left(largura);
    bytes.append(largura - bytes.size(), '\0');
    return bytes;
}

QString lerTexto(const QByteArray& bytes) {
    // Without a zero the text fills its whole slot, so all the bytes are taken.
    const qsizetype fim = bytes.indexOf('\0');
    QStringDecoder decode("windows-1252");
    return decode.decode(fim < 0 ? bytes : bytes.left(fim));
}

// "25" becomes "0025"; a longer text is returned uncut, so callers that need four digits cut it
// themselves.
QString completaZeros(const QString& texto) { return texto.rightJustified(4, QLatin1Char('0')); }

// Packs two hexadecimal digits per byte, the first in the high half: "1234" gives 12 34. A short
// text is filled with zeros on the right, so callers pad on the left first.
QByteArray digitos(const QString& quatro) {
    QByteArray bytes(2, '\0');
    for (int i = 0; i < 4; ++i) {
        const int nibble = QString(i < quatro.size() ? quatro[i] : QChar('0')).toInt(nullptr, 16);  // not a digit: 0
        bytes[i / 2] = char(quint8(bytes[i / 2]) | (nibble << (i % 2 ? 0 : 4)));
    }
    return bytes;
}

QString lerDigitos(const QByteArray& dois) { return QString::fromLatin1(dois.left(2).toHex().toUpper()); }

// Two zero bytes stand for no PIN, and the field is shown empty rather than as "0000".
QString lerPin(const QByteArray& dois) { return dois.count('\0') == 2 ? QString() : lerDigitos(dois); }

// Every 'F' ends the code; an input's event drops its first digit.
QString lerEvento(const QByteArray& dois, bool linhaTelefonica) {
    // Bytes 01 3F read "013F": an input's event becomes "13", the telephone line's "013".
    QString digitos = lerDigitos(dois);
    if (!linhaTelefonica) digitos.remove(0, 1);
    const qsizetype fim = digitos.indexOf(QLatin1Char('F'));
    return fim < 0 ? digitos : digitos.left(fim);
}

}  // namespace codificacao

namespace {

using namespace codificacao;

// A text field and its width in a layout.
struct TTexto {
    const char* campo;
    int largura;
};

// Indexed directly by block number, so the order is the memory order. The 1.3 layout shares only
// the first four entries.
constexpr auto kTextosPadrao = std::to_array<TTexto>({
    {"edtIP1", 32},
    {"edtIP2", 32},
    {"edtAPN1", 32},
    {"edtAPN2", 32},
    {"edtLogin1", 16},
    {"edtSenha1", 16},
    {"edtLogin2", 16},
    {"edtSenha2", 16},
});

// The 1.3 layout's logins and passwords, one stream over blocks 'd' to 'h';
// the nesko image holds the same four texts one after another.
constexpr auto kFluxo = std::to_array<TTexto>({
    {"edtLogin1", 24},
    {"edtSenha1", 16},
    {"edtLogin2", 24},
    {"edtSenha2", 16},
});
constexpr int kTamanhoFluxo = 80;
// The stream's 24 + 16 + 24 + 16 = 80 bytes fill five blocks, indices 4 to 8.
constexpr int kBlocoFluxo = 16;

// Where the texts lie in the nesko image.
struct TTextoNaImagem {
    TTexto texto;
    int posicao;
};
// No text crosses a 64-byte boundary and the positions leave no gaps; dadosNesko relies on both
// when it joins the texts of one block.
constexpr auto kTextosNesko = std::to_array<TTextoNaImagem>({
    {{"edtIP1", 32}, 0},
    {{"edtIP2", 32}, 32},
    {{"edtAPN1", 32}, 64},
    {{"edtAPN2", 32}, 96},
    {{"edtLogin1", 24}, 128},
    {{"edtSenha1", 16}, 152},
    {{"edtLogin2", 24}, 168},
    {{"edtSenha2", 16}, 192},
});
// The texts end at 192 + 16 = 208; options, events and ports then follow back to back, up to 240.
constexpr int kOpcoesNesko = 208;
constexpr int kEventosNesko = 224;
constexpr int kPortasNesko = 232;
constexpr int kBlocoNesko = 64;

constexpr int kTamanhoOpcoes = 16;
constexpr int kTamanhoEventos = 8;
constexpr int kTamanhoPortas = 8;

// ---- The option block -----------------------------------------------------

// One bit: the button selected when it is set, and when it is clear (nullptr:
// a check box, ticked when set).
struct TBit {
    int byte;
    quint8 mascara;
    const char* ligado;
    const char* desligado;
};
constexpr auto kBits = std::to_array<TBit>({
    {0, 0x04, "optPGM2_SW", "optPGM2_Online"},
    {0, 0x08, "optArmazenarBuffer", "optNaoArmazenarBuffer"},
    {0, 0x10, "optEnviarContaPainel", "optEnviarContaModulo"},
    {0, 0x20, "optPGM1semRet", "optPGM1comRet"},
    {0, 0x40, "optPGM2semRet", "optPGM2comRet"},
    {1, 0x01, "optFreq850_1900_1", "optFreq900_1800_1"},
    {1, 0x02, "optFreq850_1900_2", "optFreq900_1800_2"},
    {1, 0x04, "chkModoDuplo", nullptr},
});

// PGM 1's mode, bits 0-1 of the first byte.
constexpr auto kModosPGM1 = std::to_array<const char*>({"optPGM1_LT", "optPGM1_SW", "optPGM1_TT"});

// Minutes and seconds, one byte each.
struct TTempo {
    int byte;
    const char* campo;
};
constexpr auto kTempos = std::to_array<TTempo>({
    {2, "edtKeepAlive"},
    {3, "edtEnvioEvento"},
    {4, "edtFaltaLT"},
    {5, "edtDownload"},
    {6, "edtIntervSuper"},
    {9, "edtTempPGM1"},
    {10, "EdtTempPGM2"},
});
// Two bytes each, at 7-8 and 14-15. Bytes 11 to 13 between the times and the account have no field
// and are carried over through kGuardados.
constexpr int kEventoLT = 7;
constexpr int kConta = 14;

// The value an empty field takes before the option block is built.
struct TPadrao {
    const char* campo;
    const char* valor;
};
constexpr auto kPadroes = std::to_array<TPadrao>({
    {"edtKeepAlive", "1"},
    {"edtEnvioEvento", "0"},
    {"edtFaltaLT", "0"},
    {"edtDownload", "0"},
    {"edtIntervSuper", "3"},
    {"edtTempPGM1", "3"},
    {"EdtTempPGM2", "3"},
    {"edtEventoLT", "0000"},
    {"edtConta", "0000"},
});
// Supervision intervals below 3 minutes go out as 3.
const QStringList kSupervisaoCurta = {"0", "1", "2"};

// The field that shows the module's value of this one. The result of the lookup is dereferenced,
// so the name must be a known field.
QString gemeo(const QString& campo) { return qtexto(t520::campo(campo)->gemeo); }

// A four-digit field, written back padded when the rule says so.
QByteArray quatroDigitos(TModeloModulo& m, const QString& campo, bool escreveDeVolta = true) {
    // "25" is sent as 00 25 and, when written back, the field then shows "0025".
    const QString padded = completaZeros(m.texto(campo)).left(4);
    if (escreveDeVolta) m.defineTexto(campo, padded);
    return digitos(padded);
}

QByteArray MontaOpcoes(TModeloModulo& m) {
    // Defaults go into the fields themselves, before any byte is built, so the editor shows what
    // is sent.
    for (const TPadrao& p : kPadroes)
        if (m.texto(p.campo).isEmpty()) m.defineTexto(p.campo, p.valor);
    if (kSupervisaoCurta.contains(m.texto("edtIntervSuper"))) m.defineTexto("edtIntervSuper", "3");

    QByteArray bloco(kTamanhoOpcoes, '\0');
    // This assigns the whole first byte, so it must run before the loop that adds the other bits,
    // or it would wipe them.
    for (std::size_t modo = 0; modo < kModosPGM1.size(); ++modo)
        if (m.marcado(kModosPGM1[modo])) bloco[0] = char(modo);
    for (const TBit& b : kBits)
        if (m.marcado(b.ligado)) bloco[b.byte] = char(quint8(bloco[b.byte]) | b.mascara);
    // One byte holds at most 255: 300 goes out as 255, and a text that is not a number as 0.
    for (const TTempo& t : kTempos) bloco[t.byte] = char(std::clamp(m.texto(t.campo).toInt(), 0, 255));
    bloco.replace(kEventoLT, 2, quatroDigitos(m, "edtEventoLT"));
    bloco.replace(kConta, 2, quatroDigitos(m, "edtConta"));
    return bloco;
}

// Ports, then PINs; a PIN is written back only when it is not all zeros.
QByteArray MontaPortasPins(TModeloModulo& m) {
    QByteArray bloco = quatroDigitos(m, "edtPorta1") + quatroDigitos(m, "edtPorta2");
    for (const char* pin : {"edtPIN1", "edtPIN2"}) {
        // An empty PIN pads to "0000" too: zeros are sent but the field stays as typed, in line
        // with lerPin.
        const bool zeros = completaZeros(m.texto(pin)) == QLatin1String("0000");
        bloco += quatroDigitos(m, pin, !zeros);
    }
    return bloco;
}

constexpr auto kEventos =
    std::to_array<const char*>({"edtEventoEnt1", "edtEventoEnt2", "edtEventoFalhaLT", "edtEventoSupAlarme"});

// The four event codes; each field then shows the last three digits.
QByteArray MontaEventos(TModeloModulo& m) {
    QByteArray bloco;
    for (const char* campo : kEventos) {
        // "130" is padded to "0130" and sent as 01 30, while the field shows "130", the form
        // lerEvento gives when such a code is read.
        const QString padded = completaZeros(m.texto(campo)).left(4);
        m.defineTexto(campo, padded.right(3));
        bloco += digitos(padded);
    }
    return bloco;
}

void CarregaOpcoes(const QByteArray& d, TModeloModulo& m) {
    const auto byte = [&](int i) { return quint8(d[i]); };
    // Bit 1 outranks bit 0, so a value of 3 still selects mode 2.
    const quint8 modo = byte(0) & 0x02 ? 2 : byte(0) & 0x01 ? 1 : 0;
    m.marca(gemeo(kModosPGM1[modo]));
    for (const TBit& b : kBits) {
        const bool ligado = byte(b.byte) & b.mascara;
        const bool banda = QString(b.ligado).startsWith(QLatin1String("optFreq"));
        // A check box has no opposite button, so the bit ticks or unticks its twin directly.
        if (!b.desligado) {
            m.marca(gemeo(b.ligado), ligado);
            continue;
        }
        const char* escolhido = ligado ? b.ligado : b.desligado;
        m.marca(gemeo(escolhido));
        // Through the receiver the editor's bands follow the module: they cannot be set there.
        if (banda && !m.modo().serial) m.marca(escolhido);
    }
    for (const TTempo& t : kTempos) m.defineTexto(gemeo(t.campo), QString::number(byte(t.byte)));
    m.defineTexto(gemeo("edtEventoLT"), lerEvento(d.mid(kEventoLT, 2), true));
    m.defineTexto(gemeo("edtConta"), lerDigitos(d.mid(kConta, 2)));
}

void CarregaPortasPins(const QByteArray& d, TModeloModulo& m) {
    m.defineTexto(gemeo("edtPorta1"), lerDigitos(d.mid(0, 2)));
    m.defineTexto(gemeo("edtPorta2"), lerDigitos(d.mid(2, 2)));
    m.defineTexto(gemeo("edtPIN1"), lerPin(d.mid(4, 2)));
    m.defineTexto(gemeo("edtPIN2"), lerPin(d.mid(6, 2)));
}

void CarregaEventos(const QByteArray& d, TModeloModulo& m) {
    // Each code takes two bytes, in the order of kEventos.
    for (std::size_t i = 0; i < kEventos.size(); ++i)
        m.defineTexto(gemeo(kEventos[i]), lerEvento(d.mid(qsizetype(2 * i), 2), false));
}

void CarregaImei(const QByteArray& resto, TModeloModulo& m) { m.defineImei(lerTexto(resto)); }

// ---- Blocks by layout -------------------------------------------------------

QByteArray fluxo13(const TModeloModulo& m) {
    QByteArray f;
    // The whole stream is rebuilt for each block and the caller slices it, because a block may
    // hold the end of one text and the start of the next.
    for (const TTexto& t : kFluxo) f += texto(m.texto(t.campo), t.largura);
    return f;
}

QByteArray dadosPadrao(TLayout layout, int i, TModeloModulo& m) {
    // The order of these tests matters: what reaches index 8 below can only be the standard
    // layout, since the 1.3 stream has already taken its blocks 4 to 8.
    if (i < 4 || (layout == TLayout::Padrao && i < 8))
        return texto(m.texto(kTextosPadrao[i].campo), kTextosPadrao[i].largura);
    if (i < 9 && layout == TLayout::Versao13) return fluxo13(m).mid((i - 4) * kBlocoFluxo, kBlocoFluxo);
    if (i == 8) return MontaPortasPins(m) + QByteArray(8, '\0');
    if (i == 9) return MontaOpcoes(m);
    // Index 10 is what remains. The 1.3 layout has ports and PINs here because the stream occupies
    // their standard block.
    if (layout == TLayout::Versao13) return MontaEventos(m) + MontaPortasPins(m);
    return MontaEventos(m) + QByteArray(8, '\0');
}

QByteArray dadosNesko(int i, TModeloModulo& m) {
    QByteArray d;
    // Picks the texts whose position falls in this 64-byte block; index 2, for example, takes
    // positions 128, 152 and 168.
    for (const TTextoNaImagem& t : kTextosNesko)
        if (t.posicao / kBlocoNesko == i) d += texto(m.texto(t.texto.campo), t.texto.largura);
    // The last block: 16 bytes of text, 16 of options, 8 of events and 8 of ports and PINs make
    // 48, and zeros fill the rest.
    if (i == 3) d += MontaOpcoes(m) + MontaEventos(m) + MontaPortasPins(m);
    d.append(kBlocoNesko - d.size(), '\0');
    return d;
}

// A text of the 1.3 stream that filled its part of the last block goes on
// with this block's first bytes.
void continua(TModeloModulo& m, const char* campo, int cheio, const QByteArray& bytes) {
    const QString g = gemeo(campo);
    // A shorter text met its closing zero in the earlier block, so these bytes are not part of it.
    // The code page has one character per byte, so the character count can be compared with the
    // byte count.
    if (m.texto(g).size() == cheio) m.defineTexto(g, m.texto(g) + lerTexto(bytes));
}

void carrega13(int i, const QByteArray& d, TModeloModulo& m) {
    // Stream bytes 0-23 are edtLogin1, 24-39 edtSenha1, 40-63 edtLogin2 and 64-79 edtSenha2. Block
    // 5 thus starts at byte 16, with the last 8 of edtLogin1 and then the first 8 of edtSenha1.
    switch (i) {
        case 4: m.defineTexto(gemeo("edtLogin1"), lerTexto(d.left(16))); break;
        case 5:
            continua(m, "edtLogin1", 16, d.left(8));
            m.defineTexto(gemeo("edtSenha1"), lerTexto(d.mid(8, 8)));
            break;
        case 6:
            continua(m, "edtSenha1", 8, d.left(8));
            m.defineTexto(gemeo("edtLogin2"), lerTexto(d.mid(8, 8)));
            break;
        case 7: continua(m, "edtLogin2", 8, d.left(16)); break;
        case 8: m.defineTexto(gemeo("edtSenha2"), lerTexto(d.left(16))); break;
    }
}

// The tests mirror those of dadosPadrao, so both directions must change together. Reading has
// blocks past index 10, which carry the IMEI and are not written.
void carregaPadrao(TLayout layout, int i, const QByteArray& d, TModeloModulo& m) {
    if (i < 4 || (layout == TLayout::Padrao && i < 8)) {
        const TTexto& t = kTextosPadrao[i];
        m.defineTexto(gemeo(t.campo), lerTexto(d.left(t.largura)));
    } else if (i < 9 && layout == TLayout::Versao13) {
        carrega13(i, d, m);
    } else if (i == 8) {
        CarregaPortasPins(d, m);
    } else if (i == 9) {
        CarregaOpcoes(d, m);
    } else if (i == 10) {
        CarregaEventos(d, m);
        if (layout == TLayout::Versao13) CarregaPortasPins(d.mid(kTamanhoEventos), m);
    } else {
        CarregaImei(d.mid(kInicioImeiBloco), m);
    }
}

// The nesko image arrives whole in one read, so all parts are cut from the same bytes by their
// image positions.
void carregaNesko(const QByteArray& d, TModeloModulo& m) {
    for (const TTextoNaImagem& t : kTextosNesko)
        m.defineTexto(gemeo(t.texto.campo), lerTexto(d.mid(t.posicao, t.texto.largura)));
    CarregaOpcoes(d.mid(kOpcoesNesko, kTamanhoOpcoes), m);
    CarregaEventos(d.mid(kEventosNesko, kTamanhoEventos), m);
    CarregaPortasPins(d.mid(kPortasNesko, kTamanhoPortas), m);
    CarregaImei(d.mid(kInicioImeiNesko), m);
}

// ---- Bytes carried from the module ----------------------------------------

// Bytes of a write block that the editor does not set, carried from the
// module's last read: those no field shows, and the SIM cards' where the
// editor only shows them.
struct TTrecho {
    TLayout layout;
    int bloco;
    // Counted from the start of the block's data, without the letter that precedes it in a write.
    int inicio;
    int tamanho;
    // True for bytes that do have fields: they are carried over only while the model reports the
    // SIM cards as locked.
    bool simCard;
};
// In the nesko layout the option block starts at 208 - 192 = 16 within block 3, so its bytes 11-13
// lie at 27. Each range must stay inside its block.
constexpr auto kGuardados = std::to_array<TTrecho>({
    {TLayout::Padrao, 2, 0, 32, true},  // APNs
    {TLayout::Padrao, 3, 0, 32, true},
    {TLayout::Padrao, 4, 0, 16, true},  // logins and passwords
    {TLayout::Padrao, 5, 0, 16, true},
    {TLayout::Padrao, 6, 0, 16, true},
    {TLayout::Padrao, 7, 0, 16, true},
    {TLayout::Padrao, 8, 4, 4, true},  // PINs
    {TLayout::Padrao, 8, 8, 8, false},
    {TLayout::Padrao, 9, 11, 3, false},
    {TLayout::Padrao, 10, 8, 8, false},
    {TLayout::Versao13, 2, 0, 32, true},  // APNs
    {TLayout::Versao13, 3, 0, 32, true},
    {TLayout::Versao13, 4, 0, 16, true},  // the logins and passwords' stream
    {TLayout::Versao13, 5, 0, 16, true},
    {TLayout::Versao13, 6, 0, 16, true},
    {TLayout::Versao13, 7, 0, 16, true},
    {TLayout::Versao13, 8, 0, 16, true},
    {TLayout::Versao13, 9, 11, 3, false},
    {TLayout::Versao13, 10, 12, 4, true},  // PINs
    {TLayout::Nesko, 3, kOpcoesNesko - 3 * kBlocoNesko + 11, 3, false},
    {TLayout::Nesko, 3, 48, 10, false},  // image bytes 241-250
});

void carregaGuardados(TLayout layout, int i, QByteArray& dados, const TModeloModulo& m) {
    const QByteArray lido = m.guardados().bloco(layout, char(kPrimeiraEscrita + i));
    // Nothing read yet, or too little: the encoded bytes stand. A short source would also make
    // replace shrink the block.
    if (lido.size() < dados.size()) return;
    for (const TTrecho& t : kGuardados)
        if (t.layout == layout && t.bloco == i && (!t.simCard || m.simCardsBloqueados()))
            dados.replace(t.inicio, t.tamanho, lido.mid(t.inicio, t.tamanho));
}

}  // namespace

// nesko takes precedence when both flags are set.
TLayout layoutDe(bool nesko, bool versao13) {
    return nesko ? TLayout::Nesko : versao13 ? TLayout::Versao13 : TLayout::Padrao;
}

// The least number of bytes a read block must have. The first four blocks hold 32-byte texts, the
// others 16 bytes, and nesko needs its complete image.
int minimoLeitura(TLayout layout, char letra) {
    if (layout == TLayout::Nesko) return kTamanhoImagemNesko;
    return letra - kPrimeiraLeitura < 4 ? 32 : 16;
}

QList<int> blocosComOcultos(TLayout layout) {
    QList<int> blocos;
    // Ranges that belong to the SIM cards do not count, and a block with several ranges is listed
    // once: the standard layout gives 8, 9 and 10, the 1.3 layout 9, nesko 3.
    for (const TTrecho& t : kGuardados)
        if (t.layout == layout && !t.simCard && !blocos.contains(t.bloco)) blocos << t.bloco;
    return blocos;
}

// 'c' closes the four 64-byte nesko blocks, 'j' the eleven blocks of the other layouts.
char ultimaEscrita(TLayout layout) { return layout == TLayout::Nesko ? 'c' : 'j'; }

QByteArray codificaBloco(TLayout layout, char letra, TModeloModulo& modelo) {
    const int i = letra - kPrimeiraEscrita;
    // A letter outside the layout's range gives an empty result, without touching the fields.
    if (i < 0 || letra > ultimaEscrita(layout)) return {};
    QByteArray dados = layout == TLayout::Nesko ? dadosNesko(i, modelo) : dadosPadrao(layout, i, modelo);
    // Last, because it overwrites what the fields gave, including the zeros used as filling.
    carregaGuardados(layout, i, dados, modelo);
    return letra + dados;
}

void decodificaBloco(TLayout layout, char letra, const QByteArray& dados, TModeloModulo& modelo) {
    const int i = letra - kPrimeiraLeitura;
    // The nesko layout has a single read block, so any letter but the first is ignored.
    if (i < 0 || i >= kBlocosLeitura || (layout == TLayout::Nesko && i != 0)) return;
    if (dados.size() < minimoLeitura(layout, letra)) return;
    // Only a block of sufficient length gets here, so a truncated answer changes neither the
    // remembered bytes nor the fields.
    modelo.guardados().guarda(layout, letra, dados);
    if (layout == TLayout::Nesko)
        carregaNesko(dados, modelo);
    else
        carregaPadrao(layout, i, dados, modelo);
}

}  // namespace t520
