#pragma once

#include <QVariant>

#include "link/Imagem.h"
#include "link/TDispositivosSemFio.h"

namespace programador {

// The wireless device lists as programming files carry them, in blocks
// 103-127 of the image (never sent to the panel as blocks): keypads in block
// 103 (5-byte records: serial, address digit as a character), sensors in
// blocks 104-115 and remote controls in blocks 116-127 (9-byte records packed
// across the blocks: serial, zone or user, then four zero bytes or the four
// key functions). A record whose first serial byte is 0 ends its table.

// Before a file save: blocks 103-127 cleared, then each table's rows in order.
void GravaTabelasSemFio(const enlace::TDispositivosSemFio& dispositivos, enlace::TImagem& imagem);
// When a file or the factory image is shown: the three tables emptied and
// filled from the image, every row marked as from the file.
void LeTabelasSemFio(const enlace::TImagem& imagem, enlace::TDispositivosSemFio& dispositivos,
                     const QVariant& idPainel);

}  // namespace programador
