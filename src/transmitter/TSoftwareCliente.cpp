/*
 * Converts the stored settings row into the values that the message builders and the heartbeat
 * use: texts become short byte fields, seconds become milliseconds, and the attempt limit becomes
 * a number.
 */
#include "transmitter/TSoftwareCliente.h"

namespace tx {

namespace {

QByteArray numReceptor(const QString& numReceptora, int protocolo) {
    QByteArray rr = numReceptora.toLatin1();
    const bool completaComZero = protocolo == pcSurgard || protocolo == pcAdemco685;
    if (completaComZero && rr.size() < 2) rr.prepend('0');  // one '0' only: an empty value becomes "0"
    // Cut after the padding: "7" becomes "07" for Surgard and Ademco 685 but stays "7" for the
    // other formats, and "123" becomes "12" for all.
    return rr.left(2);
}

}  // namespace

TSoftwareCliente TSoftwareCliente::carrega(const TLinhaMonitoramento& linha) {
    TSoftwareCliente cliente;
    cliente.ProtocoloSelecionado = linha.protocolo;
    cliente.NumReceptor = numReceptor(linha.numReceptora, linha.protocolo);
    const QByteArray grupo = linha.grupoReceptora.toLatin1();
    cliente.NumLinha = grupo.isEmpty() ? '0' : grupo.at(0);
    cliente.Intervalo_HeartBeat = linha.freqHeartbeat * 1000;
    cliente.Intervalo_HeartBeat_se_nao_respondido = linha.freqHeartbeatAposFalha * 1000;
    bool ok = false;
    const qint64 tentativas = linha.numTentativasHeartbeat.toLongLong(&ok);
    cliente.NumTentativasParaIndicarFalha = ok ? tentativas : 0;
    cliente.SerialAtivada = linha.comunicacaoAtivada;
    cliente.Formato_Data_MCDI_TX = linha.formatoDataMCDI;
    return cliente;
}

}  // namespace tx
