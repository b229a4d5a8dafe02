/*
 * Gives bounds-checked access to image bytes it does not own, so the image must outlive the area.
 */
#include "link/TAreaImagem.h"

#include <stdexcept>

namespace enlace {

namespace {

int tamanhoConferido(int tamanho) {
    if (tamanho < 0 || tamanho > kTamanhoImagem) throw std::out_of_range("tamanho de imagem inválido");
    return tamanho;
}

}  // namespace

// The size is taken as given, since a bare pointer offers nothing to check it against.
TAreaImagem::TAreaImagem(quint8* dados, int tamanho) : m_dados(dados), m_escrita(dados), m_tamanho(tamanho) {}

TAreaImagem::TAreaImagem(TImagem& imagem, int tamanho)
    : m_dados(imagem.data()), m_escrita(imagem.data()), m_tamanho(tamanhoConferido(tamanho)) {}

TAreaImagem::TAreaImagem(const TImagem& imagem, int tamanho)
    : m_dados(imagem.data()), m_escrita(nullptr), m_tamanho(tamanhoConferido(tamanho)) {}

void TAreaImagem::confere(int posicao, int quantidade) const {
    // A run may end exactly at the end: in an area of 64 bytes, 4 bytes from 60 pass and 5 throw.
    if (posicao < 0 || quantidade < 0 || posicao + quantidade > m_tamanho)
        throw std::out_of_range("posição fora da imagem");
}

quint8 TAreaImagem::byte(int posicao) const {
    confere(posicao, 1);
    return m_dados[posicao];
}

void TAreaImagem::poe(int posicao, quint8 valor) {
    // The position is checked first, so a bad position throws out_of_range even on a read-only
    // area.
    confere(posicao, 1);
    if (!m_escrita) throw std::logic_error("imagem somente de leitura");
    m_escrita[posicao] = valor;
}

QByteArray TAreaImagem::copia(int posicao, int quantidade) const {
    confere(posicao, quantidade);
    return QByteArray(reinterpret_cast<const char*>(m_dados + posicao), quantidade);
}

}  // namespace enlace
