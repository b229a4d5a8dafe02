#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <functional>
#include <map>

namespace rx {

// What the receiver sends its software clients in one turn of the event loop,
// written when the turn is over. Their messages carry no length: the console
// cuts what it reads at each "KRV" (a device's message passed on, tagged with
// the device) and where each read begins. A message without the tag (a
// module's bare answer, a new-protocol frame, the receiver's own letters)
// written right after a tagged one would reach it inside that one; written
// before, it stays apart. So within a turn the untagged messages go first,
// then the tagged ones, each kind in its own order: the messages of one turn
// were handled in one batch, whose order across devices is not the order in
// which the devices sent them.
class TSaidaSoftware : public QObject {
public:
    // Writes one message to the connection of that order, if it is still there.
    using Escreve = std::function<void(quint64 ordem, const QByteArray& texto)>;

    explicit TSaidaSoftware(Escreve escreve) : m_escreve(std::move(escreve)) {}

    void Envia(quint64 ordem, const QByteArray& texto);

private:
    void escreveTudo();

    Escreve m_escreve;
    std::map<quint64, QByteArrayList> m_porConexao;  // this turn's messages, by connection
};

}  // namespace rx
