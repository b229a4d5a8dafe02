/*
 * Ties each column of the MONITORAMENTO row to a getter and a setter of TMonitoramento, so that a
 * row can be moved through one table object instead of code written per column. Each entry joins
 * the column's identifier, its name in the table, the kind of value and the two accessors. The
 * entries are fixed at compile time, and the exported table object is built from them.
 */
#include "data/TabelaMonitoramento.h"

#include "data/TMonitoramento.h"

namespace dados {

namespace {

using namespace coluna;
using C = TColMonitoramento;
using E = TMonitoramento;

// The enumerations are stored as their ordinals.
constexpr TColuna<E, C> Colunas[] = {
    {C::PORTA_SERIAL, "PORTA_SERIAL", Inteiro, De<&E::Porta_Serial>, Em<&E::setPorta_Serial>},
    {C::COMUNICACAO_ATIVADA, "COMUNICACAO_ATIVADA", FlagTF, De<&E::Comunicacao_Ativada>,
     Em<&E::setComunicacao_Ativada>},
    {C::NUM_RECEPTORA, "NUM_RECEPTORA", Texto(2), De<&E::Num_receptora>, Em<&E::setNum_receptora>},
    {C::GRUPO_RECEPTORA, "GRUPO_RECEPTORA", Texto(1), De<&E::Grupo_receptora>, Em<&E::setGrupo_receptora>},
    {C::BAUDRATE, "BAUDRATE", Inteiro, De<&E::baudrate>, Em<&E::setbaudrate>},
    {C::DATABITS, "DATABITS", Inteiro, De<&E::databits>, Em<&E::setdatabits>},
    {C::STOPBIT, "STOPBIT", Inteiro, De<&E::stopbit>, Em<&E::setstopbit>},
    {C::PARIDADE, "PARIDADE", Inteiro, De<&E::paridade>, Em<&E::setparidade>},
    {C::PROTOCOLO, "PROTOCOLO", Inteiro, De<&E::Protocolo>, Em<&E::setProtocolo>},
    {C::FORMATO_DATA_MCDI, "FORMATO_DATA_MCDI", Texto(5), De<&E::Formato_Data_MCDI>, Em<&E::setFormato_Data_MCDI>},
    {C::SOFTWARE_SSM, "SOFTWARE_SSM", FlagTF, De<&E::Software_SSM>, Em<&E::setSoftware_SSM>},
    {C::FREQ_HEARTBEAT, "FREQ_HEARTBEAT", Inteiro, De<&E::Intevalo_heartbeat>, Em<&E::setIntervalo_heartbeat>},
    {C::FREQ_HEARTBEAT_APOS_FALHA, "FREQ_HEARTBEAT_APOS_FALHA", Inteiro, De<&E::Intevalo_heartbeat_perdido>,
     Em<&E::setIntervalo_heartbeat_perdido>},
    {C::NUM_TENTATIVAS_HEARTBEAT, "NUM_TENTATIVAS_HEARTBEAT", Inteiro, De<&E::Num_tentativas_heartbeat>,
     Em<&E::setGetNum_tentativas_heartbeat>},
    {C::CARACTERE_RESPOSTA, "CARACTERE_RESPOSTA", Texto(1), De<&E::Caractere_Resposta>, Em<&E::setCaractere_Resposta>},
};
// A false result from EmOrdem stops the build, so an order of entries that it rejects never
// reaches a running program.
static_assert(EmOrdem(Colunas));

}  // namespace

// Colunas is a compile-time constant, so it is ready before this object is constructed, whatever
// order the program's other globals are initialised in.
const TTabela<TMonitoramento, TColMonitoramento> TabelaMonitoramento{"MONITORAMENTO", Colunas, true};

}  // namespace dados
