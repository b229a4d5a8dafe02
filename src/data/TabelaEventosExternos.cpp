#include "data/TabelaEventosExternos.h"

#include "data/TEventosExternos.h"

namespace dados {

namespace {

using namespace coluna;
using C = TColEventosExternos;
using E = TEventosExternos;

// The description is written as read, so an empty one is stored as the default text.
constexpr TColuna<E, C> Colunas[] = {
    {C::COD_EVENTO, "COD_EVENTO", Texto(4), De<&E::Cod_Evento>, Em<&E::setCod_Evento>},
    {C::DESCRICAO, "DESCRICAO", Texto(50), De<&E::Descricao>, Em<&E::setDescricao>},
    {C::ENVIAR, "ENVIAR", FlagTF, De<&E::Enviar>, Em<&E::setEnviar>},
};
static_assert(EmOrdem(Colunas));

}  // namespace

const TTabela<TEventosExternos, TColEventosExternos> TabelaEventosExternos{"EVENTOS_EXTERNOS", Colunas};

}  // namespace dados
