#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "link/Imagem.h"

namespace campos {

// The sizes of the programming images the editors bind fields to.
inline constexpr int kBytesPorBloco = enlace::kBytesPorBloco;
inline constexpr int kTamanhoPainel147 = 147 * kBytesPorBloco;
inline constexpr int kTamanhoPainel70 = 70 * kBytesPorBloco;
inline constexpr int kTamanhoModulo64 = 64 * kBytesPorBloco;
inline constexpr int kTamanhoLK70 = 23;
inline constexpr int kTamanhoLK70Kesli = 25;

// A programming image seen as a run of bytes of a known size. Every access is
// checked: a position outside the image throws std::out_of_range, so a field
// can never read or write past the image it belongs to.
class TAreaImagem {
public:
    TAreaImagem(quint8* dados, int tamanho);
    // The first `tamanho` bytes of a link image (147, 70 or 64 blocks).
    explicit TAreaImagem(enlace::TImagem& imagem, int tamanho = enlace::kTamanhoImagem);

    int tamanho() const { return m_tamanho; }
    quint8 byte(int posicao) const;
    void poe(int posicao, quint8 valor);
    // Throws unless the `quantidade` bytes from `posicao` lie inside the image.
    void confere(int posicao, int quantidade) const;
    QByteArray copia(int posicao, int quantidade) const;

private:
    quint8* m_dados;
    int m_tamanho;
};

}  // namespace campos
