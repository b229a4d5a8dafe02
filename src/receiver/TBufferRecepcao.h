#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace rx {

// Receive-stream reassembly of one TCP connection of the receiver.
//
// TCP delivers a byte stream: one read may hold several messages, and one
// message may arrive over several reads. TBufferRecepcao keeps the bytes of
// one connection that do not yet form a whole message and cuts whole messages
// out of them, in order, by their own structure:
//
//   first byte   how the end is found
//   '{'          new-protocol frame: its second byte is the length of the whole
//                frame; below 5 is refused and the rest of the buffered data
//                goes with it (nothing tells where the bad frame ends); a frame
//                whose last byte is not the XOR of the others is dropped
//   '$'          old-protocol event block: 16 bytes; a piece with a bad
//                character among bytes 2-14 and a second '$' among bytes 2-16
//                is a false start: the bytes before that '$' are dropped as
//                soon as that '$' arrives, and the cut starts again there
//   any other    greetings, software commands, '%' and 0xAC event messages,
//                keep-alives and every other old-protocol message: all bytes
//                buffered up to the moment the line has been quiet for the
//                pause (so two such messages sent without a pause between them
//                come out as one, and so does a frame sent right after one);
//                '%' and 0xAC messages wait for the longer pause, since their
//                one reply acknowledges every block they carry
//
// A pause is counted from the arrival of the last byte buffered.
//
// A partial message older than the age bound, or a remainder larger than the
// size bound, is dropped and reported; the connection goes on with the bytes
// that come next.
//
// Time comes in as a monotonic count of milliseconds; nothing here waits or
// owns a timer. The receiver runs one sweep timer that calls takeReady() on the
// connections whose hasPending() is true. Results do not depend on how often
// the sweep runs: append() first ends whatever the pause or the age bound
// already ended before it adds the new bytes.
//
// An idle connection holds no heap memory: the buffer is released whenever it
// has been consumed whole.

struct ReassemblyLimits {
    qint32 pauseMs = 30;          // quiet time that ends a message without a length
    qint32 maxAgeMs = 30000;      // a partial message older than this is dropped
    qint32 maxBytes = 64 * 1024;  // a remainder past this without a whole message is dropped
    qint32 longPauseMs = 1000;    // the pause of '%' and 0xAC messages (several event blocks
                                  // answered once; a GPRS link may pause inside one)
};

enum class MessageKind : quint8 {
    NewProtocolFrame,     // '{' frame, length and check byte verified
    EventBlock,           // '$' block of 16 bytes, account and code characters verified
    MalformedEventBlock,  // a whole 16-byte '$' block with characters outside the block's
                          // alphabet: it can never be stored; the engine logs its raw bytes
                          // and acknowledges it so the device does not resend it forever
    Unframed,             // any other message, ended by the quiet pause
};

struct ReceivedMessage {
    MessageKind kind;
    QByteArray bytes;
};

enum class DropReason : quint8 {
    FalseBlockStart,  // bytes before a second '$' that restarts an event block
    BadFrameLength,   // a frame length byte below the frame's minimum, with the rest of the data
    BadCheckByte,     // a whole frame whose XOR byte does not match
    TooOld,           // a partial message past the age bound
    TooLarge,         // a remainder past the size bound without a whole message
    IncompleteAtEnd,  // a partial block or frame left when the connection ended
};

struct DroppedBytes {
    DropReason reason;
    QByteArray bytes;
};

// What one call produced: the whole messages in arrival order, and the bytes it
// dropped (for the caller to log).
struct ReassemblyResult {
    QList<ReceivedMessage> messages;
    QList<DroppedBytes> dropped;
};

class TBufferRecepcao {
public:
    static constexpr int kEventBlockSize = 16;
    static constexpr int kMinFrameSize = 5;      // '{', length, sequence, command, XOR
    static constexpr int kLastCheckedByte = 13;  // index of the last byte the character test reads

    explicit TBufferRecepcao(const ReassemblyLimits& limits = {}) : m_limits(limits) {}

    // Bytes of one read, received at nowMs.
    ReassemblyResult append(const QByteArray& bytes, qint64 nowMs) { return append(bytes, nowMs, nowMs); }
    // The same for bytes read at nowMs that may have arrived as early as
    // arrivedFromMs (the reader was busy meanwhile). A '%' or 0xAC message in
    // front is ended before them only when the longer pause had passed by that
    // earliest arrival, so a busy reader never cuts one the line did not pause
    // in; every other message is judged at nowMs (distinct messages of those
    // kinds come at least 100 ms apart, and joining two would lose one).
    ReassemblyResult append(const QByteArray& bytes, qint64 nowMs, qint64 arrivedFromMs);

    // The sweep: a message the pause has ended, or a partial message past the
    // age bound, at nowMs.
    ReassemblyResult takeReady(qint64 nowMs);

    // The connection ended: a message ended by the pause ends now; a partial
    // block or frame can no longer be completed and is dropped.
    ReassemblyResult finish(qint64 nowMs);

    bool hasPending() const { return !m_buffer.isEmpty(); }
    qsizetype pendingSize() const { return m_buffer.size(); }

    // The character test of an event block (16 bytes, first byte '$'): bytes
    // 2-5 (account) in '0'..'?' or 'A'..'F'; bytes 6-14 in '0'..'?' or 'B'..'F'.
    // It reads no further than byte 14, so it also judges a piece that far.
    static bool isValidEventBlock(const char* block);

private:
    enum class Cut { Wait, Done };

    bool waitsForPause() const;
    bool waitsForLongPause() const;
    qint32 pauseOfFront() const;
    Cut cutOne(qsizetype& pos, ReassemblyResult& out);
    Cut cutFrame(qsizetype& pos, ReassemblyResult& out);
    Cut cutEventBlock(qsizetype& pos, ReassemblyResult& out);
    void cutAll(qsizetype bytesBefore, qint64 nowMs, ReassemblyResult& out);
    QByteArray piece(qsizetype pos, qsizetype length) const;
    QByteArray takeAll();

    QByteArray m_buffer;
    qint64 m_startMs = 0;     // arrival of the first byte of the message at the front
    qint64 m_lastByteMs = 0;  // arrival of the last byte buffered
    ReassemblyLimits m_limits;
};

}  // namespace rx
