#include "data/TabelaStatus.h"

#include "data/TStatus.h"

namespace dados {

namespace {

using namespace coluna;
using C = TColStatus;
using E = TStatus;

// The flags are kept as the texts stored, so that a reader can tell "T" and
// "F" from a value no program wrote.
constexpr TColuna<E, C> Colunas[] = {
    {C::FALHA_COMUNICACAO, "FALHA_COMUNICACAO", Texto(1), De<&E::Falha_Comunicacao>, Em<&E::setFalha_Comunicacao>},
    {C::FALHA_INTERNET, "FALHA_INTERNET", Texto(1), De<&E::Falha_Internet>, Em<&E::setFalha_Internet>},
};
static_assert(EmOrdem(Colunas));

}  // namespace

const TTabela<TStatus, TColStatus> TabelaStatus{"STATUS", Colunas, true};

}  // namespace dados
