#include "platform/MessageWindow.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutex>
#include <QPointer>
#include <QtDebug>

#include "platform/MessageBus.h"
#include "platform/RuntimeFolder.h"

namespace platform {

namespace {

// Windows of this process by bus name, so that a message this process sends to
// itself is handled by a direct call instead of waiting on its own socket.
QMutex registryMutex;
QHash<QString, MessageWindow*>& registry() {
    static QHash<QString, MessageWindow*> windows;
    return windows;
}

}  // namespace

MessageWindow::MessageWindow(const QString& windowClass, QObject* parent)
    : QObject(parent), m_windowClass(windowClass), m_busName(busName(windowClass)) {}

MessageWindow::~MessageWindow() {
    QMutexLocker lock(&registryMutex);
    if (registry().value(m_busName) == this) registry().remove(m_busName);
}

bool MessageWindow::listen() {
    if (isListening()) return true;
    if (m_busName.isEmpty()) {
        QString why;
        runtimeFolder(&why);
        m_error = QStringLiteral("Sem pasta para o barramento de mensagens: %1").arg(why);
        return false;
    }
    // Two starts of one window check and take its name one after the other.
    QLockFile vez(m_busName + QStringLiteral(".lock"));
    vez.setStaleLockTime(0);  // a holder that died leaves it; its age means nothing
    if (!vez.tryLock(kDefaultPostTimeoutMs)) {
        m_error = QStringLiteral("Outra janela %1 está sendo aberta").arg(m_windowClass);
        return false;
    }
    if (windowExists(m_windowClass)) {
        m_error = QStringLiteral("Outra janela %1 já existe").arg(m_windowClass);
        return false;
    }
    QLocalServer::removeServer(m_busName);  // the socket of a program that died, which nobody answers
    auto* server = new QLocalServer(this);
    if (!server->listen(m_busName)) {
        m_error = server->errorString();
        delete server;
        return false;
    }
    QFile::setPermissions(m_busName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_server = server;
    m_error.clear();
    connect(m_server, &QLocalServer::newConnection, this, &MessageWindow::acceptConnections);
    QMutexLocker lock(&registryMutex);
    registry().insert(m_busName, this);
    return true;
}

bool MessageWindow::isListening() const { return m_server && m_server->isListening(); }

void MessageWindow::onMessage(quint32 msg, Handler handler) { m_handlers.insert(msg, std::move(handler)); }

void MessageWindow::onTrazerParaFrente(std::function<void()> handler) {
    onMessage(kMsgTrazerParaFrente, [handler = std::move(handler)](qint64, qint64) {
        handler();
        return qint64(1);
    });
}

qint64 MessageWindow::dispatch(quint32 msg, qint64 wParam, qint64 lParam) {
    const auto it = m_handlers.constFind(msg);
    if (it == m_handlers.constEnd()) return 0;
    const Handler handler = it.value();  // a copy: the handler may replace itself or delete the window
    return handler(wParam, lParam);
}

MessageWindow* MessageWindow::findLocal(const QString& busName) {
    QMutexLocker lock(&registryMutex);
    return registry().value(busName);
}

void MessageWindow::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!wire::peerIsTrusted(*socket)) {
            qWarning("Mensagem recusada na janela %s: processo de outro usuário", qPrintable(m_windowClass));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(socket); });
        // A poster may close right after writing: what it wrote is still handled.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            QPointer<MessageWindow> self(this);
            readRequests(socket);
            if (self) socket->deleteLater();
        });
    }
}

void MessageWindow::readRequests(QLocalSocket* socket) {
    QPointer<MessageWindow> self(this);
    QPointer<QLocalSocket> peer(socket);
    while (peer && peer->bytesAvailable() >= wire::kRequestSize) {
        QByteArray bytes = peer->read(wire::kRequestSize);
        const wire::Request request = *wire::takeRequest(bytes);
        if (request.kind == wire::kPost) {
            dispatch(request.msg, request.wParam, request.lParam);
        } else if (request.kind == wire::kSend) {
            peer->write(&wire::kAccepted, 1);
            peer->flush();
            const qint64 result = dispatch(request.msg, request.wParam, request.lParam);
            if (peer) {
                peer->write(wire::encodeResult(result));
                peer->flush();
            }
        } else {
            peer->abort();
            return;
        }
        if (!self) return;  // a handler deleted the window
    }
}

}  // namespace platform
