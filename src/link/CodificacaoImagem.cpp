/*
 * Offers the panel field encodings over a whole TImagem to callers that know a tag, a block and
 * offset, or a byte address. Each function wraps the image in a TAreaImagem and delegates, so no
 * field layout is repeated here.
 */
#include "link/CodificacaoImagem.h"

#include "link/Codificacao70.h"
#include "link/HoraBCD.h"

namespace enlace {

// Each reader turns its block/offset or tag address into a byte position and
// decodes the field with the 70-block encodings over the whole image.

QString LeTexto(const TImagem& imagem, int tag, int quantidade) {
    // Here 0x00 is kept as a character; LeTextoCampo stops at the first one.
    return LeTexto70(TAreaImagem(imagem), PosicaoDaTag(tag), quantidade, EFimTexto::Largura);
}

QString LeTextoCampo(const TImagem& imagem, int tag, int quantidade) {
    return LeTexto70(TAreaImagem(imagem), PosicaoDaTag(tag), quantidade);
}

void EscreveTexto(TImagem& imagem, int tag, const QString& texto, int quantidade) {
    // The area needs a name because EscreveTexto70 takes a non-const reference, which cannot bind
    // to a temporary.
    TAreaImagem area(imagem);
    EscreveTexto70(area, PosicaoDaTag(tag), texto, quantidade);
}

QString LeSenha(const TImagem& imagem, int bloco, int offset) {
    return LeSenha70(TAreaImagem(imagem), Posicao(bloco, offset));
}

QString LeTelefone(const TImagem& imagem, int endereco) {
    // Blocks are 16 bytes long, so address 35 is block 2, offset 3.
    return LeFone70(TAreaImagem(imagem), Posicao(endereco / 16, endereco % 16));
}

QString LeCodigo(const TImagem& imagem, int bloco, int offset) {
    return LeHex4(TAreaImagem(imagem), Posicao(bloco, offset), false);
}

QString LeHexa(const TImagem& imagem, int tag) { return LeHex4(TAreaImagem(imagem), PosicaoDaTag(tag), true); }

std::optional<QTime> LeHora(const TImagem& imagem, int bloco, int offset) {
    return LeHoraBCD(TAreaImagem(imagem), Posicao(bloco, offset), false);
}

quint32 LeAtributo(const TImagem& imagem, int bloco, int offset) {
    return LeAtributo70(TAreaImagem(imagem), Posicao(bloco, offset));
}

}  // namespace enlace
