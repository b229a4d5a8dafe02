#include "receiver/TBufferRecepcao.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/KRVUtils.h"

namespace rx {

using namespace dados;

namespace {

bool isHexDigitAsSent(uchar c) { return c >= '0' && c <= '?'; }  // devices send 10-15 as ':' to '?'

}  // namespace

bool TBufferRecepcao::isValidEventBlock(const char* block) {
    for (int i = 1; i <= 4; ++i) {  // account
        const uchar c = static_cast<uchar>(block[i]);
        if (!isHexDigitAsSent(c) && !(c >= 'A' && c <= 'F')) return false;
    }
    for (int i = 5; i <= kLastCheckedByte; ++i) {  // code, partition, user or zone: 'A' is not a digit here
        const uchar c = static_cast<uchar>(block[i]);
        if (!isHexDigitAsSent(c) && !(c >= 'B' && c <= 'F')) return false;
    }
    return true;
}

ReassemblyResult TBufferRecepcao::append(const QByteArray& bytes, qint64 nowMs, qint64 arrivedFromMs) {
    const bool earliest = !m_buffer.isEmpty() && waitsForLongPause();
    ReassemblyResult out = takeReady(earliest ? std::min(nowMs, arrivedFromMs) : nowMs);
    if (bytes.isEmpty()) return out;

    const qsizetype bytesBefore = m_buffer.size();
    if (bytesBefore == 0) {
        m_buffer = bytes;  // shares the read's data; most reads are one whole message
        m_startMs = nowMs;
    } else {
        m_buffer.append(bytes);
    }
    m_lastByteMs = nowMs;

    cutAll(bytesBefore, nowMs, out);
    if (m_buffer.size() > m_limits.maxBytes) out.dropped.append({DropReason::TooLarge, takeAll()});
    return out;
}

ReassemblyResult TBufferRecepcao::takeReady(qint64 nowMs) {
    ReassemblyResult out;
    if (m_buffer.isEmpty()) return out;

    // Decided by when things happened, not by when the sweep looks: a message
    // whose pause ended before its age bound is delivered even if the sweep
    // comes late.
    const qint64 expiresAfter = m_startMs + m_limits.maxAgeMs;
    if (waitsForPause()) {
        const qint64 endsAt = m_lastByteMs + pauseOfFront();
        if (nowMs >= endsAt && endsAt <= expiresAfter) {
            out.messages.append({MessageKind::Unframed, takeAll()});
            return out;
        }
    }
    if (nowMs > expiresAfter) out.dropped.append({DropReason::TooOld, takeAll()});
    return out;
}

ReassemblyResult TBufferRecepcao::finish(qint64 nowMs) {
    ReassemblyResult out = takeReady(nowMs);
    if (m_buffer.isEmpty()) return out;
    if (waitsForPause())
        out.messages.append({MessageKind::Unframed, takeAll()});
    else
        out.dropped.append({DropReason::IncompleteAtEnd, takeAll()});
    return out;
}

bool TBufferRecepcao::waitsForPause() const {
    // After cutting, the front is either a partial block or frame, or a message
    // that only the pause can end.
    const char first = m_buffer.front();
    return first != '{' && first != '$';
}

bool TBufferRecepcao::waitsForLongPause() const {
    const auto first = static_cast<uchar>(m_buffer.front());
    return first == '%' || first == 0xAC;
}

qint32 TBufferRecepcao::pauseOfFront() const { return waitsForLongPause() ? m_limits.longPauseMs : m_limits.pauseMs; }

void TBufferRecepcao::cutAll(qsizetype bytesBefore, qint64 nowMs, ReassemblyResult& out) {
    qsizetype pos = 0;
    while (pos < m_buffer.size() && cutOne(pos, out) == Cut::Done) {
    }
    if (pos == 0) return;

    // Every cut ends at a byte of this read: a whole frame or block needs its
    // last byte, and a false start is cut when its second '$' arrives. So the
    // message now at the front began in this read.
    Q_ASSERT(pos >= bytesBefore);
    m_startMs = nowMs;
    if (pos == m_buffer.size())
        m_buffer.clear();
    else
        m_buffer.remove(0, pos);
}

TBufferRecepcao::Cut TBufferRecepcao::cutOne(qsizetype& pos, ReassemblyResult& out) {
    switch (m_buffer.at(pos)) {
        case '{': return cutFrame(pos, out);
        case '$': return cutEventBlock(pos, out);
        default: return Cut::Wait;  // ends at the pause, with everything after it
    }
}

TBufferRecepcao::Cut TBufferRecepcao::cutFrame(qsizetype& pos, ReassemblyResult& out) {
    const qsizetype available = m_buffer.size() - pos;
    if (available < 2) return Cut::Wait;

    const int length = static_cast<uchar>(m_buffer.at(pos + 1));
    if (length < kMinFrameSize) {
        // Nothing tells where this frame ends, so nothing after it can be cut.
        out.dropped.append({DropReason::BadFrameLength, piece(pos, available)});
        pos = m_buffer.size();
        return Cut::Done;
    }
    if (available < length) return Cut::Wait;

    const char* frame = m_buffer.constData() + pos;
    const bool checks =
        krv::CheckSum(QByteArray::fromRawData(frame, length - 1)) == static_cast<uchar>(frame[length - 1]);
    if (checks)
        out.messages.append({MessageKind::NewProtocolFrame, piece(pos, length)});
    else
        out.dropped.append({DropReason::BadCheckByte, piece(pos, length)});
    pos += length;
    return Cut::Done;
}

TBufferRecepcao::Cut TBufferRecepcao::cutEventBlock(qsizetype& pos, ReassemblyResult& out) {
    const qsizetype available = std::min<qsizetype>(m_buffer.size() - pos, kEventBlockSize);
    const char* block = m_buffer.constData() + pos;

    // A second '$' is cut as a false start the moment it arrives, not when all
    // 16 bytes are in: it may begin a block that comes slowly, whose age must
    // count from its own arrival. Among bytes 2-14 it is itself a bad
    // character; as byte 15 or 16 it is data if bytes 2-14 (all here by then)
    // are good.
    if (const void* next = std::memchr(block + 1, '$', available - 1)) {
        const qsizetype falseStart = static_cast<const char*>(next) - block;
        if (falseStart <= kLastCheckedByte || !isValidEventBlock(block)) {
            out.dropped.append({DropReason::FalseBlockStart, piece(pos, falseStart)});
            pos += falseStart;
            return Cut::Done;
        }
    }
    if (available < kEventBlockSize) return Cut::Wait;

    // A '$' among its last two bytes (repeat marker, state flags) is data,
    // not the start of the next block.
    const bool valid = isValidEventBlock(block);
    out.messages.append(
        {valid ? MessageKind::EventBlock : MessageKind::MalformedEventBlock, piece(pos, kEventBlockSize)});
    pos += kEventBlockSize;
    return Cut::Done;
}

QByteArray TBufferRecepcao::piece(qsizetype pos, qsizetype length) const {
    if (pos == 0 && length == m_buffer.size()) return m_buffer;  // shared, no copy
    return m_buffer.sliced(pos, length);
}

QByteArray TBufferRecepcao::takeAll() { return std::exchange(m_buffer, QByteArray()); }

}  // namespace rx
