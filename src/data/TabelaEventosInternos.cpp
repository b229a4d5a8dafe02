#include "data/TabelaEventosInternos.h"

#include "data/EventosInternos.h"

namespace {

using namespace coluna;
using C = TColEventosInternos;
using E = TEventosInternos;
using T = TTipoEventoInterno;

template <T Tipo>
QVariant Codigo(const E& e) {
    return e.Codigo(Tipo);
}
template <T Tipo>
void EmCodigo(E& e, const QVariant& valor) {
    e.setCodigo(Tipo, valor.toString());
}
template <T Tipo>
QVariant Permissao(const E& e) {
    return e.Permissao(Tipo);
}
template <T Tipo>
void EmPermissao(E& e, const QVariant& valor) {
    e.setPermissao(Tipo, valor.toBool());
}

// Texts are kept as stored: nothing is padded here.
constexpr TColuna<E, C> Colunas[] = {
    {C::FALHA_KEEP_ALIVE, "FALHA_KEEP_ALIVE", Texto(4), Codigo<T::Falha_Keep_Alive>, EmCodigo<T::Falha_Keep_Alive>},
    {C::REST_KEEP_ALIVE, "REST_KEEP_ALIVE", Texto(4), Codigo<T::Restauracao_Keep_Alive>, EmCodigo<T::Restauracao_Keep_Alive>},
    {C::IMEI_LIBERADO, "IMEI_LIBERADO", Texto(4), Codigo<T::IMEI_Liberado>, EmCodigo<T::IMEI_Liberado>},
    {C::IMEI_BLOQUEADO, "IMEI_BLOQUEADO", Texto(4), Codigo<T::IMEI_Bloqueado>, EmCodigo<T::IMEI_Bloqueado>},
    {C::CONFIG_RX_IP_ALTERADO, "CONFIG_RX_IP_ALTERADO", Texto(4), Codigo<T::Config_RX_IP_Alterado>, EmCodigo<T::Config_RX_IP_Alterado>},
    {C::FALHA_PC, "FALHA_PC", Texto(4), Codigo<T::Falha_PC>, EmCodigo<T::Falha_PC>},
    {C::REST_PC, "REST_PC", Texto(4), Codigo<T::Restauracao_PC>, EmCodigo<T::Restauracao_PC>},
    {C::FALHA_CONEXAO, "FALHA_CONEXAO", Texto(4), Codigo<T::Falha_Conexao>, EmCodigo<T::Falha_Conexao>},
    {C::REST_CONEXAO, "REST_CONEXAO", Texto(4), Codigo<T::Restauracao_Conexao>, EmCodigo<T::Restauracao_Conexao>},
    {C::RESET_SISTEMA, "RESET_SISTEMA", Texto(4), Codigo<T::Reset_Sistema>, EmCodigo<T::Reset_Sistema>},
    {C::CLIENTE_DESCONEC_SERV, "CLIENTE_DESCONEC_SERV", Texto(4), Codigo<T::Cliente_Desconectado_Servidor>, EmCodigo<T::Cliente_Desconectado_Servidor>},
    {C::IMEI_PENDENTE, "IMEI_PENDENTE", Texto(4), Codigo<T::IMEI_Pendente>, EmCodigo<T::IMEI_Pendente>},
    {C::PARTICAO, "PARTICAO", Texto(2), De<&E::Particao>, Em<&E::setParticao>},
    {C::ZONA, "ZONA", Texto(3), De<&E::Zona>, Em<&E::setZona>},
    {C::CONTA, "CONTA", Texto(4), De<&E::Conta>, Em<&E::setConta>},
    {C::PERMISSAO_FALHA_KEEP_ALIVE, "PERMISSAO_FALHA_KEEP_ALIVE", FlagTF, Permissao<T::Falha_Keep_Alive>, EmPermissao<T::Falha_Keep_Alive>},
    {C::PERMISSAO_REST_KEEP_ALIVE, "PERMISSAO_REST_KEEP_ALIVE", FlagTF, Permissao<T::Restauracao_Keep_Alive>, EmPermissao<T::Restauracao_Keep_Alive>},
    {C::PERMISSAO_IMEI_LIBERADO, "PERMISSAO_IMEI_LIBERADO", FlagTF, Permissao<T::IMEI_Liberado>, EmPermissao<T::IMEI_Liberado>},
    {C::PERMISSAO_IMEI_BLOQUEADO, "PERMISSAO_IMEI_BLOQUEADO", FlagTF, Permissao<T::IMEI_Bloqueado>, EmPermissao<T::IMEI_Bloqueado>},
    {C::PERMISSAO_CONFIG_RX_IP_ALTERADO, "PERMISSAO_CONFIG_RX_IP_ALTERADO", FlagTF, Permissao<T::Config_RX_IP_Alterado>, EmPermissao<T::Config_RX_IP_Alterado>},
    {C::PERMISSAO_FALHA_PC, "PERMISSAO_FALHA_PC", FlagTF, Permissao<T::Falha_PC>, EmPermissao<T::Falha_PC>},
    {C::PERMISSAO_REST_PC, "PERMISSAO_REST_PC", FlagTF, Permissao<T::Restauracao_PC>, EmPermissao<T::Restauracao_PC>},
    {C::PERMISSAO_FALHA_CONEXAO, "PERMISSAO_FALHA_CONEXAO", FlagTF, Permissao<T::Falha_Conexao>, EmPermissao<T::Falha_Conexao>},
    {C::PERMISSAO_REST_CONEXAO, "PERMISSAO_REST_CONEXAO", FlagTF, Permissao<T::Restauracao_Conexao>, EmPermissao<T::Restauracao_Conexao>},
    {C::PERMISSAO_RESET_SISTEMA, "PERMISSAO_RESET_SISTEMA", FlagTF, Permissao<T::Reset_Sistema>, EmPermissao<T::Reset_Sistema>},
    {C::PERMISSAO_CLIENTE_DESCONEC_SERV, "PERMISSAO_CLIENTE_DESCONEC_SERV", FlagTF, Permissao<T::Cliente_Desconectado_Servidor>, EmPermissao<T::Cliente_Desconectado_Servidor>},
    {C::PERMISSAO_IMEI_PENDENTE, "PERMISSAO_IMEI_PENDENTE", FlagTF, Permissao<T::IMEI_Pendente>, EmPermissao<T::IMEI_Pendente>},
};
static_assert(EmOrdem(Colunas));
static_assert(int(C::IMEI_PENDENTE) == int(T::IMEI_Pendente) &&
              int(C::PERMISSAO_IMEI_PENDENTE) - int(C::PERMISSAO_FALHA_KEEP_ALIVE) == int(T::IMEI_Pendente));

}  // namespace

const TTabela<TEventosInternos, TColEventosInternos> TabelaEventosInternos{"EVENTOS_INTERNOS", Colunas, true};

TColEventosInternos ColunaCodigo(TTipoEventoInterno tipo) { return C(int(tipo)); }

TColEventosInternos ColunaPermissao(TTipoEventoInterno tipo) { return C(int(C::PERMISSAO_FALHA_KEEP_ALIVE) + int(tipo)); }
