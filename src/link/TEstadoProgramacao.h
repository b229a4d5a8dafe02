#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>

#include "link/Imagem.h"

namespace enlace {

// The module editors' (receiver, T520 Ethernet) 64-block image followed by
// its device copy of the same size.
inline constexpr int kBlocosModulo = 64;
using TImagemModulo = std::array<quint8, 2 * kBlocosModulo * kBytesPorBloco>;

// The programming state of the edited device that the data module keeps for
// the whole run: the five images, the block marks and the device's product
// and versions, with the rules that read them.
class TEstadoProgramacao {
public:
    TEstadoProgramacao();

    TImagem MatrizTela{};    // display image
    TImagem MatrizPC{};      // working image
    TImagem MatrizSalva{};   // snapshot at load and save
    TImagem MatrizPainel{};  // device copy, written by the link only
    TImagem MatrizPadrao{};  // default programming of the 70-block panels
    TImagemModulo MatrizModulo{};

    TMarcasBlocos BlocosTransferir{};
    TMarcasBlocos BlocosRecebidos{};

    int Produto = 0;
    quint8 VersaoPainel = 0;
    quint8 VersaoParametro = 0;
    int DigitosSenha = 4;
    int TamanhoSenha = 6;
    std::array<QByteArray, 4> PacotesBuffer;
    QByteArray RegistroAprender;

    // Blocks 4, 38, 39, 40 and 61 marked received, every other not.
    void MarcaBlocosFixos();
    void LimpaBlocosTransferir();
    // The reference version (VersaoParametro when porParametro, else the
    // display image's version byte) is below `versao`.
    bool VersaoMenorQue(quint8 versao, bool porParametro) const;
    // The 70-block editor's version-2 options: a version above 0x1F of product
    // 5, 30 or 43, when the open record is of that product.
    bool UsaOpcoesV2(int produtoDoRegistro) const;
    bool UsaAcessoWeb() const;
    bool UsaLayoutV11() const;
    bool UsaOpcoesV2Registro() const;

    // The text form of the image for Produto: one byte per image byte, 70
    // blocks of MatrizPC for the 70-block panels, 147 for the 147-block ones,
    // the module image and the start of its device copy for products 7 and 8,
    // nothing for any other.
    QByteArray MatrizParaTexto() const;
};

// Copies the bytes a text form holds, at most `blocos` blocks, into
// `destino` from block `inicio` on; the rest of `destino` stays as it was.
template <std::size_t N>
void CopiaTexto(const QByteArray& texto, std::array<quint8, N>& destino, int blocos, int inicio = 0) {
    const qsizetype comeco = qsizetype(inicio) * kBytesPorBloco;
    const qsizetype n = std::min<qsizetype>({texto.size(), qsizetype(blocos) * kBytesPorBloco, qsizetype(N) - comeco});
    if (n > 0) std::copy_n(reinterpret_cast<const quint8*>(texto.constData()), n, destino.begin() + comeco);
}

}  // namespace enlace
