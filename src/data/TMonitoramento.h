#pragma once

#include <QString>

#include "data/EntidadeChain.h"
#include "data/TTextoFixo.h"
#include "data/TabelaMonitoramento.h"

namespace dados {

// Stored as their ordinal numbers. The stop-bit and parity ordinals are the
// ones the transmitter hands to its serial port.
enum class TProtocoloComunicacao { pcSurgard, pcAdemco685, pcMCDI, pcCMPLUS };
enum class TStopBits { sbOne, sbOneAndHalf, sbTwo };
enum class TParity { ptNone, ptOdd, ptEven, ptMark, ptSpace };

// The one row of MONITORAMENTO: the serial line over which the transmitter
// hands events to the monitoring software, the receiver format and the
// heartbeat timing (seconds). A new object has every number 0, every flag
// false, every text empty and every enumeration at its first value.
class TMonitoramento {
public:
    // n of the serial port COMn; 0 and 1644 ask for the lowest port present.
    int Porta_Serial() const { return m_portaSerial; }
    void setPorta_Serial(int valor) { m_portaSerial = valor; }
    bool Comunicacao_Ativada() const { return m_comunicacaoAtivada; }
    void setComunicacao_Ativada(bool valor) { m_comunicacaoAtivada = valor; }
    // Left-padded with '0' to 2 characters, a longer value keeps its first 2;
    // an empty one raises EmtCheckFailed.
    QString Num_receptora() const { return m_numReceptora.valor(); }
    void setNum_receptora(const QString& valor);
    // Keeps the first character; an empty one raises EmtCheckFailed.
    QString Grupo_receptora() const { return m_grupoReceptora.valor(); }
    void setGrupo_receptora(const QString& valor);
    int baudrate() const { return m_baudrate; }
    void setbaudrate(int valor) { m_baudrate = valor; }
    int databits() const { return m_databits; }
    void setdatabits(int valor) { m_databits = valor; }
    TStopBits stopbit() const { return m_stopbit; }
    void setstopbit(TStopBits valor) { m_stopbit = valor; }
    TParity paridade() const { return m_paridade; }
    void setparidade(TParity valor) { m_paridade = valor; }
    TProtocoloComunicacao Protocolo() const { return m_protocolo; }
    void setProtocolo(TProtocoloComunicacao valor) { m_protocolo = valor; }
    // "DD/MM" or "MM/DD".
    QString Formato_Data_MCDI() const { return m_formatoDataMcdi.valor(); }
    void setFormato_Data_MCDI(const QString& valor) { m_formatoDataMcdi.define(valor); }
    bool Software_SSM() const { return m_softwareSsm; }
    void setSoftware_SSM(bool valor) { m_softwareSsm = valor; }
    // Frequencia_HeartBeat: seconds between heartbeats.
    quint32 Intevalo_heartbeat() const { return m_frequenciaHeartBeat; }
    void setIntervalo_heartbeat(quint32 segundos) { m_frequenciaHeartBeat = segundos; }
    // Frequencia_HeartBeat_Apos_Falha: seconds between heartbeats after one went unanswered.
    quint32 Intevalo_heartbeat_perdido() const { return m_frequenciaHeartBeatAposFalha; }
    void setIntervalo_heartbeat_perdido(quint32 segundos) { m_frequenciaHeartBeatAposFalha = segundos; }
    // Unanswered heartbeats after which the link counts as failed.
    int Num_tentativas_heartbeat() const { return m_numTentativasHeartbeat; }
    void setGetNum_tentativas_heartbeat(int valor) { m_numTentativasHeartbeat = valor; }
    QString Caractere_Resposta() const { return m_caractereResposta.valor(); }
    void setCaractere_Resposta(const QString& valor) { m_caractereResposta.define(valor); }

private:
    int m_portaSerial = 0;
    bool m_comunicacaoAtivada = false;
    TTextoFixo<2> m_numReceptora;
    TTextoFixo<1> m_grupoReceptora;
    int m_baudrate = 0;
    int m_databits = 0;
    TStopBits m_stopbit = TStopBits::sbOne;
    TParity m_paridade = TParity::ptNone;
    TProtocoloComunicacao m_protocolo = TProtocoloComunicacao::pcSurgard;
    TTextoFixo<5> m_formatoDataMcdi;
    bool m_softwareSsm = false;
    quint32 m_frequenciaHeartBeat = 0;
    quint32 m_frequenciaHeartBeatAposFalha = 0;
    int m_numTentativasHeartbeat = 0;
    TTextoFixo<1> m_caractereResposta;
};

// Access to the one row of MONITORAMENTO; the database announces a change of
// it with the event MONIT. A read that meets an empty receiver number or group
// raises EmtCheckFailed and leaves a passed object as it was.
using TMonitoramentoDao = TDaoDaTabela<TabelaMonitoramento>;

using TMonitoramentoService = TService<TMonitoramentoDao>;
using TMonitoramentoAction = TAction<TMonitoramentoDao>;

}  // namespace dados
