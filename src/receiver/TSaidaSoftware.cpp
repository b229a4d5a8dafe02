#include "receiver/TSaidaSoftware.h"

#include <QMetaObject>
#include <algorithm>
#include <utility>

namespace rx {

void TSaidaSoftware::Envia(quint64 ordem, const QByteArray& texto) {
    if (m_porConexao.empty()) QMetaObject::invokeMethod(this, &TSaidaSoftware::escreveTudo, Qt::QueuedConnection);
    m_porConexao[ordem].append(texto);
}

void TSaidaSoftware::escreveTudo() {
    for (auto& [ordem, mensagens] : std::exchange(m_porConexao, {})) {
        std::ranges::stable_partition(mensagens, [](const QByteArray& m) { return !m.startsWith("KRV"); });
        for (const QByteArray& mensagem : mensagens) m_escreve(ordem, mensagem);
    }
}

}  // namespace rx
