/*
 * Gives bounds-checked access to image bytes held elsewhere: the object keeps a pointer, so writes
 * reach the caller's buffer, which must outlive it. Reads, writes and copies pass through confere
 * first.
 */
#include "campos/TAreaImagem.h"

#include <stdexcept>

namespace campos {

// The caller must supply at least tamanho bytes, since no array size is known here.
TAreaImagem::TAreaImagem(quint8* dados, int tamanho) : m_dados(dados), m_tamanho(tamanho) {}

TAreaImagem::TAreaImagem(enlace::TImagem& imagem, int tamanho) : m_dados(imagem.data()), m_tamanho(tamanho) {
    if (tamanho < 0 || tamanho > enlace::kTamanhoImagem) throw std::out_of_range("tamanho de imagem inválido");
}

void TAreaImagem::confere(int posicao, int quantidade) const {
    // A run may end exactly at m_tamanho: in 25 bytes, position 23 with 2 bytes passes and 24 with
    // 2 throws.
    if (posicao < 0 || quantidade < 0 || posicao + quantidade > m_tamanho)
        throw std::out_of_range("posição fora da imagem");
}

quint8 TAreaImagem::byte(int posicao) const {
    confere(posicao, 1);
    return m_dados[posicao];
}

void TAreaImagem::poe(int posicao, quint8 valor) {
    confere(posicao, 1);
    m_dados[posicao] = valor;
}

QByteArray TAreaImagem::copia(int posicao, int quantidade) const {
    confere(posicao, quantidade);
    // QByteArray copies the bytes, so later writes to the image do not alter the result.
    return QByteArray(reinterpret_cast<const char*>(m_dados + posicao), quantidade);
}

}  // namespace campos
