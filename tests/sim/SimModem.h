#pragma once

#include <QByteArray>
#include <QList>

#include "sim/SimLK70.h"
#include "sim/SimPainelProgramacao.h"

// A telephone modem at 300 baud with numeric results (V0): it takes AT
// command lines while in command mode and, once connected, carries the
// programmer's frames to a simulated panel (or the bytes to a simulated LK70)
// and its answers back. Written from the AT conventions alone.
//
// Dialling does not connect by itself: the test connects the call (conecta)
// when it wants the line up, rings for a panel calling back (toque), or lets
// the call fail (resultado).
namespace sim {

class SimModem {
public:
    explicit SimModem(SimPainelProgramacao& painel) : m_painel(&painel) {}
    explicit SimModem(SimLK70& lk70) : m_lk70(&lk70) {}

    // Bytes from the programmer; answers what goes back on the line, each
    // element one write.
    QList<QByteArray> recebe(const QByteArray& bytes);

    // The call is up: "1\r" (CONNECT), and the modem carries data.
    QByteArray conecta();
    // A ring of an incoming call: "2\r".
    QByteArray toque() const { return "2\r"; }

    bool mudo = false;           // answers nothing at all
    QList<QByteArray> comandos;  // every command line taken, without the CR
    bool emDados() const { return m_dados; }

private:
    QList<QByteArray> linhas();
    QList<QByteArray> comando(const QByteArray& linha);
    QList<QByteArray> dados();

    SimPainelProgramacao* m_painel = nullptr;
    SimLK70* m_lk70 = nullptr;
    bool m_dados = false;
    QByteArray m_buffer;
};

}  // namespace sim
