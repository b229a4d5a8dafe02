#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <functional>
#include <map>

#include "platform/Clock.h"

namespace rx {

// What the receiver sends a software client (the console), written in
// rounds. Its messages carry no length: the console cuts what it reads at
// each "KRV" (a device's message passed on, tagged with the device) and where
// each read begins. A message without the tag (a module's bare answer, a
// new-protocol frame, the receiver's own letters) written right after a
// tagged one would be read inside it. So a round writes the untagged messages
// first, then the tagged ones, each kind in its own order (the messages of a
// round were handled together or close together, in an order across devices
// that is not the order in which the devices sent them), and a round follows
// the one before only after the pause that ends a message, time for the
// console to read that one. A message with no round in the last pause goes
// in the next turn of the event loop.
class TSaidaSoftware : public QObject {
public:
    // Writes one message to the connection of that order, if it is still there.
    using Escreve = std::function<void(quint64 ordem, const QByteArray& texto)>;

    TSaidaSoftware(int pausaMs, const platform::Clock& relogio, Escreve escreve);

    void Envia(quint64 ordem, const QByteArray& texto);
    // The connection is gone: what waits for it is dropped.
    void Esquece(quint64 ordem) { m_porConexao.erase(ordem); }

private:
    struct TSaida {
        QByteArrayList aEscrever;  // the next round
        qint64 ultimaRodadaMs = 0;
        bool escreveu = false;
        bool agendada = false;
    };
    void rodada(quint64 ordem);

    int m_pausaMs;
    const platform::Clock& m_relogio;
    Escreve m_escreve;
    std::map<quint64, TSaida> m_porConexao;
};

}  // namespace rx
