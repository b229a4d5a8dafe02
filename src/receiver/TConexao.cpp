/*
 * Captures the peer's address as text while the connection is built.
 */
#include "receiver/TConexao.h"

#include <QHostAddress>

namespace rx {

namespace {

// IPv4-mapped IPv6 becomes dotted IPv4; other IPv6 keeps its own form.
QString enderecoIPv4(const QHostAddress& endereco) {
    bool ipv4 = false;
    const quint32 valor = endereco.toIPv4Address(&ipv4);
    return ipv4 ? QHostAddress(valor).toString() : endereco.toString();
}

}  // namespace

TConexao::TConexao(QTcpSocket* s, TPortaReceptor p, quint64 o)
    : socket(s), porta(p), ordem(o), endereco(enderecoIPv4(s->peerAddress())) {}

}  // namespace rx
