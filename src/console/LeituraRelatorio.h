#pragma once

#include <QDateTime>
#include <memory>

#include "console/TFiltroRelatorio.h"
#include "console/TLayoutRelatorio.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfigArquivoIniDAO.h"

namespace console {

// A report as read: its events (for the preview's grid) and its layout.
struct TRelatorioLido {
    dados::TClientDataSet eventos;
    std::shared_ptr<const TLayoutRelatorio> layout;
};

// Reads the events the filter selects and the report's header through a
// connection of its own (so it may run on a worker thread), and lays them out
// with the filter's criteria, issued at emissao. Throws on a database error.
TRelatorioLido LeRelatorio(const dados::TConfigArquivoIni& config, const dados::TCredenciaisBD& credenciais,
                           const TFiltroRelatorio& filtro, const QDateTime& emissao);

}  // namespace console
