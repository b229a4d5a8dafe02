#include "FuzzReassembly.h"

#include <iterator>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "data/KRVUtils.h"
#include "receiver/TBufferRecepcao.h"

using namespace dados;
using namespace rx;

namespace fuzz {

namespace {

// Clock steps: small ones byte by byte, then the instants around the pause and
// the age bound, then the pauses of slow links.
qint64 stepMs(int code, const ReassemblyLimits& limits) {
    if (code < 32) return code;
    const qint64 pause = limits.pauseMs;
    const qint64 age = limits.maxAgeMs;
    const qint64 special[] = {pause - 1, pause, pause + 1, 2 * pause, age - 1, age,   age + 1, age - pause,
                              50,        100,   250,       500,       1000,    2000,  5000,    10000,
                              15000,     20000, 29999,     30000,     30001,   60000, 100000,  1000000};
    const qint64 step = special[(code - 32) % std::size(special)];
    return step < 0 ? 0 : step;
}

// The block alphabet, written out here on its own so that the check does not
// lean on the code under test: account bytes 2-5 are '0'..'?' or 'A'..'F',
// bytes 6-14 are '0'..'?' or 'B'..'F'.
bool blockCharactersValid(const QByteArray& b) {
    auto in = [](char c, char lowestLetter) { return (c >= '0' && c <= '?') || (c >= lowestLetter && c <= 'F'); };
    for (int i = 1; i <= 4; ++i)
        if (!in(b[i], 'A')) return false;
    for (int i = 5; i <= 13; ++i)
        if (!in(b[i], 'B')) return false;
    return true;
}

bool frameChecks(const QByteArray& b) { return krv::CheckSum(b.first(b.size() - 1)) == static_cast<uchar>(b.back()); }

void checkMessage(const ReceivedMessage& m) {
    const QByteArray& b = m.bytes;
    FUZZ_CHECK(!b.isEmpty());
    switch (m.kind) {
        case MessageKind::NewProtocolFrame:
            FUZZ_CHECK(b.size() >= TBufferRecepcao::kMinFrameSize);
            FUZZ_CHECK(b[0] == '{');
            FUZZ_CHECK(static_cast<uchar>(b[1]) == b.size());
            FUZZ_CHECK(frameChecks(b));
            break;
        case MessageKind::EventBlock:
        case MessageKind::MalformedEventBlock:
            FUZZ_CHECK(b.size() == TBufferRecepcao::kEventBlockSize);
            FUZZ_CHECK(b[0] == '$');
            FUZZ_CHECK(blockCharactersValid(b) == (m.kind == MessageKind::EventBlock));
            break;
        case MessageKind::Unframed:
            FUZZ_CHECK(b[0] != '{' && b[0] != '$');  // those are cut by their structure
            break;
    }
}

void checkDrop(const DroppedBytes& d, const ReassemblyLimits& limits) {
    const QByteArray& b = d.bytes;
    FUZZ_CHECK(!b.isEmpty());
    switch (d.reason) {
        case DropReason::FalseBlockStart: FUZZ_CHECK(b[0] == '$' && b.size() < TBufferRecepcao::kEventBlockSize); break;
        case DropReason::BadFrameLength:
            FUZZ_CHECK(b.size() >= 2 && b[0] == '{' && static_cast<uchar>(b[1]) < TBufferRecepcao::kMinFrameSize);
            break;
        case DropReason::BadCheckByte:
            FUZZ_CHECK(b.size() >= TBufferRecepcao::kMinFrameSize && b[0] == '{');
            FUZZ_CHECK(static_cast<uchar>(b[1]) == b.size() && !frameChecks(b));
            break;
        case DropReason::TooLarge: FUZZ_CHECK(b.size() > limits.maxBytes); break;
        case DropReason::TooOld:
        case DropReason::IncompleteAtEnd: break;  // checked against the arrival times by the caller
    }
}

// Whether the pieces, in an order that keeps the order within `messages`
// and within `dropped`, are exactly the bytes of `stream` from `from`. One call
// reports its messages and its drops in two lists, so the interleaving is
// searched for; pieces are rarely ambiguous, so the search seldom branches.
bool isInterleavingOf(const ReassemblyResult& r, const QByteArray& stream, qsizetype from) {
    const qsizetype nm = r.messages.size();
    const qsizetype nd = r.dropped.size();
    std::vector<qsizetype> endOfMessages(nm + 1, 0), endOfDrops(nd + 1, 0);
    for (qsizetype i = 0; i < nm; ++i) endOfMessages[i + 1] = endOfMessages[i] + r.messages[i].bytes.size();
    for (qsizetype j = 0; j < nd; ++j) endOfDrops[j + 1] = endOfDrops[j] + r.dropped[j].bytes.size();
    if (from + endOfMessages[nm] + endOfDrops[nd] > stream.size()) return false;

    auto matches = [&](qsizetype at, const QByteArray& piece) {
        return QByteArrayView(stream).sliced(from + at, piece.size()) == piece;
    };
    std::vector<bool> seen((nm + 1) * (nd + 1), false);
    std::vector<std::pair<qsizetype, qsizetype>> todo{{0, 0}};
    while (!todo.empty()) {
        const auto [i, j] = todo.back();
        todo.pop_back();
        if (i == nm && j == nd) return true;
        const qsizetype at = endOfMessages[i] + endOfDrops[j];
        auto visit = [&](qsizetype ni, qsizetype nj) {
            if (!seen[ni * (nd + 1) + nj]) {
                seen[ni * (nd + 1) + nj] = true;
                todo.push_back({ni, nj});
            }
        };
        if (i < nm && matches(at, r.messages[i].bytes)) visit(i + 1, j);
        if (j < nd && matches(at, r.dropped[j].bytes)) visit(i, j + 1);
    }
    return false;
}

// What one buffer has given back so far, in order, for comparing two runs.
struct Outcome {
    std::vector<ReceivedMessage> messages;
    std::vector<DroppedBytes> dropped;

