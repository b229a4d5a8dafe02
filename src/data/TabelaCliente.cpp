/*
 * Describes the CLIENTE table once, as a constant array that ties each column to its SQL name,
 * storage format, getter, setter and the named sets it belongs to. TabelaCliente wraps that array
 * for the statements of the data layer. On a write, Conjunto picks columns by set bits and Valores
 * calls their getters and converts the results for storage; on a read, Carrega walks the array in
 * order and hands each stored value to its setter. EstadoDaFamilia supplies the set bit that fits
 * a device's model, so one table serves panels and modules that report different state columns.
 */
#include "data/TabelaCliente.h"

#include "data/TDispositivo.h"

namespace dados {

namespace {

using namespace coluna;
using namespace ConjuntoCliente;
using C = TColCliente;
using D = TDispositivo;

// Who writes a column of the whole row: the receiver, from what the device
// reports, or only the operator (the receiver reads these and inserts them
// for a new device, nothing more).
constexpr unsigned DoDispositivo = TodaLinha | Receptor;
// TodaLinha alone, without the Receptor bit, is what keeps a column out of the receiver's updates,
// because Conjunto selects with a bitwise and. TodaLinha is 1 and Receptor is 2, so a
// DoDispositivo column carries 3 and a DoOperador column carries 1: Conjunto(Receptor) computes 3
// & 2 = 2 and takes the first, then 1 & 2 = 0 and passes over the second. Giving an operator's
// column the Receptor bit would put it in the receiver's set, and a receiver's update could then
// replace what the operator typed.
constexpr unsigned DoOperador = TodaLinha;
// The partitions the state columns of both panel families carry, and those
// only the sixteen-partition panels carry.
constexpr unsigned Painel = EstadoPainel4Particoes | EstadoPainel16Particoes;
// A column that both families write needs Painel, and one for partitions 5 to 16 needs Painel16.
// The bits are 16 for four partitions and 32 for sixteen, so Painel is 48. CONTA_A carries 3 | 48
// = 51 and CONTA_5 carries 3 | 32 = 35: asking for set 16 takes CONTA_A (51 & 16 = 16) and leaves
// CONTA_5 (35 & 16 = 0), while asking for set 32 takes both.
constexpr unsigned Painel16 = EstadoPainel16Particoes;

// Partitions are numbered from 1 (A) to 16. A read sets the type before the
// link (so that the T520 family's link rule applies) and leaves the columns it
// does not read as the device holds them.
constexpr TColuna<D, C> Colunas[] = {
    {C::ID_PRODUTO, "ID_PRODUTO", Texto(32), De<&D::ID_Produto>, nullptr, TodaLinha | EstadoConsole},
    {C::IMEI, "IMEI", Texto(15), De<&D::IMEI>, Em<&D::setIMEI>, DoDispositivo},
    {C::MAC, "MAC", Texto(17), De<&D::MacAddress>, Em<&D::setMacAddress>, DoDispositivo},
    {C::NUMERO_DE_SERIE, "NUMERO_DE_SERIE", Texto(15), De<&D::NumeroDeSerie>, Em<&D::setNumeroDeSerie>, DoDispositivo},
    {C::CONTA_A, "CONTA_A", Texto(8), De<&D::ContaParticao, 1>, Em<&D::setContaParticao, 1>, DoDispositivo | Painel},
    {C::CONTA_B, "CONTA_B", Texto(8), De<&D::ContaParticao, 2>, Em<&D::setContaParticao, 2>, DoDispositivo | Painel},
    {C::CONTA_C, "CONTA_C", Texto(8), De<&D::ContaParticao, 3>, nullptr, DoDispositivo | Painel},
    {C::CONTA_D, "CONTA_D", Texto(8), De<&D::ContaParticao, 4>, nullptr, DoDispositivo | Painel},
    {C::CONTA_5, "CONTA_5", Texto(8), De<&D::ContaParticao, 5>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_6, "CONTA_6", Texto(8), De<&D::ContaParticao, 6>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_7, "CONTA_7", Texto(8), De<&D::ContaParticao, 7>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_8, "CONTA_8", Texto(8), De<&D::ContaParticao, 8>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_9, "CONTA_9", Texto(8), De<&D::ContaParticao, 9>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_10, "CONTA_10", Texto(8), De<&D::ContaParticao, 10>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_11, "CONTA_11", Texto(8), De<&D::ContaParticao, 11>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_12, "CONTA_12", Texto(8), De<&D::ContaParticao, 12>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_13, "CONTA_13", Texto(8), De<&D::ContaParticao, 13>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_14, "CONTA_14", Texto(8), De<&D::ContaParticao, 14>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_15, "CONTA_15", Texto(8), De<&D::ContaParticao, 15>, nullptr, DoDispositivo | Painel16},
    {C::CONTA_16, "CONTA_16", Texto(8), De<&D::ContaParticao, 16>, nullptr, DoDispositivo | Painel16},
    {C::STATUS, "STATUS", Texto(10), De<&D::Status>, Em<&D::setStatus>,
     DoDispositivo | Supervisao | EstadoModulo | Painel},
    {C::SITUACAO, "SITUACAO", Texto(10), De<&D::Situacao>, Em<&D::setSituacao>, DoOperador},
    {C::NOME, "NOME", Texto(50), De<&D::NomeCliente>, Em<&D::setNomeCliente>, DoOperador},
    {C::TELEFONE, "TELEFONE", Texto(20), De<&D::Telefone>, Em<&D::setTelefone>, DoOperador},
    {C::TIPO, "TIPO", Texto(20), De<&D::TipoProduto>, Em<&D::setTipoProduto>, DoDispositivo},
    {C::VERSAO, "VERSAO", Texto(5), De<&D::Versao>, Em<&D::setVersao>, DoDispositivo},
    {C::TIMEOUT_KEEP_ALIVE_GPRS, "TIMEOUT_KEEP_ALIVE_GPRS", Inteiro, De<&D::TimeOut_KeepAlive_GPRS>,
     Em<&D::setTimeOut_KeepAlive_GPRS>, DoOperador},
    {C::TIMEOUT_KEEP_ALIVE_ETHERNET, "TIMEOUT_KEEP_ALIVE_ETHERNET", Inteiro, De<&D::TimeOut_KeepAlive_Ethernet>,
     Em<&D::setTimeOut_KeepAlive_Ethernet>, DoOperador},
    {C::TIMEOUT_DESCONECTAR, "TIMEOUT_DESCONECTAR", Inteiro, De<&D::TimeOut_Desconectar>,
     Em<&D::setTimeOut_Desconectar>, DoOperador},
    {C::PGM1, "PGM1", Texto(15), De<&D::Pgm1>, nullptr, DoDispositivo | EstadoModulo | EstadoConsole},
    {C::PGM2, "PGM2", Texto(15), De<&D::Pgm2>, nullptr, DoDispositivo | EstadoModulo | EstadoConsole},
    {C::ENT1, "ENT1", Texto(15), De<&D::Ent1>, nullptr, DoDispositivo | EstadoModulo | EstadoConsole},
    {C::ENT2, "ENT2", Texto(15), De<&D::Ent2>, nullptr, DoDispositivo | EstadoModulo | EstadoConsole},
    {C::SIMCARD, "SIMCARD", Texto(5), De<&D::SimCard>, nullptr, DoDispositivo | EstadoModulo | Painel | EstadoConsole},
    {C::DOWNLOAD, "DOWNLOAD", Texto(5), De<&D::Download>, nullptr, DoDispositivo | EstadoModulo | EstadoConsole},
    {C::NIVEL_SINAL, "NIVEL_SINAL", Texto(5), De<&D::NivelSinal>, nullptr,
     DoDispositivo | EstadoModulo | Painel | EstadoConsole},
    {C::PART_A, "PART_A", Texto(10), De<&D::Part, 1>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::PART_B, "PART_B", Texto(10), De<&D::Part, 2>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::PART_C, "PART_C", Texto(10), De<&D::Part, 3>, nullptr, DoDispositivo | Painel},
    {C::PART_D, "PART_D", Texto(10), De<&D::Part, 4>, nullptr, DoDispositivo | Painel},
    {C::PART_5, "PART_5", Texto(10), De<&D::Part, 5>, nullptr, DoDispositivo | Painel16},
    {C::PART_6, "PART_6", Texto(10), De<&D::Part, 6>, nullptr, DoDispositivo | Painel16},
    {C::PART_7, "PART_7", Texto(10), De<&D::Part, 7>, nullptr, DoDispositivo | Painel16},
    {C::PART_8, "PART_8", Texto(10), De<&D::Part, 8>, nullptr, DoDispositivo | Painel16},
    {C::PART_9, "PART_9", Texto(10), De<&D::Part, 9>, nullptr, DoDispositivo | Painel16},
    {C::PART_10, "PART_10", Texto(10), De<&D::Part, 10>, nullptr, DoDispositivo | Painel16},
    {C::PART_11, "PART_11", Texto(10), De<&D::Part, 11>, nullptr, DoDispositivo | Painel16},
    {C::PART_12, "PART_12", Texto(10), De<&D::Part, 12>, nullptr, DoDispositivo | Painel16},
    {C::PART_13, "PART_13", Texto(10), De<&D::Part, 13>, nullptr, DoDispositivo | Painel16},
    {C::PART_14, "PART_14", Texto(10), De<&D::Part, 14>, nullptr, DoDispositivo | Painel16},
    {C::PART_15, "PART_15", Texto(10), De<&D::Part, 15>, nullptr, DoDispositivo | Painel16},
    {C::PART_16, "PART_16", Texto(10), De<&D::Part, 16>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_A, "SIRENE_A", Texto(15), De<&D::Sirene, 1>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::PROBLEMA, "PROBLEMA", Texto(50), De<&D::Problema>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::SIRENE_B, "SIRENE_B", Texto(15), De<&D::Sirene, 2>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::SIRENE_C, "SIRENE_C", Texto(15), De<&D::Sirene, 3>, nullptr, DoDispositivo | Painel},
    {C::SIRENE_D, "SIRENE_D", Texto(15), De<&D::Sirene, 4>, nullptr, DoDispositivo | Painel},
    {C::SIRENE_5, "SIRENE_5", Texto(15), De<&D::Sirene, 5>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_6, "SIRENE_6", Texto(15), De<&D::Sirene, 6>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_7, "SIRENE_7", Texto(15), De<&D::Sirene, 7>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_8, "SIRENE_8", Texto(15), De<&D::Sirene, 8>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_9, "SIRENE_9", Texto(15), De<&D::Sirene, 9>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_10, "SIRENE_10", Texto(15), De<&D::Sirene, 10>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_11, "SIRENE_11", Texto(15), De<&D::Sirene, 11>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_12, "SIRENE_12", Texto(15), De<&D::Sirene, 12>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_13, "SIRENE_13", Texto(15), De<&D::Sirene, 13>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_14, "SIRENE_14", Texto(15), De<&D::Sirene, 14>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_15, "SIRENE_15", Texto(15), De<&D::Sirene, 15>, nullptr, DoDispositivo | Painel16},
    {C::SIRENE_16, "SIRENE_16", Texto(15), De<&D::Sirene, 16>, nullptr, DoDispositivo | Painel16},
    {C::PARTICIONADO, "PARTICIONADO", Texto(5), De<&D::Particionado>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::VIA, "VIA", Texto(10), De<&D::Via>, Em<&D::setVia>, DoDispositivo | EstadoModulo | Painel | EstadoConsole},
    {C::OPERADORA, "OPERADORA", Texto(15), De<&D::Operadora>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::FREQUENCIA, "FREQUENCIA", Texto(15), De<&D::Frequencia>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::IP, "IP", Texto(5), De<&D::Ip>, nullptr, DoDispositivo | Painel | EstadoConsole},
    {C::FALHA_KEEP_ALIVE, "FALHA_KEEP_ALIVE", FlagTF, De<&D::EventoRestauracao>, Em<&D::setEventoRestauracao>,
     DoDispositivo | Supervisao},
    {C::INTERVALO_KEEP_ALIVE_GPRS, "INTERVALO_KEEP_ALIVE_GPRS", Inteiro, De<&D::IntervaloKeepAliveGPRS>,
     Em<&D::setIntervaloKeepAliveGPRS>, DoOperador},
    {C::INTERVALO_KEEP_ALIVE_ETH, "INTERVALO_KEEP_ALIVE_ETH", Inteiro, De<&D::IntervaloKeepAliveEth>,
     Em<&D::setIntervaloKeepAliveEth>, DoOperador},
    {C::HAB_KEEP_ALIVE_AUT, "HAB_KEEP_ALIVE_AUT", Flag10, De<&D::Habilita_Keep_Alive_Automatico>,
     Em<&D::setHabilita_Keep_Alive_Automatico>, DoOperador},
    {C::IP_ORIGEM, "IP_ORIGEM", Texto(25), De<&D::IPOrigem>, nullptr,
     DoDispositivo | EstadoModulo | Painel | EstadoConsole},
    {C::ULTIMO_EVENTO, "ULTIMO_EVENTO", Texto(25), De<&D::UltimoEvento>, Em<&D::setUltimoEvento>, 0},
    {C::ID, "ID", Inteiro, nullptr, nullptr, 0},
};
// TTabela reaches a row by using the enumerator as an index, so two rows out of order would write
// one column's value under another's name; here that stops the build instead. A new column
// therefore goes into TColCliente and into this array at the same position. The check runs over
// the rows of the array and not over the enumerators, so one added at the end of the enumeration
// must be given its row here as well.
static_assert(EmOrdem(Colunas));

}  // namespace

// The table has a key, since umaLinha stays false, and Chave gives the first row, ID_PRODUTO. That
// column has no setter, so Carrega leaves the entity with the product id it came with; the same
// holds for the other rows with a null setter, such as PGM1 or PART_A. ULTIMO_EVENTO and ID are in
// no set, so Conjunto never returns them and a statement must name them itself. ID has no getter
// either, and Valor calls the getter without testing it, so ID must not be passed to Valor or
// Valores.
const TTabela<TDispositivo, TColCliente> TabelaCliente{"CLIENTE", Colunas};

// The set the catalogue names for the device's model.
unsigned EstadoDaFamilia(const TDispositivo& d) {
    // The result is a single set bit, ready for Conjunto, and does not include TodaLinha. PainelAB
    // and PainelABCD share the four-partition set, so a model with only A and B also writes the C
    // and D columns, with whatever the device object holds for them. The switch has no default,
    // which lets a compiler that warns about unhandled enumerators point here when the catalogue
    // gains a new family.
    switch (d.Modelo().colunasEstado) {
        case protocolo::TColunasEstado::Modulo: return EstadoModulo;
        case protocolo::TColunasEstado::PainelAB:
        case protocolo::TColunasEstado::PainelABCD: return EstadoPainel4Particoes;
        case protocolo::TColunasEstado::Painel16: return EstadoPainel16Particoes;
        case protocolo::TColunasEstado::Nenhuma: break;
    }
    // Reached for Nenhuma. Conjunto(0) matches no column, because any mask and 0 is 0, so the
    // caller gets an empty list and not the whole row.
    return 0;
}

}  // namespace dados
