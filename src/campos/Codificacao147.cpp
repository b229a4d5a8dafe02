/*
 * Encodes and decodes the texts, digits, phones, times and addresses of the 147-block panels, byte
 * by byte in an image. Ports and passwords are built on the packed-digit functions, so a change
 * there reaches them too; texts and addresses go through shared helpers that are told where each
 * character or octet lies. The digit, password, phone and time writers call confere for their
 * whole run before the first byte is written. The time functions take the byte order as an
 * argument, which lets the 70-block fields use them as well.
 */
#include "campos/Codificacao147.h"

#include "link/Caracteres.h"
#include "link/Conversoes.h"
#include "link/Digitos.h"
#include "link/EnderecoIP.h"
#include "link/HoraBCD.h"

namespace campos {

namespace {

constexpr enlace::TLugaresOctetos kOctetos147 = {1, 2, 4, 5};

}  // namespace

void EscreveTexto(TAreaImagem& imagem, int posicao, const QString& texto, int largura) {
    EscreveCaracteres(imagem, texto, largura, [posicao](int i) { return posicao + i; });
}

QString LeTexto(const TAreaImagem& imagem, int posicao, int largura) {
    return LeCaracteres(imagem, largura, [posicao](int i) { return posicao + i; });
}

void EscreveDigitos(TAreaImagem& imagem, int posicao, const QString& texto, int maxLength) {
    // Brought to the full length first, so that both characters of each pair exist: "123" in four
    // places is stored as 12 3F.
    const QString cheio = enlace::Ajusta(texto, maxLength, QChar(enlace::kCaractereVazio));
    imagem.confere(posicao, maxLength / 2);
    for (int i = 0; i < maxLength / 2; ++i)
        imagem.poe(posicao + i, enlace::ParDeNibbles(cheio[2 * i], cheio[2 * i + 1]));
}

QString LeDigitos(const TAreaImagem& imagem, int posicao, int maxLength, bool manterF) {
    QString texto;
    for (int i = 0; i < maxLength / 2; ++i) texto += enlace::Hex2(imagem.byte(posicao + i));
    // The fill is dropped wherever it stands, not just at the end: 12 3F gives "123F", then "123".
    return manterF ? texto : enlace::Sem(texto, 'F');
}

void EscrevePorta(TAreaImagem& imagem, int posicao, const QString& texto, bool vazioZero) {
    // Handled apart because left-padding an empty text would give "0000", a stored zero instead of
    // an unset port.
    if (texto.isEmpty() && !vazioZero) {
        EscreveDigitos(imagem, posicao, {}, 4);
        return;
    }
    // The last four digits are kept: "80" is stored as 00 80, and "12345" as 23 45.
    EscreveDigitos(imagem, posicao, texto.right(4).rightJustified(4, '0'), 4);
}

void EscreveSenha(TAreaImagem& imagem, int posicao, const QString& texto, bool seisDigitos) {
    // Checked for three bytes here, since the four-digit call below covers just two of them.
    imagem.confere(posicao, 3);
    if (seisDigitos) {
        EscreveDigitos(imagem, posicao, texto, 6);
    } else {
        EscreveDigitos(imagem, posicao, texto, 4);
        // The reader takes six digits in both modes; the FF makes the last two drop out: 12 34 FF
        // reads as "1234". A digit left from an older six-digit password would otherwise show.
        imagem.poe(posicao + 2, 0xFF);
    }
}

QString LeSenha(const TAreaImagem& imagem, int posicao) { return LeDigitos(imagem, posicao, 6, false); }

void EscreveFone(TAreaImagem& imagem, int posicao, const QString& fone, int maxLength) {
    // Symbols become hexadecimal letters before padding: "12*" in four places turns into "12BF"
    // and is stored as 12 BF.
    const QString hex = enlace::Ajusta(enlace::FoneParaHex(fone), maxLength, 'F');
    imagem.confere(posicao, maxLength / 2);
    for (int i = 0; i < maxLength / 2; ++i)
        imagem.poe(posicao + i, static_cast<quint8>(enlace::HexParaInteiro(hex.mid(2 * i, 2))));
}

QString LeFone(const TAreaImagem& imagem, int posicao, int maxLength) {
    QString fone;
    for (int i = 0; i < maxLength / 2; ++i) fone += enlace::ByteParaFone(imagem.byte(posicao + i));
    return enlace::Sem(fone, QChar(enlace::kCaractereVazio));
}

void EscreveHora(TAreaImagem& imagem, int posicao, QTime hora, bool horaPrimeiro) {
    imagem.confere(posicao, 2);
    // An invalid time is stored as 00:00.
    const int h = hora.isValid() ? hora.hour() : 0;
    const int m = hora.isValid() ? hora.minute() : 0;
    // 14:35 is stored as 14 35 with the hour first, and as 35 14 otherwise.
    imagem.poe(posicao + (horaPrimeiro ? 0 : 1), enlace::IntParaBCD(h));
    imagem.poe(posicao + (horaPrimeiro ? 1 : 0), enlace::IntParaBCD(m));
}

QTime LeHora(TAreaImagem& tela, int posicao, bool horaPrimeiro) {
    if (const auto hora = enlace::LeHoraBCD(tela, posicao, horaPrimeiro)) return *hora;
    // The panel never stores a byte that is not a valid hour or minute: the
    // display shows 00:00 and holds zeroes in both bytes.
    tela.poe(posicao, 0);
    // One bad byte clears both: 14 7A becomes 00 00, so the good hour is not kept with a made-up
    // minute.
    tela.poe(posicao + 1, 0);
    return QTime(0, 0);
}

bool EscreveIPv4(TAreaImagem& imagem, int posicao, const QString& endereco) {
    return EscreveOctetos(imagem, posicao, endereco, kOctetos147);
}

QString LeIPv4(const TAreaImagem& imagem, int posicao) { return LeOctetos(imagem, posicao, kOctetos147); }

}  // namespace campos
