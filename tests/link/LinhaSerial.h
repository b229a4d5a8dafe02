#pragma once

#include <QSocketNotifier>
#include <functional>

#include "link/TPortaSerial.h"
#include "sim/SimModem.h"
#include "support/PseudoTerminal.h"
#include "support/Wait.h"

// A serial line whose far end is a pseudo-terminal: COM1 is mapped to its
// slave, and what the program writes is handed to `extremo`, whose answers go
// back on the line (each one write).
class LinhaSerial {
public:
    using Extremo = std::function<QList<QByteArray>(const QByteArray&)>;

    explicit LinhaSerial(Extremo extremo) : m_extremo(std::move(extremo)) {
        QObject::connect(&m_notificador, &QSocketNotifier::activated, [this] {
            const QByteArray lidos = pty.le();
            recebidos += lidos;
            if (lidos.isEmpty()) return;
            for (const QByteArray& e : m_extremo(lidos)) escreve(e);
        });
    }

    // Writes to the program and lets it read that write on its own.
    void escreve(const QByteArray& bytes) {
        pty.escreve(bytes);
        testsupport::pause(20);
    }

    testsupport::PseudoTerminal pty;
    platform::MapaDePortas mapa{{1, pty.dispositivo()}};
    QByteArray recebidos;  // every byte the program wrote

private:
    Extremo m_extremo;
    QSocketNotifier m_notificador{pty.mestre(), QSocketNotifier::Read};
};
