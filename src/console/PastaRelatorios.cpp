/*
 * Creates the report folder on each call, then returns a path inside it without creating the file.
 */
#include "console/PastaRelatorios.h"

#include <QDir>

#include "data/KRVUtils.h"

namespace console {

QString ArquivoRelatorioProposto() {
    const QString pasta = dados::krv::PathDoEXE() + "Relatorios";
    QDir().mkpath(pasta);
    return pasta + "/relatorio.pdf";
}

}  // namespace console
