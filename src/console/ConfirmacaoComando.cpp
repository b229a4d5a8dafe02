/*
 * Judges a message by its opening bytes; the "KRV" test must come first, as 'K' is itself an
 * acknowledgement byte and any device's message would count.
 */
#include "console/ConfirmacaoComando.h"

namespace console {

namespace {
const QByteArray EtiquetaDispositivo = "KRV";
const QByteArray BytesDeConfirmacao = QByteArray("6ACDHKLO{") + char(0x83) + char(0x8F);
}  // namespace

bool IsConfirmacaoComando(const QByteArray& mensagem, const QList<QByteArray>& idsComandados) {
    if (mensagem.isEmpty()) return false;
    if (mensagem.startsWith(EtiquetaDispositivo)) {
        // An empty id is skipped, since the bare label would match every device.
        for (const QByteArray& id : idsComandados)
            if (!id.isEmpty() && mensagem.startsWith(EtiquetaDispositivo + id)) return true;
        return false;
    }
    return BytesDeConfirmacao.contains(mensagem.at(0));
}

}  // namespace console
