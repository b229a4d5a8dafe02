/*
 * Carries raw bytes to and from one serial device and hands each non-empty read on as it arrives,
 * so a message may come split or joined. The mapping and the RTS choice are only stored until Abre
 * uses them. Abre closes the old port, resolves the number to a device, opens it and sets the
 * line, stopping at the first failure with the reason kept for Erro().
 */
#include "link/TPortaSerial.h"

#include "platform/OpenSerialPort.h"

namespace enlace {

namespace {
constexpr qint64 kBufferPorta = 8192;
}  // namespace

qint32 VelocidadeCabo(int produto) { return produto == 43 || (produto >= 160 && produto <= 163) ? 250000 : 19200; }

TPortaSerial::TPortaSerial(platform::MapaDePortas mapa, QObject* parent) : QObject(parent), m_mapa(std::move(mapa)) {
    m_porta.setReadBufferSize(kBufferPorta);
    connect(&m_porta, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_porta.readAll();
        if (!bytes.isEmpty()) emit Recebidos(bytes);
    });
}

bool TPortaSerial::Abre(int numero, qint32 velocidade) {
    Fecha();
    // Set before anything can fail, so Numero() gives the last port tried, not necessarily an open
    // one.
    m_numero = numero;
    const platform::PortaSerial porta = platform::dispositivoDaPorta(platform::nomeCom(numero), m_mapa);
    if (!porta.ok()) {
        m_erro = porta.erro;
        return false;
    }
    m_porta.setPortName(porta.dispositivo);
    if (!platform::openSerialPort(m_porta)) {
        m_erro = m_porta.errorString();
        return false;
    }
    const bool ok = m_porta.setBaudRate(velocidade) && m_porta.setDataBits(QSerialPort::Data8) &&
                    m_porta.setParity(QSerialPort::NoParity) && m_porta.setStopBits(QSerialPort::OneStop) &&
                    m_porta.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        m_erro = m_porta.errorString();
        m_porta.close();
        return false;
    }
    // A pseudo-terminal has no modem lines: their refusal is no failure.
    m_porta.setDataTerminalReady(true);
    m_porta.setRequestToSend(m_rts);
    // A refused DTR or RTS leaves its error in the port object; clearing it keeps a successful
    // opening from carrying it on.
    m_porta.clearError();
    m_erro.clear();
    return true;
}

void TPortaSerial::Fecha() {
    if (!m_porta.isOpen()) return;
    // What was written last (a modem's "ATH0") goes out before the close.
    m_porta.flush();
    m_porta.close();
}

void TPortaSerial::Purga() {
    if (m_porta.isOpen()) m_porta.clear();
}

void TPortaSerial::Escreve(const QByteArray& bytes) {
    if (m_porta.isOpen()) m_porta.write(bytes);
}

}  // namespace enlace
