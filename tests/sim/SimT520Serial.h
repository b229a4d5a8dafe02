#pragma once

#include <QSerialPort>

#include "sim/EscritaEspacada.h"
#include "sim/SimT520.h"

namespace sim {

// The simulated T520 at the far end of a serial line (one end of a
// pseudo-terminal pair): what it reads goes to the module, the module's
// answers go back a few milliseconds apart.
class SimT520Serial : public QObject {
    Q_OBJECT
public:
    SimT520Serial(SimT520& modulo, const QString& dispositivo, int pausaMs = 10, QObject* parent = nullptr);

    bool abre();
    // Another module at the end of the same line.
    void troca(SimT520& modulo) { m_modulo = &modulo; }
    // Every byte that came from the programmer.
    const QByteArray& recebido() const { return m_recebido; }

private:
    SimT520* m_modulo;
    QSerialPort m_porta;
    EscritaEspacada m_escrita;
    QByteArray m_recebido;
};

}  // namespace sim
