#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

class QLocalSocket;

// The local message bus between the programs of the suite. A program whose main
// window receives numbered messages from the others listens on a local socket
// named after that window's class; another program "finds the window" by
// connecting to that name, and sends or posts a message to it.
namespace platform {

// Window classes that the programs look each other up by.
inline const QString kJanelaReceptor = QStringLiteral("TfrmMainRx");
inline const QString kJanelaTransmissor = QStringLiteral("TFrmMainTx");

// Messages the console sends to the receiver and the transmitter.
constexpr quint32 CMD_FECHAR_TX_EVENTOS = 0x193E;        // close the transmitter
constexpr quint32 CMD_FECHAR_RX_EVENTOS = 0x193F;        // close the receiver
constexpr quint32 CMD_PARAR_ENVIAR_EVENTO = 0x1945;      // transmitter: stop sending
constexpr quint32 CMD_REINICIAR_ENVIAR_EVENTO = 0x1950;  // transmitter: allow sending, send at once
constexpr quint32 CMD_RAPAR_RECEBER_EVENTO = 0x1953;     // receiver: stop reading device data

// Asks a program's main window to show itself in front; a second start of a
// single-instance program sends it to the first.
constexpr quint32 kMsgTrazerParaFrente = 0x8001;

// Tests run several instances side by side: VELTRACOM_BUS_PREFIX, when set,
// is put in front of every bus name and every single-instance lock name.
QString busPrefix();

// The local socket of a window class: a file in the user's runtime folder
// (see RuntimeFolder.h), which no other user can create; empty when there is
// no such folder.
QString busName(const QString& windowClass);

constexpr int kDefaultSendTimeoutMs = 30000;
constexpr int kDefaultPostTimeoutMs = 5000;

enum class SendStatus {
    Handled,   // the handler ran; result holds its answer (0 when the receiver ended in it)
    NoWindow,  // no window of that class
    Timeout,   // the window took the message but did not answer in time
    Refused,   // the connection was closed before the message was taken, or
               // the window belongs to another user
};

struct SendResult {
    SendStatus status = SendStatus::NoWindow;
    qint64 result = 0;
    bool handled() const { return status == SendStatus::Handled; }
};

enum class PostStatus { Posted, NoWindow, Failed };

// Sends a message and waits, at most timeoutMs, until the receiving window has
// handled it. A message to a window of this same thread is handled at once by a
// direct call, as a window procedure would be.
SendResult sendMessage(const QString& windowClass, quint32 msg, qint64 wParam = 0, qint64 lParam = 0,
                       int timeoutMs = kDefaultSendTimeoutMs);

// Hands a message over without waiting for it to be handled.
PostStatus postMessage(const QString& windowClass, quint32 msg, qint64 wParam = 0, qint64 lParam = 0,
                       int timeoutMs = kDefaultPostTimeoutMs);

bool windowExists(const QString& windowClass);

// Sends kMsgTrazerParaFrente; true when the window handled it.
bool trazerJanelaParaFrente(const QString& windowClass, int timeoutMs = kDefaultPostTimeoutMs);

QString describe(SendStatus status);

// The wire format: a request is one kind byte ('S' send, 'P' post) followed by
// the message number (4 bytes) and the two parameters (8 bytes each), all
// big-endian. The receiver of a sent message answers 'A' when it starts handling
// it and 'R' with the handler's result (8 bytes) when the handler returns.
namespace wire {
constexpr char kSend = 'S';
constexpr char kPost = 'P';
constexpr char kAccepted = 'A';
constexpr char kResult = 'R';
constexpr int kRequestSize = 1 + 4 + 8 + 8;
constexpr int kResultSize = 1 + 8;

struct Request {
    char kind = kSend;
    quint32 msg = 0;
    qint64 wParam = 0;
    qint64 lParam = 0;
};

QByteArray encode(const Request& request);
// Takes one request off the front of buffer; nullopt when it is not whole yet.
// A request of an unknown kind is returned as is, for the caller to refuse.
std::optional<Request> takeRequest(QByteArray& buffer);
QByteArray encodeResult(qint64 result);

// Only programs of the same user (or of root) talk to each other on the bus:
// the name space of the bus is open to every user of the machine.
bool peerIsTrusted(const QLocalSocket& socket);
}  // namespace wire

}  // namespace platform
