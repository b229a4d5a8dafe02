#pragma once

#include <QSerialPort>
#include <QString>
#include <optional>

#include "transmitter/TSoftwareCliente.h"

namespace tx {

// Line settings of the serial port to the monitoring software, as Qt takes
// them. Flow control is always off.
struct TConfigSerial {
    bool portaAutomatica = false;  // PORTA_SERIAL 0 or 1644: the lowest COM port present
    int porta = 0;                 // n of COMn otherwise
    qint32 baudRate = 0;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Settings to open the port with, or none: either the link is switched off
// (no reason given) or the settings are refused (the reason, for the log).
struct TResultadoConfigSerial {
    std::optional<TConfigSerial> config;
    QString recusa;
};

// Maps the stored settings to the port's: the speed as given, 8 data bits when
// DATABITS is 8 and 7 otherwise, stop bits and parity by their stored ordinal.
// A link switched off ("F") opens nothing. What the port cannot do (one and a
// half stop bits, an unknown ordinal, a speed that is not positive) is refused,
// never replaced by something else; so is a link that is neither on nor off
// and a receiver format that is not one of the four, since nothing could be
// sent on them.
TResultadoConfigSerial configuracaoSerial(const TLinhaMonitoramento& linha);

// Sets the line settings on the port (open or not; a closed port takes them
// when it opens). False when the port refuses one of them.
bool aplicaConfigSerial(QSerialPort& porta, const TConfigSerial& config);

}  // namespace tx
