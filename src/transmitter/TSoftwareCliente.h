#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tx {

// Receiver formats, by their number in MONITORAMENTO.PROTOCOLO.
enum TProtocoloComunicacao : int { pcSurgard = 0, pcAdemco685 = 1, pcMCDI = 2, pcCMPLUS = 3 };

// The one row of MONITORAMENTO as stored, limited to the columns the
// transmitter reads. The program fills it from its own query; everything
// below works on these plain values.
struct TLinhaMonitoramento {
    int portaSerial = 0;                // PORTA_SERIAL: n of COMn; 0 and 1644 ask for the lowest port present
    QString comunicacaoAtivada;         // COMUNICACAO_ATIVADA: "T", "F" or anything else
    QString numReceptora;               // NUM_RECEPTORA
    QString grupoReceptora;             // GRUPO_RECEPTORA
    qint64 baudrate = 0;                // BAUDRATE, bits per second
    int databits = 0;                   // DATABITS
    int stopbit = 0;                    // STOPBIT: 0 one, 1 one and a half, 2 two
    int paridade = 0;                   // PARIDADE: 0 none, 1 odd, 2 even, 3 mark, 4 space
    int protocolo = 0;                  // PROTOCOLO, see TProtocoloComunicacao
    QString formatoDataMCDI;            // FORMATO_DATA_MCDI: "DD/MM" or another value
    qint64 freqHeartbeat = 0;           // FREQ_HEARTBEAT, seconds
    qint64 freqHeartbeatAposFalha = 0;  // FREQ_HEARTBEAT_APOS_FALHA, seconds
    QString numTentativasHeartbeat;     // NUM_TENTATIVAS_HEARTBEAT, a decimal number
};

// The link settings that the receiver formats and the heartbeat use.
struct TSoftwareCliente {
    QByteArray NumReceptor;  // up to 2 characters; formats 0 and 1 get a leading '0' when shorter
    char NumLinha = '0';     // first character of the group, '0' when it is empty
    int ProtocoloSelecionado = pcSurgard;
    qint64 Intervalo_HeartBeat = 0;                    // ms
    qint64 Intervalo_HeartBeat_se_nao_respondido = 0;  // ms
    qint64 NumTentativasParaIndicarFalha = 0;          // a stored value that is not a number counts as 0
    QString SerialAtivada;
    QString Formato_Data_MCDI_TX;

    bool IsSerialAtivada() const { return SerialAtivada == QLatin1String("T"); }

    static TSoftwareCliente carrega(const TLinhaMonitoramento& linha);
};

}  // namespace tx
