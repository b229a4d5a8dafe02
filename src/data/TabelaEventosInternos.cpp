/*
 * Maps the single EVENTOS_INTERNOS row to TEventosInternos, which keeps a code and a permission
 * for each kind of internal event. The kind is a template argument of De and Em, so one getter and
 * setter pair serves many columns. ColunaCodigo and ColunaPermissao go from a kind to its column
 * by arithmetic, which makes the order of the columns part of the contract.
 */
#include "data/TabelaEventosInternos.h"

#include "data/TEventosInternos.h"

namespace dados {

namespace {

using namespace coluna;
using C = TColEventosInternos;
using E = TEventosInternos;
using T = TTipoEventoInterno;

// Texts are kept as stored: nothing is padded here.
constexpr TColuna<E, C> Colunas[] = {
    {C::FALHA_KEEP_ALIVE, "FALHA_KEEP_ALIVE", Texto(4), De<&E::Codigo, T::Falha_Keep_Alive>,
     Em<&E::setCodigo, T::Falha_Keep_Alive>},
    {C::REST_KEEP_ALIVE, "REST_KEEP_ALIVE", Texto(4), De<&E::Codigo, T::Restauracao_Keep_Alive>,
     Em<&E::setCodigo, T::Restauracao_Keep_Alive>},
    {C::IMEI_LIBERADO, "IMEI_LIBERADO", Texto(4), De<&E::Codigo, T::IMEI_Liberado>,
     Em<&E::setCodigo, T::IMEI_Liberado>},
    {C::IMEI_BLOQUEADO, "IMEI_BLOQUEADO", Texto(4), De<&E::Codigo, T::IMEI_Bloqueado>,
     Em<&E::setCodigo, T::IMEI_Bloqueado>},
    {C::CONFIG_RX_IP_ALTERADO, "CONFIG_RX_IP_ALTERADO", Texto(4), De<&E::Codigo, T::Config_RX_IP_Alterado>,
     Em<&E::setCodigo, T::Config_RX_IP_Alterado>},
    {C::FALHA_PC, "FALHA_PC", Texto(4), De<&E::Codigo, T::Falha_PC>, Em<&E::setCodigo, T::Falha_PC>},
    {C::REST_PC, "REST_PC", Texto(4), De<&E::Codigo, T::Restauracao_PC>, Em<&E::setCodigo, T::Restauracao_PC>},
    {C::FALHA_CONEXAO, "FALHA_CONEXAO", Texto(4), De<&E::Codigo, T::Falha_Conexao>,
     Em<&E::setCodigo, T::Falha_Conexao>},
    {C::REST_CONEXAO, "REST_CONEXAO", Texto(4), De<&E::Codigo, T::Restauracao_Conexao>,
     Em<&E::setCodigo, T::Restauracao_Conexao>},
    {C::RESET_SISTEMA, "RESET_SISTEMA", Texto(4), De<&E::Codigo, T::Reset_Sistema>,
     Em<&E::setCodigo, T::Reset_Sistema>},
    {C::CLIENTE_DESCONEC_SERV, "CLIENTE_DESCONEC_SERV", Texto(4), De<&E::Codigo, T::Cliente_Desconectado_Servidor>,
     Em<&E::setCodigo, T::Cliente_Desconectado_Servidor>},
    {C::IMEI_PENDENTE, "IMEI_PENDENTE", Texto(4), De<&E::Codigo, T::IMEI_Pendente>,
     Em<&E::setCodigo, T::IMEI_Pendente>},
    {C::PARTICAO, "PARTICAO", Texto(2), De<&E::Particao>, Em<&E::setParticao>},
    {C::ZONA, "ZONA", Texto(3), De<&E::Zona>, Em<&E::setZona>},
    {C::CONTA, "CONTA", Texto(4), De<&E::Conta>, Em<&E::setConta>},
    {C::PERMISSAO_FALHA_KEEP_ALIVE, "PERMISSAO_FALHA_KEEP_ALIVE", FlagTF, De<&E::Permissao, T::Falha_Keep_Alive>,
     Em<&E::setPermissao, T::Falha_Keep_Alive>},
    {C::PERMISSAO_REST_KEEP_ALIVE, "PERMISSAO_REST_KEEP_ALIVE", FlagTF, De<&E::Permissao, T::Restauracao_Keep_Alive>,
     Em<&E::setPermissao, T::Restauracao_Keep_Alive>},
    {C::PERMISSAO_IMEI_LIBERADO, "PERMISSAO_IMEI_LIBERADO", FlagTF, De<&E::Permissao, T::IMEI_Liberado>,
     Em<&E::setPermissao, T::IMEI_Liberado>},
    {C::PERMISSAO_IMEI_BLOQUEADO, "PERMISSAO_IMEI_BLOQUEADO", FlagTF, De<&E::Permissao, T::IMEI_Bloqueado>,
     Em<&E::setPermissao, T::IMEI_Bloqueado>},
    {C::PERMISSAO_CONFIG_RX_IP_ALTERADO, "PERMISSAO_CONFIG_RX_IP_ALTERADO", FlagTF,
     De<&E::Permissao, T::Config_RX_IP_Alterado>, Em<&E::setPermissao, T::Config_RX_IP_Alterado>},
    {C::PERMISSAO_FALHA_PC, "PERMISSAO_FALHA_PC", FlagTF, De<&E::Permissao, T::Falha_PC>,
     Em<&E::setPermissao, T::Falha_PC>},
    {C::PERMISSAO_REST_PC, "PERMISSAO_REST_PC", FlagTF, De<&E::Permissao, T::Restauracao_PC>,
     Em<&E::setPermissao, T::Restauracao_PC>},
    {C::PERMISSAO_FALHA_CONEXAO, "PERMISSAO_FALHA_CONEXAO", FlagTF, De<&E::Permissao, T::Falha_Conexao>,
     Em<&E::setPermissao, T::Falha_Conexao>},
    {C::PERMISSAO_REST_CONEXAO, "PERMISSAO_REST_CONEXAO", FlagTF, De<&E::Permissao, T::Restauracao_Conexao>,
     Em<&E::setPermissao, T::Restauracao_Conexao>},
    {C::PERMISSAO_RESET_SISTEMA, "PERMISSAO_RESET_SISTEMA", FlagTF, De<&E::Permissao, T::Reset_Sistema>,
     Em<&E::setPermissao, T::Reset_Sistema>},
    {C::PERMISSAO_CLIENTE_DESCONEC_SERV, "PERMISSAO_CLIENTE_DESCONEC_SERV", FlagTF,
     De<&E::Permissao, T::Cliente_Desconectado_Servidor>, Em<&E::setPermissao, T::Cliente_Desconectado_Servidor>},
    {C::PERMISSAO_IMEI_PENDENTE, "PERMISSAO_IMEI_PENDENTE", FlagTF, De<&E::Permissao, T::IMEI_Pendente>,
     Em<&E::setPermissao, T::IMEI_Pendente>},
};
// Proves that rows and column enumerators agree; the next check ties those enumerators to the
// event kinds.
static_assert(EmOrdem(Colunas));
// Both runs of columns must follow the order of TTipoEventoInterno. IMEI_PENDENTE is at 11, and
// the permissions run from 15 to 26, so 26 - 15 = 11 as well. Only the last kind is compared: an
// insertion in one list alone is caught, but two kinds swapped in the middle are not, so keep the
// order equal by hand.
static_assert(int(C::IMEI_PENDENTE) == int(T::IMEI_Pendente) &&
              int(C::PERMISSAO_IMEI_PENDENTE) - int(C::PERMISSAO_FALHA_KEEP_ALIVE) == int(T::IMEI_Pendente));

}  // namespace

// True marks a table of one row without a key, so an update writes every row.
const TTabela<TEventosInternos, TColEventosInternos> TabelaEventosInternos{"EVENTOS_INTERNOS", Colunas, true};

// The codes start at column 0, so the kind's ordinal is the column itself: IMEI_Pendente, 11,
// gives IMEI_PENDENTE. There is no range check; a value of 12 would name PARTICAO.
TColEventosInternos ColunaCodigo(TTipoEventoInterno tipo) { return C(int(tipo)); }

// Finds the permission column of a kind, the counterpart of ColunaCodigo for the second run of
// columns.
TColEventosInternos ColunaPermissao(TTipoEventoInterno tipo) {
    // PARTICAO, ZONA and CONTA lie between the two runs, hence the offset from the first
    // permission: for IMEI_Pendente, 15 + 11 = 26, which is PERMISSAO_IMEI_PENDENTE.
    return C(int(C::PERMISSAO_FALHA_KEEP_ALIVE) + int(tipo));
}

}  // namespace dados
