/*
 * Maps the single CONFIGURACAO row to TConfiguracoes and back. Each column has both a getter and a
 * setter, so Carrega fills the entity from the row and Valores produces the full row from the
 * entity. The maintenance time is the one value that passes through a function of its own on the
 * way out.
 */
#include "data/TabelaConfiguracao.h"

#include "data/TConfiguracoes.h"

namespace dados {

namespace {

using namespace coluna;
using C = TColConfiguracao;
using E = TConfiguracoes;

// The maintenance time is kept on a fixed day, to the second.
QVariant HorarioNoDiaFixo(const E& e) {
    // Date and milliseconds are dropped: 14:30:15.250 on any day is stored as 2000-01-01 14:30:15.
    // An unset time gives an invalid QTime, which QDateTime turns into midnight when the date is
    // valid, so this column is then written as 00:00:00 and not as null.
    const QTime hora = e.Horario_Primei_Mant().time();
    return QDateTime(QDate(2000, 1, 1), QTime(hora.hour(), hora.minute(), hora.second()));
}

// No row names a set, so all of them fall into TodaLinha by default. Flags come in two stored
// forms, "T"/"F" text and 1/0 number, and each row's format must match the type of its database
// column.
constexpr TColuna<E, C> Colunas[] = {
    {C::PORTA, "PORTA", Inteiro, De<&E::Porta>, Em<&E::setPorta>},
    {C::TIMEOUT_KEEP_ALIVE_GPRS_DEFAULT, "TIMEOUT_KEEP_ALIVE_GPRS_DEFAULT", Inteiro,
     De<&E::Time_Out_Keep_Alive_GPRS_Default>, Em<&E::setTime_Out_Keep_Alive_GPRS_Default>},
    {C::TIMEOUT_KEEP_ALIVE_ETHE_DEFAULT, "TIMEOUT_KEEP_ALIVE_ETHE_DEFAULT", Inteiro,
     De<&E::Time_Out_Keep_Alive_ETHE_Default>, Em<&E::setTime_Out_Keep_Alive_ETHE_Default>},
    {C::TIMEOUT_DESCONECTAR_DEFAULT, "TIMEOUT_DESCONECTAR_DEFAULT", Inteiro, De<&E::Time_Out_Desconectar_Default>,
     Em<&E::setTime_Out_Desconectar_Default>},
    {C::LIBERAR_DISP_AUTOMATICAMENTE, "LIBERAR_DISP_AUTOMATICAMENTE", FlagTF, De<&E::LiberarAutomaticamente>,
     Em<&E::setLiberarAutomaticamente>},
    {C::ENDERECO_IP_SERVIDOR, "ENDERECO_IP_SERVIDOR", Texto(50), De<&E::Endereco_IP_Servidor>,
     Em<&E::setEndereco_IP_Servidor>},
    {C::ALARME_FALHA_INTERNET_ATIVADO, "ALARME_FALHA_INTERNET_ATIVADO", FlagTF, De<&E::Alarme_falha_internet_ativado>,
     Em<&E::setAlarme_falha_internet_ativado>},
    {C::ALARME_FALHA_COM_SERIAL_ATIVADO, "ALARME_FALHA_COM_SERIAL_ATIVADO", FlagTF,
     De<&E::Alarme_falha_com_serial_ativado>, Em<&E::setAlarme_falha_com_serial_ativado>},
    {C::ALARME_DISP_PENDENTE_ATIVADO, "ALARME_DISP_PENDENTE_ATIVADO", FlagTF, De<&E::Alarme_disp_pendente_ativado>,
     Em<&E::setAlarme_disp_pendente_ativado>},
    {C::AVISO_CHEGADA_EVENTOS, "AVISO_CHEGADA_EVENTOS", Texto(5), De<&E::Aviso_chegada_eventos>,
     Em<&E::setAviso_chegada_eventos>},
    {C::INICIAR_COM_WINDOWS_ATIVADO, "INICIAR_COM_WINDOWS_ATIVADO", FlagTF, De<&E::Iniciar_Com_Windows_Ativado>,
     Em<&E::setIniciar_Com_Windows_Ativado>},
    {C::ALARME_FALHA_SERVICO_ATIVADO, "ALARME_FALHA_SERVICO_ATIVADO", FlagTF, De<&E::Alarme_falha_servico_ativado>,
     Em<&E::setAlarme_falha_servico_ativado>},
    {C::GERENCIAMENTO_DE_USUARIOS_HAB, "GERENCIAMENTO_DE_USUARIOS_HAB", FlagTF,
     De<&E::GerenciamentoDeUsuarioHabilitado>, Em<&E::setGerenciamentoDeUsuarioHabilitado>},
    {C::KEEP_ALIVE_GPRS_DEFAULT, "KEEP_ALIVE_GPRS_DEFAULT", Inteiro, De<&E::IntervaloKeepAliveGPRS_Default>,
     Em<&E::setIntervaloKeepAliveGPRS_Default>},
    {C::KEEP_ALIVE_ETH_DEFAULT, "KEEP_ALIVE_ETH_DEFAULT", Inteiro, De<&E::IntervaloKeepAliveEth_Default>,
     Em<&E::setIntervaloKeepAliveEth_Default>},
    {C::HAB_KEEP_AUT_DEFAULT, "HAB_KEEP_AUT_DEFAULT", Flag10, De<&E::Habilita_Keep_Alive_Automatico_Default>,
     Em<&E::setHabilita_Keep_Alive_Automatico_Default>},
    {C::HABILITA_MANUTENCAO, "HABILITA_MANUTENCAO", Flag10, De<&E::Habilita_Manutencao>,
     Em<&E::setHabilita_Manutencao>},
    {C::HORARIO_PRIMEI_MANT, "HORARIO_PRIMEI_MANT", Momento, HorarioNoDiaFixo, Em<&E::setHorario_Primei_Mant>},
    {C::DIAS_MANT, "DIAS_MANT", Texto(7), De<&E::Dias_Mant>, Em<&E::setDias_Mant>},
};
// Rows are looked up by enumerator value, so a row moved away from its enumerator's position fails
// here at compile time.
static_assert(EmOrdem(Colunas));

}  // namespace

// The final true sets umaLinha: reads take the first row and updates carry no key. Chave would
// still return PORTA, which identifies nothing in this table.
const TTabela<TConfiguracoes, TColConfiguracao> TabelaConfiguracao{"CONFIGURACAO", Colunas, true};

}  // namespace dados
