/*
 * Turns a stored link row into port settings in two steps: configuracaoSerial checks and converts
 * the row without touching a port, then aplicaConfigSerial sets the result on one. The checks run
 * in order and the first to fail gives the reason returned, so the conversions after them rely on
 * values already in range.
 */
#include "transmitter/TConfigSerial.h"

#include <array>
#include <limits>

#include "platform/SerialPorts.h"

namespace tx {

namespace {

TResultadoConfigSerial recusada(const QString& motivo) {
    return {std::nullopt, QStringLiteral("Configuração da porta serial recusada: %1").arg(motivo)};
}

}  // namespace

TResultadoConfigSerial configuracaoSerial(const TLinhaMonitoramento& linha) {
    // Indexed by the stored ordinal, so the order must stay: 2 gives EvenParity.
    static constexpr std::array paridades = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                             QSerialPort::MarkParity, QSerialPort::SpaceParity};
    // With recusa empty too, the caller logs nothing.
    if (linha.comunicacaoAtivada == QLatin1String("F")) return {};
    if (linha.comunicacaoAtivada != QLatin1String("T"))
        return recusada(
            QStringLiteral("comunicação ativada com valor \"%1\" desconhecido").arg(linha.comunicacaoAtivada));
    if (linha.protocolo < pcSurgard || linha.protocolo > pcCMPLUS)
        return recusada(QStringLiteral("protocolo %1 desconhecido").arg(linha.protocolo));
    // The upper bound keeps the later cast to qint32 from changing the value.
    if (linha.baudrate <= 0 || linha.baudrate > std::numeric_limits<qint32>::max())
        return recusada(QStringLiteral("velocidade %1 inválida").arg(linha.baudrate));
    if (linha.stopbit == 1) return recusada(QStringLiteral("1,5 bits de parada não são suportados"));
    if (linha.stopbit != 0 && linha.stopbit != 2)
        return recusada(QStringLiteral("valor de bits de parada %1 desconhecido").arg(linha.stopbit));
    // Guards the array index below: 0 to 4 pass, 5 is refused.
    if (linha.paridade < 0 || linha.paridade >= int(paridades.size()))
        return recusada(QStringLiteral("valor de paridade %1 desconhecido").arg(linha.paridade));

    TConfigSerial c;
    c.portaAutomatica = platform::portaAutomatica(linha.portaSerial);
    c.porta = linha.portaSerial;
    c.baudRate = qint32(linha.baudrate);
    c.dataBits = linha.databits == 8 ? QSerialPort::Data8 : QSerialPort::Data7;
    // Only 0 or 2 gets this far.
    c.stopBits = linha.stopbit == 0 ? QSerialPort::OneStop : QSerialPort::TwoStop;
    c.parity = paridades[linha.paridade];
    return {c, {}};
}

bool aplicaConfigSerial(QSerialPort& porta, const TConfigSerial& config) {
    // Stops at the first setting refused; those set before it stay on the port.
    return porta.setBaudRate(config.baudRate) && porta.setDataBits(config.dataBits) && porta.setParity(config.parity) &&
           porta.setStopBits(config.stopBits) && porta.setFlowControl(QSerialPort::NoFlowControl);
}

}  // namespace tx
