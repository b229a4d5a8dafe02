#pragma once

#include <QByteArray>
#include <QList>

namespace console {

// Whether one message of the receiver (see TMensagensReceptor) acknowledges a
// command the console waits for. A message that names a device ("KRV"
// followed by its key) counts only when it names a device commanded; any
// other message counts when its first byte is one of the acknowledgement
// bytes ('6', 'A', 'C', 'D', 'H', 'K', 'L', 'O', '{', 0x83, 0x8F): the
// receiver's own answers and the modules' replies name no device. An empty
// message acknowledges nothing.
bool IsConfirmacaoComando(const QByteArray& mensagem, const QList<QByteArray>& idsComandados);

}  // namespace console
