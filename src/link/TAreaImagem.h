#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "link/Imagem.h"

namespace enlace {

// A programming image seen as a run of bytes of a known size. Every access is
// checked: a position outside the image throws std::out_of_range, so a field
// can never read or write past the image it belongs to. An area made over a
// const image is read-only: writing to it throws std::logic_error.
class TAreaImagem {
public:
    TAreaImagem(quint8* dados, int tamanho);
    // The first `tamanho` bytes of a link image (147, 70 or 64 blocks).
    explicit TAreaImagem(TImagem& imagem, int tamanho = kTamanhoImagem);
    explicit TAreaImagem(const TImagem& imagem, int tamanho = kTamanhoImagem);

    int tamanho() const { return m_tamanho; }
    quint8 byte(int posicao) const;
    void poe(int posicao, quint8 valor);
    // Throws unless the `quantidade` bytes from `posicao` lie inside the image.
    void confere(int posicao, int quantidade) const;
    QByteArray copia(int posicao, int quantidade) const;

private:
    const quint8* m_dados;
    quint8* m_escrita;  // null for a read-only area
    int m_tamanho;
};

}  // namespace enlace
