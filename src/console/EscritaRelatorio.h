#pragma once

#include <QByteArray>
#include <QString>

#include "console/TLayoutRelatorio.h"

// The event report saved as text documents, page by page as its layout sets
// it out (PDF and printing paint the same layout: gui/PinturaRelatorio.h).
namespace console {

// HTML in UTF-8: one section a page, the logo embedded as a bitmap.
QString RelatorioEmHtml(const TLayoutRelatorio& layout);
// RTF 1.x in Windows-1252, one page after another; the logo, a bitmap, goes in
// as a device-independent bitmap.
QByteArray RelatorioEmRtf(const TLayoutRelatorio& layout);

}  // namespace console