    void add(const ReassemblyResult& r) {
        messages.insert(messages.end(), r.messages.begin(), r.messages.end());
        dropped.insert(dropped.end(), r.dropped.begin(), r.dropped.end());
    }
};

bool operator==(const ReceivedMessage& a, const ReceivedMessage& b) { return a.kind == b.kind && a.bytes == b.bytes; }
bool operator==(const DroppedBytes& a, const DroppedBytes& b) { return a.reason == b.reason && a.bytes == b.bytes; }

// Whether two lists that grow agree so far; `checked` entries were compared before.
template <typename T>
bool sameSoFar(const std::vector<T>& a, const std::vector<T>& b, size_t& checked) {
    if (a.size() != b.size()) return false;
    for (; checked < a.size(); ++checked)
        if (!(a[checked] == b[checked])) return false;
    return true;
}

enum class Call { Append, TakeReady, Finish };

// One connection seen from outside: every byte given and when, how many of
// them have come back (delivered or dropped), and a second buffer that gets the
// same reads and end but never a sweep, since the sweep may only change when a
// result is seen, never what it is.
class Driver {
public:
    explicit Driver(const ReassemblyLimits& limits) : m_limits(limits), m_swept(limits), m_unswept(limits) {}

    void run(Call call, const QByteArray& bytes, qint64 nowMs) {
        const qsizetype pendingBefore = m_given.size() - m_accounted;
        const qint64 lastByteMs = m_arrivalMs.empty() ? 0 : m_arrivalMs.back();
        if (call == Call::Append) {
            m_given += bytes;
            m_arrivalMs.insert(m_arrivalMs.end(), bytes.size(), nowMs);
        }

        ReassemblyResult r;
        switch (call) {
            case Call::Append: r = m_swept.append(bytes, nowMs); break;
            case Call::TakeReady: r = m_swept.takeReady(nowMs); break;
            case Call::Finish: r = m_swept.finish(nowMs); break;
        }
        check(call, r, pendingBefore, lastByteMs, nowMs);
        m_sweptOutcome.add(r);

        if (call == Call::TakeReady) return;
        m_unsweptOutcome.add(call == Call::Append ? m_unswept.append(bytes, nowMs) : m_unswept.finish(nowMs));
        FUZZ_CHECK(m_unswept.pendingSize() == m_swept.pendingSize());
        FUZZ_CHECK(sameSoFar(m_sweptOutcome.messages, m_unsweptOutcome.messages, m_messagesCompared));
        FUZZ_CHECK(sameSoFar(m_sweptOutcome.dropped, m_unsweptOutcome.dropped, m_dropsCompared));
    }

private:
    void check(Call call, const ReassemblyResult& r, qsizetype pendingBefore, qint64 lastByteMs, qint64 nowMs) {
        qsizetype returned = 0;
        for (const auto& m : r.messages) {
            checkMessage(m);
            FUZZ_CHECK(m.bytes.size() <= m_given.size() - m_accounted);
            returned += m.bytes.size();
            if (m.kind == MessageKind::Unframed) {
                // Ended by the pause (or the end of the connection): all that
                // was buffered before this call, and nothing that came with it.
                FUZZ_CHECK(m.bytes.size() == pendingBefore);
                if (call != Call::Finish) FUZZ_CHECK(nowMs - lastByteMs >= m_limits.pauseMs);
            }
        }
        for (const auto& d : r.dropped) {
            checkDrop(d, m_limits);
            returned += d.bytes.size();
            if (d.reason == DropReason::TooOld || d.reason == DropReason::IncompleteAtEnd) {
                // What was buffered before this call, whole: past the age
                // bound counted from its own first byte, or cut short by the end.
                FUZZ_CHECK(d.bytes.size() == pendingBefore);
                if (d.reason == DropReason::TooOld)
                    FUZZ_CHECK(nowMs - m_arrivalMs[m_accounted] > m_limits.maxAgeMs);
                else
                    FUZZ_CHECK(call == Call::Finish);
            }
        }

        // Every byte given comes back exactly once, in order, as part of a
        // message or of a drop; what has not come back is what is pending.
        FUZZ_CHECK(isInterleavingOf(r, m_given, m_accounted));
        m_accounted += returned;
        FUZZ_CHECK(m_swept.pendingSize() == m_given.size() - m_accounted);
        FUZZ_CHECK(m_swept.hasPending() == (m_swept.pendingSize() > 0));

        FUZZ_CHECK(m_swept.pendingSize() <= m_limits.maxBytes);
        if (m_swept.hasPending()) FUZZ_CHECK(nowMs - m_arrivalMs[m_accounted] <= m_limits.maxAgeMs);
        if (call == Call::Finish) FUZZ_CHECK(!m_swept.hasPending());
    }

