/*
 * Maps each row of EVENTOS to a TEvento and back, with a getter and a setter for every column, so
 * a row that is read fills the whole entity.
 */
#include "data/TabelaEventos.h"

#include "data/TEvento.h"

namespace dados {

namespace {

using namespace coluna;
using C = TColEventos;
using E = TEvento;

// Carrega calls the setters in this order, ID first. With no set named, each column belongs to
// TodaLinha only.
constexpr TColuna<E, C> Colunas[] = {
    {C::ID, "ID", Inteiro, De<&E::ID>, Em<&E::setID>},
    {C::CONTA, "CONTA", Texto(10), De<&E::Conta>, Em<&E::setConta>},
    {C::EVENTO, "EVENTO", Texto(4), De<&E::Evento>, Em<&E::setEvento>},
    {C::USUARIO, "USUARIO", Texto(3), De<&E::Usuario>, Em<&E::setUsuario>},
    {C::PARTICAO, "PARTICAO", Texto(2), De<&E::Particao>, Em<&E::setParticao>},
    {C::ENVIADO, "ENVIADO", FlagTF, De<&E::Enviado>, Em<&E::setEnviado>},
    {C::DATA_HORA, "DATA_HORA", Momento, De<&E::DataHora>, Em<&E::setDataHora>},
    {C::DESCRICAO, "DESCRICAO", Texto(50), De<&E::Descricao>, Em<&E::setDescricao>},
    {C::CONTROLE, "CONTROLE", Texto(1), De<&E::Controle>, Em<&E::setControle>},
    {C::IMEI, "IMEI", Texto(15), De<&E::IMEI>, Em<&E::setIMEI>},
    {C::MAC, "MAC", Texto(17), De<&E::MAC>, Em<&E::setMAC>},
    {C::NOME, "NOME", Texto(50), De<&E::Nome>, Em<&E::setNome>},
    {C::VIA, "VIA", Texto(10), De<&E::Via>, Em<&E::setVia>},
    {C::REPLICACAO, "REPLICACAO", Texto(20), De<&E::Replicacao>, Em<&E::setReplicacao>},
    // Left undecided, it is written null and the database makes it "T".
    {C::HAB_ENVIAR, "HAB_ENVIAR", FlagTF, De<&E::Hab_EnviarDecidido>, Em<&E::setHab_EnviarDecidido>},
    {C::ID_PRODUTO, "ID_PRODUTO", Texto(27), De<&E::ID_PRODUTO>, Em<&E::setID_PRODUTO>},
};
// Keeps lookup by enumerator valid: reordering TColEventos means reordering these rows too.
static_assert(EmOrdem(Colunas));

}  // namespace

// Keyed table: Chave returns ID because its row comes first.
const TTabela<TEvento, TColEventos> TabelaEventos{"EVENTOS", Colunas};

}  // namespace dados
