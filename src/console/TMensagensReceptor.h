#pragma once

#include <QByteArray>
#include <QList>

namespace console {

// What the receiver sends the console, cut into the receiver's messages. Its
// messages carry no length, and TCP may join several in one read: the device
// messages it passes on each begin with "KRV" and the device's key, so a
// message begins at every "KRV". The receiver writes each message whole, so a
// read also begins a new message, unless the previous read ended inside a
// "KRV" tag: those bytes wait for the rest of the tag (or for the line to go
// quiet, when they are a message of their own).
class TMensagensReceptor {
public:
    // The messages this read completes, in order.
    QList<QByteArray> Recebe(const QByteArray& leitura);
    // The line is quiet: what waits is a message (empty when nothing waits).
    QByteArray Silencio();
    void Limpa() { m_pendente.clear(); }

private:
    QByteArray m_pendente;  // the beginning of a "KRV" tag
};

}  // namespace console
