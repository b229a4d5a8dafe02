/*
 * Keeps the module's raw bytes by write block, for one layout at a time. guarda and defineBloco
 * both prepare the list for their layout before storing, and bloco answers only for that same
 * layout.
 */
#include "moduleprogrammer/TBytesGuardados.h"

namespace t520 {

namespace {

constexpr int kBlocosEscrita = 11;
constexpr int kBlocosNesko = 4;
constexpr int kBlocoNesko = 64;

}  // namespace

void TBytesGuardados::preparaPara(TLayout layout) {
    // A repeated call in the same layout must not clear the blocks already gathered, since a read
    // arrives block by block.
    if (layout == m_layout && !m_blocos.isEmpty()) return;
    m_layout = layout;
    m_blocos = QList<QByteArray>(layout == TLayout::Nesko ? kBlocosNesko : kBlocosEscrita);
}

void TBytesGuardados::guarda(TLayout layout, char letraLeitura, const QByteArray& dados) {
    preparaPara(layout);
    if (layout == TLayout::Nesko) {
        for (int i = 0; i < kBlocosNesko; ++i) m_blocos[i] = dados.mid(qsizetype(i) * kBlocoNesko, kBlocoNesko);
        return;
    }
    const int i = letraLeitura - kPrimeiraLeitura;
    // '[' gives 0x5B - 0x50 = 11, which has no write block, so it is not kept.
    if (i >= 0 && i < kBlocosEscrita) m_blocos[i] = dados.left(minimoLeitura(layout, letraLeitura));
}

void TBytesGuardados::defineBloco(TLayout layout, int bloco, const QByteArray& dados) {
    preparaPara(layout);
    if (bloco >= 0 && bloco < m_blocos.size()) m_blocos[bloco] = dados;
}

QByteArray TBytesGuardados::bloco(TLayout layout, char letraEscrita) const {
    // value() gives an empty array for an index outside the list, as before the first read.
    return layout == m_layout ? m_blocos.value(letraEscrita - kPrimeiraEscrita) : QByteArray();
}

}  // namespace t520
