/*
 * Reads a report's events and header over one short-lived connection and lays them out.
 */
#include "console/LeituraRelatorio.h"

#include "data/TConexaoPropria.h"

namespace console {

TRelatorioLido LeRelatorio(const dados::TConfigArquivoIni& config, const dados::TCredenciaisBD& credenciais,
                           const TFiltroRelatorio& filtro, const QDateTime& emissao) {
    dados::TConexaoPropria conexao(config, credenciais);
    TRelatorioLido lido;
    lido.eventos = LeEventosDoRelatorio(conexao.Acesso(), filtro.Consulta());
    // The layout is built from lido.eventos, so the events must be read first; the connection
    // lasts until the return.
    lido.layout = std::make_shared<const TLayoutRelatorio>(LeCabecalhoRelatorio(conexao.Acesso()), lido.eventos,
                                                           filtro.Criterios(), emissao);
    return lido;
}

}  // namespace console
