#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include "platform/SerialPorts.h"

namespace enlace {

// A serial port as a byte stream, opened by its COM number through the
// platform's rule (the [PORTAS_SERIAIS] mapping, else /dev/ttyS(n-1)): 8 data
// bits, no parity, one stop bit, no flow control, DTR on and RTS off (on when
// asked). A line that refuses DTR or RTS (a pseudo-terminal) still opens.
class TPortaSerial : public QObject {
    Q_OBJECT
public:
    explicit TPortaSerial(platform::MapaDePortas mapa, QObject* parent = nullptr);
    // The [PORTAS_SERIAIS] mapping for the next opening.
    void DefineMapa(platform::MapaDePortas mapa) { m_mapa = std::move(mapa); }
    // RTS at the next opening.
    void DefineRTS(bool ligado) { m_rts = ligado; }

    // Closes the port if open, then opens COM `numero` at `velocidade` baud;
    // false with Erro() saying why.
    bool Abre(int numero, qint32 velocidade);
    void Fecha();
    bool Aberta() const { return m_porta.isOpen(); }
    int Numero() const { return m_numero; }
    QString Erro() const { return m_erro; }
    // Drops what waits in the port's receive and send buffers.
    void Purga();
    // Writes the bytes; nothing when the port is closed.
    void Escreve(const QByteArray& bytes);

signals:
    void Recebidos(const QByteArray& bytes);

private:
    platform::MapaDePortas m_mapa;
    QSerialPort m_porta;
    int m_numero = 0;
    bool m_rts = false;
    QString m_erro;
};

// The cable's speed by product: 250000 baud for products 43 and 160 to 163,
// 19200 for the others; the modem line runs at 300.
qint32 VelocidadeCabo(int produto);
inline constexpr qint32 kVelocidadeModem = 300;

}  // namespace enlace
