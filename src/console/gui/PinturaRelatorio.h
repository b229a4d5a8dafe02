#pragma once

#include <QIODevice>

#include "console/TLayoutRelatorio.h"

class QPagedPaintDevice;

namespace console {

// Paints the event report on a printer or a PDF writer, page by page, as its
// layout sets it out, and reports its progress after each page. Painting
// needs no window: it may run on a worker thread.
void PintaRelatorio(QPagedPaintDevice& dispositivo, const TLayoutRelatorio& layout,
                    const TAvancoRelatorio& avanco = {});

// Writes the report as a PDF on A4; the logo is stored once.
void EscreveRelatorioPdf(QIODevice& saida, const TLayoutRelatorio& layout, const TAvancoRelatorio& avanco = {});

}  // namespace console
