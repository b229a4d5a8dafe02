/*
 * Maps the general configuration between a TConfiguracoes object and the columns of the
 * CONFIGURACAO table. preencheParametros turns the object into a list of values placed by column
 * position, and carrega goes the other way, finding each field in the data set by its name. Both
 * rely on the Coluna enum, so the two methods and the field list have to change together when a
 * column is added, moved or removed.
 */
#include "data/Configuracoes.h"

#include "data/AppConst.h"

namespace {

// Each value is a position, from 0 for ColPorta to 18 for ColDiasManutencao, and must match the
// order of CamposTabConfig. A name out of place would send a setting to another column.
enum Coluna {
    ColPorta,
    ColTimeOutGprs,
    ColTimeOutEthe,
    ColTimeOutDesconectar,
    ColLiberar,
    ColEndereco,
    ColAlarmeInternet,
    ColAlarmeSerial,
    ColAlarmePendente,
    ColAviso,
    ColIniciarComWindows,
    ColAlarmeServico,
    ColGerenciamento,
    ColIntervaloGprs,
    ColIntervaloEth,
    ColKeepAliveAutomatico,
    ColManutencao,
    ColHorarioManutencao,
    ColDiasManutencao,
};

// Flags are stored in two ways: most as the texts T and F, and two as the numbers 1 and 0. Each
// column must be written in the form carrega reads back.
QString TF(bool valor) { return valor ? QStringLiteral("T") : QStringLiteral("F"); }
int UmZero(bool valor) { return valor ? 1 : 0; }

// The maintenance time is kept on a fixed day, to the second.
QDateTime NoDiaFixo(const QDateTime& valor) {
    // Only hour, minute and second survive: 14:30:15.250 on any date becomes 14:30:15 on 1 January
    // 2000. An invalid time ends up as midnight, which Qt puts in when the date is valid and the
    // time is not.
    const QTime hora = valor.time();
    return QDateTime(QDate(2000, 1, 1), QTime(hora.hour(), hora.minute(), hora.second()));
}

}  // namespace

TConfiguracoesDao::TConfiguracoesDao(PrivateCreate) : TEntidadeDao("CONFIGURACAO", CamposTabConfig, true) {}

QVariantList TConfiguracoesDao::preencheParametros(const TConfiguracoes& e) const {
    // Sized first because the values are assigned by index; CamposTabConfig needs at least 19
    // names for these positions to exist.
    QVariantList v(CamposTabConfig.size());
    v[ColPorta] = e.Porta();
    v[ColTimeOutGprs] = e.Time_Out_Keep_Alive_GPRS_Default();
    v[ColTimeOutEthe] = e.Time_Out_Keep_Alive_ETHE_Default();
    v[ColTimeOutDesconectar] = e.Time_Out_Desconectar_Default();
    v[ColLiberar] = TF(e.LiberarAutomaticamente());
    v[ColEndereco] = e.Endereco_IP_Servidor();
    v[ColAlarmeInternet] = TF(e.Alarme_falha_internet_ativado());
    v[ColAlarmeSerial] = TF(e.Alarme_falha_com_serial_ativado());
    v[ColAlarmePendente] = TF(e.Alarme_disp_pendente_ativado());
    v[ColAviso] = e.Aviso_chegada_eventos();
    v[ColIniciarComWindows] = TF(e.Iniciar_Com_Windows_Ativado());
    v[ColAlarmeServico] = TF(e.Alarme_falha_servico_ativado());
    v[ColGerenciamento] = TF(e.GerenciamentoDeUsuarioHabilitado());
    v[ColIntervaloGprs] = e.IntervaloKeepAliveGPRS_Default();
    v[ColIntervaloEth] = e.IntervaloKeepAliveEth_Default();
    v[ColKeepAliveAutomatico] = UmZero(e.Habilita_Keep_Alive_Automatico_Default());
    v[ColManutencao] = UmZero(e.Habilita_Manutencao());
    v[ColHorarioManutencao] = NoDiaFixo(e.Horario_Primei_Mant());
    v[ColDiasManutencao] = e.Dias_Mant();
    return v;
}

void TConfiguracoesDao::carrega(const TClientDataSet& d, int linha, TConfiguracoes& e) const {
    // These helpers turn a position into the field's name, so the order of columns in the data set
    // itself does not matter.
    const auto inteiro = [&](int coluna) { return d.Inteiro(linha, ListaCampos[coluna]); };
    const auto texto = [&](int coluna) { return d.Texto(linha, ListaCampos[coluna]); };
    const auto flag = [&](int coluna) { return d.Flag(linha, ListaCampos[coluna]); };
    e.setPorta(inteiro(ColPorta));
    e.setTime_Out_Keep_Alive_GPRS_Default(inteiro(ColTimeOutGprs));
    e.setTime_Out_Keep_Alive_ETHE_Default(inteiro(ColTimeOutEthe));
    e.setTime_Out_Desconectar_Default(inteiro(ColTimeOutDesconectar));
    e.setLiberarAutomaticamente(flag(ColLiberar));
    e.setEndereco_IP_Servidor(texto(ColEndereco));
    e.setAlarme_falha_internet_ativado(flag(ColAlarmeInternet));
    e.setAlarme_falha_com_serial_ativado(flag(ColAlarmeSerial));
    e.setAlarme_disp_pendente_ativado(flag(ColAlarmePendente));
    e.setAviso_chegada_eventos(texto(ColAviso));
    e.setIniciar_Com_Windows_Ativado(flag(ColIniciarComWindows));
    e.setAlarme_falha_servico_ativado(flag(ColAlarmeServico));
    e.setGerenciamentoDeUsuarioHabilitado(flag(ColGerenciamento));
    e.setIntervaloKeepAliveGPRS_Default(inteiro(ColIntervaloGprs));
    e.setIntervaloKeepAliveEth_Default(inteiro(ColIntervaloEth));
    // Only 1 turns the setting on; 0 or another number reads as off. The same goes for
    // Habilita_Manutencao.
    e.setHabilita_Keep_Alive_Automatico_Default(inteiro(ColKeepAliveAutomatico) == 1);
    e.setHabilita_Manutencao(inteiro(ColManutencao) == 1);
    // The date comes back as the row holds it, since the fixed day is applied only when writing;
    // only the time of day carries meaning.
    e.setHorario_Primei_Mant(d.Valor(linha, ListaCampos[ColHorarioManutencao]).toDateTime());
    e.setDias_Mant(texto(ColDiasManutencao));
}
