#pragma once

#include <QIODevice>

#include "console/TLayoutRelatorio.h"

// The event report saved as text documents (PDF and printing paint the same
// layout: gui/PinturaRelatorio.h). Each is written a page of the layout at a
// time, and reports its progress after each; the logo goes in once.
namespace console {

// HTML in UTF-8: one section a page of A4's printable width, the header on
// each; the logo is the picture of a style that the pages' headers share.
void EscreveRelatorioHtml(QIODevice& saida, const TLayoutRelatorio& layout, const TAvancoRelatorio& avanco = {});

// RTF 1.x in Windows-1252 on A4: the header (logo, name, city, telephone) and
// "Página n de m" are the document's page header and footer, which the word
// processor repeats on every page; the events are one table within the
// page's width, whose title row repeats on every page.
void EscreveRelatorioRtf(QIODevice& saida, const TLayoutRelatorio& layout, const TAvancoRelatorio& avanco = {});

}  // namespace console
