#pragma once

#include <QDateTime>
#include <QString>

#include "data/EntidadeChain.h"
#include "data/TTextoFixo.h"
#include "data/TabelaConfiguracao.h"

namespace dados {

// The one row of CONFIGURACAO: the settings the console and the receiver
// share (the receiver's device port and address, the defaults given to a new
// device, the console's alarms and notices, user management and the
// maintenance schedule). Times and intervals are minutes. A new object has
// every number 0, every flag false and every text empty.
class TConfiguracoes {
public:
    int Porta() const { return m_porta; }
    void setPorta(int valor) { m_porta = valor; }
    int Time_Out_Keep_Alive_GPRS_Default() const { return m_timeOutKeepAliveGprs; }
    void setTime_Out_Keep_Alive_GPRS_Default(int minutos) { m_timeOutKeepAliveGprs = minutos; }
    int Time_Out_Keep_Alive_ETHE_Default() const { return m_timeOutKeepAliveEthe; }
    void setTime_Out_Keep_Alive_ETHE_Default(int minutos) { m_timeOutKeepAliveEthe = minutos; }
    int Time_Out_Desconectar_Default() const { return m_timeOutDesconectar; }
    void setTime_Out_Desconectar_Default(int minutos) { m_timeOutDesconectar = minutos; }
    // Liberar_Dispositivo_Automaticamente: a new device is released at once.
    bool LiberarAutomaticamente() const { return m_liberarAutomaticamente; }
    void setLiberarAutomaticamente(bool valor) { m_liberarAutomaticamente = valor; }
    QString Endereco_IP_Servidor() const { return m_enderecoIpServidor.valor(); }
    void setEndereco_IP_Servidor(const QString& valor) { m_enderecoIpServidor.define(valor); }
    bool Alarme_falha_internet_ativado() const { return m_alarmeFalhaInternet; }
    void setAlarme_falha_internet_ativado(bool valor) { m_alarmeFalhaInternet = valor; }
    bool Alarme_falha_com_serial_ativado() const { return m_alarmeFalhaComSerial; }
    void setAlarme_falha_com_serial_ativado(bool valor) { m_alarmeFalhaComSerial = valor; }
    bool Alarme_disp_pendente_ativado() const { return m_alarmeDispPendente; }
    void setAlarme_disp_pendente_ativado(bool valor) { m_alarmeDispPendente = valor; }
    // "DESAB", "HAB" or "FALHA".
    QString Aviso_chegada_eventos() const { return m_avisoChegadaEventos.valor(); }
    void setAviso_chegada_eventos(const QString& valor) { m_avisoChegadaEventos.define(valor); }
    bool Iniciar_Com_Windows_Ativado() const { return m_iniciarComWindows; }
    void setIniciar_Com_Windows_Ativado(bool valor) { m_iniciarComWindows = valor; }
    bool Alarme_falha_servico_ativado() const { return m_alarmeFalhaServico; }
    void setAlarme_falha_servico_ativado(bool valor) { m_alarmeFalhaServico = valor; }
    bool GerenciamentoDeUsuarioHabilitado() const { return m_gerenciamentoDeUsuario; }
    void setGerenciamentoDeUsuarioHabilitado(bool valor) { m_gerenciamentoDeUsuario = valor; }
    int IntervaloKeepAliveGPRS_Default() const { return m_intervaloKeepAliveGprs; }
    void setIntervaloKeepAliveGPRS_Default(int minutos) { m_intervaloKeepAliveGprs = minutos; }
    int IntervaloKeepAliveEth_Default() const { return m_intervaloKeepAliveEth; }
    void setIntervaloKeepAliveEth_Default(int minutos) { m_intervaloKeepAliveEth = minutos; }
    bool Habilita_Keep_Alive_Automatico_Default() const { return m_habilitaKeepAliveAutomatico; }
    void setHabilita_Keep_Alive_Automatico_Default(bool valor) { m_habilitaKeepAliveAutomatico = valor; }
    bool Habilita_Manutencao() const { return m_habilitaManutencao; }
    void setHabilita_Manutencao(bool valor) { m_habilitaManutencao = valor; }
    // Only the time of day counts; it is stored on 1 January 2000.
    QDateTime Horario_Primei_Mant() const { return m_horarioPrimeiMant; }
    void setHorario_Primei_Mant(const QDateTime& valor) { m_horarioPrimeiMant = valor; }
    // One character per weekday, Sunday first: "T" a maintenance day, "F" not.
    QString Dias_Mant() const { return m_diasMant.valor(); }
    void setDias_Mant(const QString& valor) { m_diasMant.define(valor); }

private:
    int m_porta = 0;
    int m_timeOutKeepAliveGprs = 0;
    int m_timeOutKeepAliveEthe = 0;
    int m_timeOutDesconectar = 0;
    bool m_liberarAutomaticamente = false;
    TTextoFixo<35> m_enderecoIpServidor;
    bool m_alarmeFalhaInternet = false;
    bool m_alarmeFalhaComSerial = false;
    bool m_alarmeDispPendente = false;
    TTextoFixo<5> m_avisoChegadaEventos;
    bool m_iniciarComWindows = false;
    bool m_alarmeFalhaServico = false;
    bool m_gerenciamentoDeUsuario = false;
    int m_intervaloKeepAliveGprs = 0;
    int m_intervaloKeepAliveEth = 0;
    bool m_habilitaKeepAliveAutomatico = false;
    bool m_habilitaManutencao = false;
    QDateTime m_horarioPrimeiMant;
    TTextoFixo<7> m_diasMant;
};

// Access to the one row of CONFIGURACAO; the database announces a change of
// it with the event CONFIG.
using TConfiguracoesDao = TDaoDaTabela<TabelaConfiguracao>;

using TConfiguracoesService = TService<TConfiguracoesDao>;
using TConfiguracoesAction = TAction<TConfiguracoesDao>;

}  // namespace dados
