/*
 * Carries messages over a serial port that opens on demand: envia calls abre, which leaves an open
 * port as it is, and received bytes go out through recebido in whatever pieces they arrive,
 * without framing.
 */
#include "moduleprogrammer/TTransporteSerialModulo.h"

#include "platform/OpenSerialPort.h"

namespace t520 {

TTransporteSerialModulo::TTransporteSerialModulo(platform::MapaDePortas mapa, int numero, QObject* parent)
    : ITransporteModulo(parent), m_mapa(std::move(mapa)), m_numero(numero) {
    connect(&m_porta, &QSerialPort::readyRead, this, [this] { emit recebido(m_porta.readAll()); });
}

bool TTransporteSerialModulo::abre() {
    if (m_porta.isOpen()) return true;
    const platform::PortaSerial porta = platform::dispositivoDaPorta(platform::nomeCom(m_numero), m_mapa);
    if (!porta.ok()) return false;
    m_porta.setPortName(porta.dispositivo);
    if (!platform::openSerialPort(m_porta)) return false;
    const bool ajustada = m_porta.setBaudRate(QSerialPort::Baud9600) && m_porta.setDataBits(QSerialPort::Data8) &&
                          m_porta.setParity(QSerialPort::NoParity) && m_porta.setStopBits(QSerialPort::OneStop) &&
                          m_porta.setFlowControl(QSerialPort::NoFlowControl);
    // A pseudo-terminal has no modem lines to set; a real port that refuses them is still used.
    m_porta.setDataTerminalReady(false);
    m_porta.setRequestToSend(false);
    // A port that refused a line setting does not stay open, so the next envia tries again from
    // the start.
    if (!ajustada) m_porta.close();
    return ajustada;
}

void TTransporteSerialModulo::envia(const QByteArray& mensagem) {
    // If the port does not open, the message is dropped.
    if (abre()) m_porta.write(mensagem);
}

void TTransporteSerialModulo::definePorta(int numero) {
    // Closed first: abre returns early on an open port and would stay on the old one.
    m_porta.close();
    m_numero = numero;
}

}  // namespace t520
