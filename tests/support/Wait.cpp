#include "support/Wait.h"

#include <QTcpServer>

namespace testsupport {

quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::AnyIPv4, 0);
    return server.serverPort();
}

}  // namespace testsupport
