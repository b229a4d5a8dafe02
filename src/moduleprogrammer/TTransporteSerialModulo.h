#pragma once

#include <QSerialPort>

#include "moduleprogrammer/ITransporteModulo.h"
#include "platform/SerialPorts.h"

namespace t520 {

// The serial cable: "COM n" of Prog.INI through the platform's port rule
// (the COM map of config.ini, else /dev/ttyS(n-1)), 9600 baud, 8 data bits,
// no parity, 1 stop bit, no flow control, DTR and RTS off.
class TTransporteSerialModulo : public ITransporteModulo {
    Q_OBJECT
public:
    TTransporteSerialModulo(platform::MapaDePortas mapa, int numero, QObject* parent = nullptr);

    bool abre() override;
    bool aberto() const override { return m_porta.isOpen(); }
    void envia(const QByteArray& mensagem) override;

    int numero() const { return m_numero; }
    // The settings changed the port: it closes and the next operation opens the new one.
    void definePorta(int numero);
    void fecha() { m_porta.close(); }

private:
    platform::MapaDePortas m_mapa;
    int m_numero;
    QSerialPort m_porta;
};

}  // namespace t520
