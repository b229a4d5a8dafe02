#pragma once

#include <QByteArray>
#include <QList>

#include "moduleprogrammer/LayoutsImagem.h"

namespace t520 {

// The module's bytes as its last read gave them (or a programming file kept
// them), by write block, so that a write carries what no field of the editor
// may change. Bytes of another layout replace them all.
class TBytesGuardados {
public:
    // The data after a read answer's letter (the nesko model: the whole image after 'P').
    void guarda(TLayout layout, char letraLeitura, const QByteArray& dados);
    // One write block's data as a programming file kept it.
    void defineBloco(TLayout layout, int bloco, const QByteArray& dados);
    // The data of a write block as last read; empty when none was read in this layout.
    QByteArray bloco(TLayout layout, char letraEscrita) const;
    TLayout layout() const { return m_layout; }

private:
    void preparaPara(TLayout layout);

    TLayout m_layout = TLayout::Padrao;
    QList<QByteArray> m_blocos;  // by write block
};

}  // namespace t520
