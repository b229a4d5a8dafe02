#pragma once

#include <QString>

#include "console/TLayoutRelatorio.h"

class QPagedPaintDevice;

namespace console {

// Paints the event report on a printer or a PDF writer, page by page, as its
// layout sets it out: the header (logo, name, city, telephone) on every page.
void PintaRelatorio(QPagedPaintDevice& dispositivo, const TLayoutRelatorio& layout);

// Writes the report as a PDF file; false when the file cannot be written.
bool GravaRelatorioPdf(const QString& arquivo, const TLayoutRelatorio& layout);

}  // namespace console
