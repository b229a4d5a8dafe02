/*
 * Carries numbered messages to a window, either directly or over its local socket. sendMessage and
 * postMessage first look for the window in the calling thread and bypass the socket if it is
 * there; otherwise they connect, check the listener's user and write one request in the wire
 * format. A send then waits for the answer, while a post ends once its bytes are written. One
 * deadline covers all the socket steps of a call, so time spent connecting is taken from the time
 * left to wait.
 */
#include "platform/MessageBus.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include "platform/EnvironmentVariables.h"
#include "platform/MessageWindow.h"
#include "platform/RuntimeFolder.h"

namespace platform {

QString busPrefix() { return env::kBusPrefix.value(); }

QString busName(const QString& windowClass) {
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(busPrefix() + windowClass);
}

namespace wire {

// QDataStream writes these fixed-size integers big-endian with no length prefix, so the result is
// exactly 1 + 4 + 8 + 8 = 21 bytes, or kRequestSize. Changing a field's type here changes the
// protocol.
QByteArray encode(const Request& request) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint8(request.kind) << request.msg << request.wParam << request.lParam;
    return bytes;
}

std::optional<Request> takeRequest(QByteArray& buffer) {
    // A partial request stays in the buffer untouched, so the caller can add bytes and try again.
    if (buffer.size() < kRequestSize) return std::nullopt;
    Request request;
    qint8 kind = 0;
    QDataStream in(buffer.left(kRequestSize));
    in >> kind >> request.msg >> request.wParam >> request.lParam;
    request.kind = char(kind);
    buffer.remove(0, kRequestSize);
    return request;
}

QByteArray encodeResult(qint64 result) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint8(kResult) << result;
    return bytes;
}

// The kernel supplies the other end's user id, so the peer cannot state its own. A failed lookup
// counts as not trusted.
bool peerIsTrusted(const QLocalSocket& socket) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return cred.uid == geteuid() || cred.uid == 0;
}

}  // namespace wire

namespace {

// A window living in another thread gives null too: it must be reached through its socket, so that
// its handler runs in its own thread.
MessageWindow* windowOfThisThread(const QString& name) {
    MessageWindow* window = MessageWindow::findLocal(name);
    return window && window->thread() == QThread::currentThread() ? window : nullptr;
}

// Connects to the window's socket. NoWindow when nobody listens, Timeout when
// the connection is not taken within the deadline, Refused when the listener
// is a process of another user.
std::optional<SendStatus> connectTo(QLocalSocket& socket, const QString& name, const QDeadlineTimer& deadline) {
    if (name.isEmpty()) return SendStatus::NoWindow;  // no runtime folder, so no window either
    socket.connectToServer(name);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return socket.error() == QLocalSocket::SocketTimeoutError ? SendStatus::Timeout : SendStatus::NoWindow;
    if (!wire::peerIsTrusted(socket)) return SendStatus::Refused;
    return std::nullopt;
}

// Reads the receiver's answer to a sent message: 'A' when it starts handling,
// then 'R' and the result. A connection closed after 'A' means the receiver
// ended while handling, which counts as handled.
SendResult awaitResult(QLocalSocket& socket, const QDeadlineTimer& deadline) {
    QByteArray reply;
    bool accepted = false;
    for (;;) {
        // Reading comes before the checks on the connection and the deadline, so an answer that
        // arrived just before the close still counts. 'A' and 'R' may come in one read or in
        // pieces: after 'A' is removed, 'R' and its 8 bytes make the 9 of kResultSize.
        reply += socket.readAll();
        if (!accepted && !reply.isEmpty()) {
            if (reply.at(0) != wire::kAccepted) return {SendStatus::Refused, 0};
            accepted = true;
            reply.remove(0, 1);
        }
        if (accepted && reply.size() >= wire::kResultSize) {
            if (reply.at(0) != wire::kResult) return {SendStatus::Refused, 0};
            QDataStream in(reply.mid(1, 8));
            qint64 result = 0;
            in >> result;
            return {SendStatus::Handled, result};
        }
        if (socket.state() != QLocalSocket::ConnectedState)
            return {accepted ? SendStatus::Handled : SendStatus::Refused, 0};
        if (deadline.hasExpired()) return {SendStatus::Timeout, 0};
        // The return value is not needed: the next pass looks at the bytes, the connection and the
        // deadline again.
        socket.waitForReadyRead(int(deadline.remainingTime()));
    }
}

}  // namespace

SendResult sendMessage(const QString& windowClass, quint32 msg, qint64 wParam, qint64 lParam, int timeoutMs) {
    const QString name = busName(windowClass);
    // Going through the socket here would wait on an answer that this same blocked thread has to
    // give. The direct call is not bound by timeoutMs.
    if (MessageWindow* window = windowOfThisThread(name))
        return {SendStatus::Handled, window->dispatch(msg, wParam, lParam)};

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (auto failure = connectTo(socket, name, deadline)) return {*failure, 0};
    socket.write(wire::encode({wire::kSend, msg, wParam, lParam}));
    socket.flush();
    const SendResult result = awaitResult(socket, deadline);
    socket.abort();
    return result;
}

PostStatus postMessage(const QString& windowClass, quint32 msg, qint64 wParam, qint64 lParam, int timeoutMs) {
    const QString name = busName(windowClass);
    if (MessageWindow* window = windowOfThisThread(name)) {
        // The handler runs later from the event loop, after postMessage has returned, and its
        // result is dropped. The guarded pointer covers a window destroyed in the meantime.
        QPointer<MessageWindow> target(window);
        QMetaObject::invokeMethod(
            window,
            [target, msg, wParam, lParam] {
                if (target) target->dispatch(msg, wParam, lParam);
            },
            Qt::QueuedConnection);
        return PostStatus::Posted;
    }

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // A timeout and a listener of another user both become Failed; only an absent window is told
    // apart.
    if (auto failure = connectTo(socket, name, deadline))
        return *failure == SendStatus::NoWindow ? PostStatus::NoWindow : PostStatus::Failed;
    socket.write(wire::encode({wire::kPost, msg, wParam, lParam}));
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) break;
    // Posted means that the bytes left this socket while it was connected, not that a handler ran.
    const bool written = socket.bytesToWrite() == 0 && socket.state() == QLocalSocket::ConnectedState;
    socket.disconnectFromServer();
    return written ? PostStatus::Posted : PostStatus::Failed;
}

// A window in any thread of this process counts. Otherwise a trial connection decides, and a
// listener that is refused or does not take it in time reads as absent.
bool windowExists(const QString& windowClass) {
    const QString name = busName(windowClass);
    if (MessageWindow::findLocal(name)) return true;
    QLocalSocket socket;
    const bool found = !connectTo(socket, name, QDeadlineTimer(kDefaultPostTimeoutMs));
    socket.abort();
    return found;
}

// A window with no handler for the message still answers, with 0, so true does not prove that it
// came to the front.
bool trazerJanelaParaFrente(const QString& windowClass, int timeoutMs) {
    return sendMessage(windowClass, kMsgTrazerParaFrente, 0, 0, timeoutMs).handled();
}

QString describe(SendStatus status) {
    switch (status) {
        case SendStatus::Handled: return QStringLiteral("handled");
        case SendStatus::NoWindow: return QStringLiteral("no such window");
        case SendStatus::Timeout: return QStringLiteral("timeout");
        case SendStatus::Refused: return QStringLiteral("refused");
    }
    return {};
}

}  // namespace platform
