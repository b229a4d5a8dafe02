/*
 * Puts the simulated module on a serial port, logging every byte read before passing it on and
 * writing the answers back with pauses.
 */
#include "sim/SimT520Serial.h"

namespace sim {

SimT520Serial::SimT520Serial(SimT520& modulo, const QString& dispositivo, int pausaMs, QObject* parent)
    : QObject(parent), m_modulo(&modulo), m_escrita([this](const QByteArray& b) { m_porta.write(b); }, pausaMs) {
    m_porta.setPortName(dispositivo);
    connect(&m_porta, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_porta.readAll();
        m_recebido += bytes;
        // The pointer is followed at each arrival, so troca takes effect from the next read.
        m_escrita.envia(m_modulo->recebe(bytes));
    });
}

bool SimT520Serial::abre() {
    if (!m_porta.open(QIODevice::ReadWrite)) return false;
    m_porta.setBaudRate(QSerialPort::Baud9600);
    return true;
}

}  // namespace sim