    ReassemblyLimits m_limits;
    TBufferRecepcao m_swept;
    TBufferRecepcao m_unswept;
    Outcome m_sweptOutcome;
    Outcome m_unsweptOutcome;
    size_t m_messagesCompared = 0;
    size_t m_dropsCompared = 0;
    QByteArray m_given;
    std::vector<qint64> m_arrivalMs;  // of each byte of m_given
    qsizetype m_accounted = 0;        // bytes of m_given delivered or dropped
};

}  // namespace

void fuzzReassembly(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    ReassemblyLimits limits;
    limits.pauseMs = in.byte();
    limits.maxAgeMs = in.byte() * 128;
    limits.maxBytes = in.byte() * 16 + 1;

    Driver driver(limits);
    qint64 nowMs = 0;
    while (!in.atEnd()) {
        const uint8_t op = in.byte();
        nowMs += stepMs(op >> 2, limits);
        switch (op & 3) {
            case 0:
            case 1: driver.run(Call::Append, in.bytes(in.byte()), nowMs); break;
            case 2: driver.run(Call::TakeReady, {}, nowMs); break;
            case 3: driver.run(Call::Finish, {}, nowMs); break;
        }
    }
    driver.run(Call::Finish, {}, nowMs);
}

}  // namespace fuzz
