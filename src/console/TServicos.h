#pragma once

#include <QString>

namespace console {

// The receiver (ServicoVeltracomRX2) and the transmitter (ServicoVeltracomTX2)
// as the console drives them: it mutes them at start-up and at every exit,
// closes and starts them at the first login, and closes them when it ends.
// The messages go to their main windows over the message bus, the
// transmitter's first; a program that does not run gets none. Each wait is
// bounded, so a program that hangs delays the console by seconds at most.
class TServicos {
public:
    static constexpr int EsperaMensagemMs = 5000;     // for one message to be handled
    static constexpr int EsperaFechamentoMs = 10000;  // for both windows to be gone after the close messages

    // pastaProgramas: the folder of the running program, where the others are.
    explicit TServicos(QString pastaProgramas);

    // Tells the transmitter to stop sending and the receiver to stop reading
    // the devices.
    void DesabilitarFuncoesDosServicos();

    // Closes the transmitter and then the receiver, and returns once both
    // windows are gone (true), or when the wait for that runs out (false): a
    // program started while its old copy still holds its name on the bus
    // would run unreachable.
    bool FecharServicos();

    // Starts the transmitter and then the receiver beside the console, not
    // waiting for them.
    void AbrirServicos();

    // Set by FecharServicos and cleared by AbrirServicos: while it is set the
    // console ignores the database's events.
    bool EncerrandoVeltracom() const { return FEncerrandoVeltracom; }

private:
    QString m_pastaProgramas;
    bool FEncerrandoVeltracom = false;
};

}  // namespace console
