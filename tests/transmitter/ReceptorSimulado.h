#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "support/PseudoTerminal.h"

namespace txtest {

// Runs the event loop until cond holds or the bound passes.
bool esperaAte(const std::function<bool()>& cond, int limiteMs = 10000);

// The monitoring software at the other end of the serial line: the master of
// a pseudo-terminal pair whose slave the transmitter opens as its COM port.
// It cuts the bytes it reads into the frames of its receiver format and
// answers with what the test tells it.
class ReceptorSimulado {
public:
    explicit ReceptorSimulado(int protocolo);

    QString dispositivo() const { return m_linha.dispositivo(); }

    // The next whole frame, waiting at most limiteMs.
    std::optional<QByteArray> proximoQuadro(int limiteMs = 10000);
    // True when no byte has arrived since the last frame taken.
    bool semDados();

    void responde(const QByteArray& bytes = QByteArray(1, '\x06'));

    bool ehHeartBeat(const QByteArray& quadro) const;

private:
    void le();
    std::optional<QByteArray> cortaQuadro();

    int m_protocolo;
    testsupport::PseudoTerminal m_linha;
    QByteArray m_buffer;
};

}  // namespace txtest
