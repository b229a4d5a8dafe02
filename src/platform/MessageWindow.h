#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The receiving side of the message bus: what a program's main window is to
// the other programs. It listens under its window class and calls the handler
// registered for each message number on the thread it lives in (create it on
// the main thread). A sent message is answered after its handler returned; a
// handler may end the process, which the sender takes as handled.
//
// Only processes of the same user (or of root) are served; a connection from
// any other user is closed unanswered.
class MessageWindow : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<qint64(qint64 wParam, qint64 lParam)>;

    explicit MessageWindow(const QString& windowClass, QObject* parent = nullptr);
    ~MessageWindow() override;

    // Starts receiving. False when another window of this class already
    // exists (another program listens under the name) or the socket fails.
    bool listen();
    bool isListening() const;
    QString errorString() const { return m_error; }
    QString windowClass() const { return m_windowClass; }

    void onMessage(quint32 msg, Handler handler);
    void onTrazerParaFrente(std::function<void()> handler);

    // Runs the handler of msg; 0 when none is registered.
    qint64 dispatch(quint32 msg, qint64 wParam, qint64 lParam);

    // The listening window of this process with that bus name, if any.
    static MessageWindow* findLocal(const QString& busName);

private:
    void acceptConnections();
    void readRequests(QLocalSocket* socket);

    QString m_windowClass;
    QString m_busName;
    QLocalServer* m_server = nullptr;
    QString m_error;
    QHash<quint32, Handler> m_handlers;
};

}  // namespace platform
