#include "receiver/TConexao.h"

#include <QHostAddress>

namespace rx {

QString TConexao::enderecoIP() const {
    const QHostAddress endereco = socket->peerAddress();
    bool ipv4 = false;
    const quint32 valor = endereco.toIPv4Address(&ipv4);
    return ipv4 ? QHostAddress(valor).toString() : endereco.toString();
}

}  // namespace rx
