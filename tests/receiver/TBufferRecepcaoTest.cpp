/*
 * Feeds chosen bytes to a receive buffer under a made-up clock and checks which messages and drops
 * come out, with what bytes and at what millisecond. A table holds most of the cases: run appends
 * each step at its time, sweeps the buffer in between, and collect turns each result into one flat
 * list to compare. The same table is run again at slower sweeps and at none, where the times may
 * differ but the outcome may not. Bounds that need many steps or other limits drive a buffer by
 * hand. No real time passes, so the times given to one buffer must not go backwards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "receiver/TBufferRecepcao.h"

using namespace rx;

namespace {

// ---- wire samples ---------------------------------------------------------

// '{', LEN, SEQ, CMD, data, XOR of everything before it.
QByteArray frame(quint8 seq, quint8 cmd, const QByteArray& data) {
    QByteArray f;
    f += '{';
    // The length counts the whole frame: the data plus '{', LEN, SEQ, CMD and the check byte. An
    // event's 19 data bytes give 24; 250 is the most data that fits, since 255 is the highest
    // value of one byte.
    f += static_cast<char>(data.size() + 5);
    f += static_cast<char>(seq);
    f += static_cast<char>(cmd);
    f += data;
    // For the keep-alive frame this runs 0x7B ^ 0x05 ^ 0x07 ^ 0x40 = 0x39. The check byte is added
    // after the loop, so it does not enter its own sum.
    char x = 0;
    for (char c : f) x ^= c;
    f += x;
    return f;
}

// The length is given because some samples hold zero bytes, at which a plain C string would end.
QByteArray bytes(const char* s, int n) { return QByteArray(s, n); }

// No data, so this is the shortest frame, with a length byte of 5. The samples below are built
// from one another and must stay in this order.
const QByteArray kKeepAliveFrame = frame(0x07, '@', {});
// Event frame: account, code, partition, zone, number 258, state, problem.
const QByteArray kEventFrame = frame(0x01, '$', bytes("1234113001005\0\0\x01\x02\x02\x00", 19));
// 255 bytes in all. The data is full of '{', so a buffer that looked for a new start inside a
// frame would cut it in the wrong place.
const QByteArray kLongestFrame = frame(0x09, 0x93, QByteArray(250, '{'));
// Only one bit of the check byte is flipped. The length stays right, so the frame is still cut
// whole and the frame after it can be found.
const QByteArray kBadCheckFrame = [] {
    QByteArray f = kEventFrame;
    f[f.size() - 1] = static_cast<char>(f.back() ^ 0x01);
    return f;
}();

// Event blocks: '$', account (4), code (4), partition (2), user or zone (3),
// repeat marker, state flags.
const QByteArray kBlock = bytes("$12:41130010050\x21", 16);
// Ends in a zero byte, which the count of 16 keeps in the block.
const QByteArray kBlock2 = bytes("$12:4340101003A\x00", 16);
// The last byte is itself a '$': the block must end with it, not start again there.
const QByteArray kBlockFlagsDollar = bytes("$12:41130010050$", 16);  // flags byte 0x24
// The same letter in two places: in the account it is accepted as a digit, while in the code, in
// the sample below, it makes the block malformed.
const QByteArray kBlockAInAccount = bytes("$1A341130010050\x21", 16);
const QByteArray kBlockAInCode = bytes("$12341A30010050\x21", 16);

// Starts with neither '{' nor '$', so the frame and the block inside it must stay part of one
// message that ends at a pause.
const QByteArray kRelayCommand = QByteArray("\xB3,\xB4,") + "0012345678," + kEventFrame + kBlock;

// ---- golden tables --------------------------------------------------------

struct Step {
    // Steps must be in order of time: run looks only at the next one, so a step earlier than its
    // predecessor would never be appended and would hold back those after it.
    qint64 atMs;
    QByteArray data;
};

// The time is that of the call that reported the result, which may be later than the moment the
// message was complete.
struct Out {
    qint64 atMs;
    const char* what;  // message kind, or "drop:" and the reason
    QByteArray data;
    // The kinds are compared as text, since two equal literals need not have the same address.
    bool operator==(const Out& o) const { return atMs == o.atMs && QByteArray(what) == o.what && data == o.data; }
};

void PrintTo(const Out& o, std::ostream* os) {
    *os << o.atMs << " " << o.what << " ";
    // Bytes outside printable ASCII are written as \xNN, and so is the backslash, to keep the
    // output unambiguous. The cast to uchar matters: where char is signed, 0xAC would be negative
    // and index outside the digits.
    for (char c : o.data) {
        const auto u = static_cast<uchar>(c);
        if (u >= 0x20 && u < 0x7F && u != '\\')
            *os << c;
        else
            *os << "\\x"
                << "0123456789ABCDEF"[u >> 4] << "0123456789ABCDEF"[u & 15];
    }
}

// Without a default case, a compiler that checks switches can point out a kind added later; until
// it is named here it prints as "?".
const char* name(MessageKind k) {
    switch (k) {
        case MessageKind::NewProtocolFrame: return "frame";
        case MessageKind::EventBlock: return "block";
        case MessageKind::MalformedEventBlock: return "badblock";
        case MessageKind::Unframed: return "msg";
    }
    return "?";
}

// The "drop:" prefix is needed, not just for show: withoutTimes tells drops from messages by it.
const char* name(DropReason r) {
    switch (r) {
        case DropReason::FalseBlockStart: return "drop:falsestart";
        case DropReason::BadFrameLength: return "drop:length";
        case DropReason::BadCheckByte: return "drop:check";
        case DropReason::TooOld: return "drop:old";
        case DropReason::TooLarge: return "drop:large";
        case DropReason::IncompleteAtEnd: return "drop:atend";
    }
    return "?";
}

// Messages go in before drops, whatever their order on the wire. That is why
// SecondDollarRestartsTheBlock expects the block first and the lone "$" that came before it
// second.
void collect(const ReassemblyResult& r, qint64 atMs, std::vector<Out>& outs) {
    for (const auto& m : r.messages) outs.push_back({atMs, name(m.kind), m.bytes});
    for (const auto& d : r.dropped) outs.push_back({atMs, name(d.reason), d.bytes});
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    // Must lie far enough after the last step for its pause or age limit to pass, unless
    // closeAtEnd is set, because run requires an empty buffer at the end.
    qint64 endMs;
    std::vector<Out> expected;  // within one instant: messages, then drops
    bool closeAtEnd = false;
};

// Names the case in test output in place of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Each byte of `data` written alone, one millisecond apart, from `fromMs`.
std::vector<Step> oneByteAtATime(const QByteArray& data, qint64 fromMs = 0, qint64 everyMs = 1) {
    std::vector<Step> steps;
    // Byte i is written at fromMs + i * everyMs. The 24-byte event frame sent from 0 is therefore
    // whole at 23, and a 16-byte block at 15.
    for (int i = 0; i < data.size(); ++i) steps.push_back({fromMs + i * everyMs, data.mid(i, 1)});
    return steps;
}

const QByteArray kRapix = "RAPIX";

// Expected times follow from the last byte and the kind of message. "RAPIX" at 10 ms a letter has
// its last byte at 40 and comes out at 70, after 30 ms of quiet. A '%' message needs a full
// second: a second part at 999 still joins, and the whole comes out at 1999.
const std::vector<Case>& cases() {
    // A partial frame or block is kept at an age of exactly 30000 ms and dropped at 30001, counted
    // from its own first byte. In PartialStartsWhenItsFirstByteArrives the second frame begins at
    // 20000, so it is only 25 s old when completed at 45000.
    static const std::vector<Case> table = {
        // New-protocol frames: cut by their length byte, the moment they are whole.
        {"FrameOneByteAtATime", oneByteAtATime(kEventFrame), 100, {{23, "frame", kEventFrame}}},
        {"TwoFramesInOneWrite",
         {{0, kKeepAliveFrame + kEventFrame}},
         100,
         {{0, "frame", kKeepAliveFrame}, {0, "frame", kEventFrame}}},
        {"FrameSplitAcrossReadsSecondsApart",
         {{0, kEventFrame.left(10)}, {5000, kEventFrame.mid(10)}},
         5100,
         {{5000, "frame", kEventFrame}}},
        {"LongestFrame",
         {{0, kLongestFrame.left(200)}, {3, kLongestFrame.mid(200)}},
         100,
         {{3, "frame", kLongestFrame}}},
        {"SecondFrameCompletedByNextRead",
         {{0, kKeepAliveFrame + kEventFrame.left(4)}, {50, kEventFrame.mid(4)}},
         100,
         {{0, "frame", kKeepAliveFrame}, {50, "frame", kEventFrame}}},

        // Old-protocol event blocks: 16 bytes from a '$'.
        {"BlockOneByteAtATime", oneByteAtATime(kBlock), 100, {{15, "block", kBlock}}},
        {"SeveralBlocksInOneWrite",
         {{0, kBlock + kBlock2 + kBlock}},
         100,
         {{0, "block", kBlock}, {0, "block", kBlock2}, {0, "block", kBlock}}},
        {"BlockSplitAcrossReads", {{0, kBlock.left(7)}, {2000, kBlock.mid(7)}}, 2100, {{2000, "block", kBlock}}},
        {"SecondDollarRestartsTheBlock", {{0, "$" + kBlock}}, 100, {{0, "block", kBlock}, {0, "drop:falsestart", "$"}}},
        {"GarbageBeforeDollarInsideAPiece",
         {{0, "$@@" + kBlock}},
         100,
         {{0, "block", kBlock}, {0, "drop:falsestart", "$@@"}}},
        {"LetterAInCodeMakesAMalformedBlock", {{0, kBlockAInCode}}, 100, {{0, "badblock", kBlockAInCode}}},
        {"LetterAInAccountIsADigit", {{0, kBlockAInAccount}}, 100, {{0, "block", kBlockAInAccount}}},
        {"DollarInStateFlagsIsData",
         {{0, kBlockFlagsDollar + "6000000100"}},
         100,
         {{0, "block", kBlockFlagsDollar}, {30, "msg", "6000000100"}}},
        {"PercentMessageIsOneMessage",
         {{0, "%" + kBlock.mid(1) + "%" + kBlock2.mid(1) + "12345678"}},
         1100,
         {{1000, "msg", "%" + kBlock.mid(1) + "%" + kBlock2.mid(1) + "12345678"}}},
        // '%' and 0xAC messages end at the longer pause: a GPRS link pausing
        // inside one does not cut it.
        {"PercentMessageJoinsAcrossAPauseUnderASecond",
         {{0, "%" + kBlock.mid(1)}, {999, "%" + kBlock2.mid(1)}},
         2100,
         {{1999, "msg", "%" + kBlock.mid(1) + "%" + kBlock2.mid(1)}}},
        {"AcMessageEndsAfterAPauseOfASecond",
         {{0, "\xAC" + kBlock.mid(1)}, {1000, "@"}},
         1100,
         {{1000, "msg", "\xAC" + kBlock.mid(1)}, {1030, "msg", "@"}}},

        // Everything else ends when the line has been quiet for the pause.
        {"GreetingOneByteAtATime", oneByteAtATime(kRapix, 0, 10), 100, {{70, "msg", kRapix}}},
        {"QuietFor29MsJoins", {{0, "AB"}, {29, "C"}}, 100, {{59, "msg", "ABC"}}},
        {"QuietFor30MsEnds", {{0, "AB"}, {30, "C"}}, 100, {{30, "msg", "AB"}, {60, "msg", "C"}}},
        {"GreetingRepeatedEvery100Ms",
         {{0, "PROGRA"}, {100, "PROGRA"}},
         200,
         {{30, "msg", "PROGRA"}, {130, "msg", "PROGRA"}}},
        {"RelayCommandCarryingFrameAndBlock",
         {{0, kRelayCommand.left(9)}, {12, kRelayCommand.mid(9)}},
         100,
         {{42, "msg", kRelayCommand}}},
        {"AppendEndsAPauseBeforeAddingBytes",
         {{0, "@"}, {30, kKeepAliveFrame}},
         100,
         {{30, "msg", "@"}, {30, "frame", kKeepAliveFrame}}},

        // Mixed kinds back to back.
        {"FrameBlockAndKeepAliveInOneWrite",
         {{0, kKeepAliveFrame + kBlock + "@"}},
         100,
         {{0, "frame", kKeepAliveFrame}, {0, "block", kBlock}, {30, "msg", "@"}}},
        {"FrameRightAfterUnframedMessageJoinsIt",
         {{0, "@" + kKeepAliveFrame}},
         100,
         {{30, "msg", "@" + kKeepAliveFrame}}},
        {"BlockFrameBlockAcrossOddReads",
         {{0, (kBlock + kEventFrame + kBlock2).left(5)},
          {1, (kBlock + kEventFrame + kBlock2).mid(5, 30)},
          {2, (kBlock + kEventFrame + kBlock2).mid(35)}},
         100,
         {{1, "block", kBlock}, {2, "frame", kEventFrame}, {2, "block", kBlock2}}},

        // Bounds: the partial message goes, later data is still handled.
        {"PartialFrameDroppedAfter30s",
         {{0, kEventFrame.left(10)}, {40000, kKeepAliveFrame}},
         40100,
         {{30001, "drop:old", kEventFrame.left(10)}, {40000, "frame", kKeepAliveFrame}}},
        {"PartialBlockKeptAtExactly30s",
         {{0, kBlock.left(5)}, {30000, kBlock.mid(5)}},
         30100,
         {{30000, "block", kBlock}}},
        {"PartialStartsWhenItsFirstByteArrives",
         {{0, kKeepAliveFrame.left(3)},
          {20000, kKeepAliveFrame.mid(3) + kEventFrame.left(3)},
          {45000, kEventFrame.mid(3)}},
         45100,
         {{20000, "frame", kKeepAliveFrame}, {45000, "frame", kEventFrame}}},

        // Garbage and malformed frames.
        {"LengthBelowFiveDropsTheRest",
         {{0, bytes("{\x04\x01@", 4) + kKeepAliveFrame}, {100, kKeepAliveFrame}},
         200,
         {{0, "drop:length", bytes("{\x04\x01@", 4) + kKeepAliveFrame}, {100, "frame", kKeepAliveFrame}}},
        {"LoneBraceWaitsForItsLength", {{0, "{"}, {100, bytes("\0", 1)}}, 200, {{100, "drop:length", bytes("{\0", 2)}}},
        {"BadCheckByteDropsThatFrameOnly",
         {{0, kBadCheckFrame + kKeepAliveFrame}},
         100,
         {{0, "frame", kKeepAliveFrame}, {0, "drop:check", kBadCheckFrame}}},
        {"BinaryGarbageIsOneUnframedMessage",
         {{0, bytes("\x16\x03\x01\x00\xA5\x01\x00\x00", 8)}},
         100,
         {{30, "msg", bytes("\x16\x03\x01\x00\xA5\x01\x00\x00", 8)}}},
        {"HttpProbeIsOneUnframedMessage",
         {{0, "GET / HTTP/1.1\r\n"}, {5, "Host: x\r\n\r\n"}},
         100,
         {{35, "msg", "GET / HTTP/1.1\r\nHost: x\r\n\r\n"}}},

        // The connection ends.
        {"EndDeliversAPendingUnframedMessage", {{0, "K"}}, 10, {{10, "msg", "K"}}, true},
        {"EndDropsAPartialFrame", {{0, kEventFrame.left(3)}}, 10, {{10, "drop:atend", kEventFrame.left(3)}}, true},
    };
    return table;
}

// Drives one buffer through a case; sweeps every `sweepEveryMs` (0: never, so
// only appends and the end move it).
std::vector<Out> run(const Case& c, qint64 sweepEveryMs) {
    TBufferRecepcao buffer;
    std::vector<Out> outs;
    size_t next = 0;
    // Each millisecond is visited, the last one included, so that with a sweep every 1 ms the
    // reported time is the exact moment a result is due.
    for (qint64 t = 0; t <= c.endMs; ++t) {
        // Steps come before the sweep of the same millisecond. In QuietFor30MsEnds the append at
        // 30 must itself end "AB" before taking in "C"; the sweep comes too late to separate them.
        for (; next < c.steps.size() && c.steps[next].atMs == t; ++next)
            collect(buffer.append(c.steps[next].data, t), t, outs);
        if (sweepEveryMs > 0 && t % sweepEveryMs == 0 && buffer.hasPending()) collect(buffer.takeReady(t), t, outs);
    }
    // Gathers what is still waiting when nothing has swept the buffer. finish stands for the end
    // of the connection: it delivers an unframed message without waiting for its pause, and drops
    // a partial frame.
    collect(c.closeAtEnd ? buffer.finish(c.endMs) : buffer.takeReady(c.endMs), c.endMs, outs);
    // Catches bytes that were neither delivered nor reported as dropped.
    EXPECT_FALSE(buffer.hasPending());
    return outs;
}

// What came out, without the times; messages and drops apart, since one call
// reports each in its own list.
struct Untimed {
    std::vector<std::pair<QByteArray, QByteArray>> messages, drops;
    bool operator==(const Untimed&) const = default;
};

// Sweeping can change the order across the two lists. In PartialFrameDroppedAfter30s, a sweep each
// millisecond reports the drop at 30001, before the frame of 40000; with no sweep, the append at
// 40000 reports both, the frame first.
Untimed withoutTimes(const std::vector<Out>& outs) {
    Untimed r;
    for (const auto& o : outs)
        (QByteArray(o.what).startsWith("drop:") ? r.drops : r.messages).emplace_back(o.what, o.data);
    return r;
}

class Reassembly : public testing::TestWithParam<Case> {};

// Sweeps every millisecond, the only cadence for which the times in the table hold exactly.
TEST_P(Reassembly, DeliversTheGoldenSequence) { EXPECT_EQ(run(GetParam(), 1), GetParam().expected); }

// The sweep only decides when a result is seen, never what it is.
TEST_P(Reassembly, SweepCadenceChangesNothingButTiming) {
    const Untimed everyMs = withoutTimes(run(GetParam(), 1));
    // At 7 ms a message due at 30 is seen at 35; at 0 it waits for the next append or for the end.
    EXPECT_TRUE(withoutTimes(run(GetParam(), 7)) == everyMs);
    EXPECT_TRUE(withoutTimes(run(GetParam(), 0)) == everyMs);
}

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Golden, Reassembly, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ---- bounds that need many steps --------------------------------------------

TEST(ReassemblyBounds, RemainderPast64KiBIsDroppedAndTheLineGoesOn) {
    TBufferRecepcao buffer;
    const QByteArray chunk(1024, 'x');
    ReassemblyResult r;
    qint64 t = 0;
    // Chunks come 10 ms apart, under the 30 ms pause, and take 640 ms in all, so neither the pause
    // nor the age limit interferes with the size.
    for (int i = 0; i < 64; ++i, t += 10) {
        r = buffer.append(chunk, t);
        ASSERT_TRUE(r.messages.isEmpty() && r.dropped.isEmpty());
    }
    EXPECT_EQ(buffer.pendingSize(), 64 * 1024);  // exactly at the bound: kept

    // One byte past the bound drops the whole message, this byte included: 65,537 bytes in one
    // drop.
    r = buffer.append("y", t);
    ASSERT_EQ(r.dropped.size(), 1);
    EXPECT_EQ(r.dropped[0].reason, DropReason::TooLarge);
    EXPECT_EQ(r.dropped[0].bytes.size(), 64 * 1024 + 1);
    EXPECT_FALSE(buffer.hasPending());

    r = buffer.append("@", t + 100);
    // Exactly 30 ms after the "@", which shows that the large drop left nothing behind that would
    // join the next message.
    r = buffer.takeReady(t + 130);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0].bytes, "@");
}

// The size bound is for what remains once whole messages have been cut. 300 frames of 255 bytes
// exceed 65,536, but nothing remains of them.
TEST(ReassemblyBounds, WholeMessagesInOneHugeReadAreNotTooLarge) {
    TBufferRecepcao buffer;
    QByteArray read;
    for (int i = 0; i < 300; ++i) read += kLongestFrame;  // 76,500 bytes
    const auto r = buffer.append(read, 0);
    EXPECT_EQ(r.messages.size(), 300);
    EXPECT_TRUE(r.dropped.isEmpty());
    EXPECT_FALSE(buffer.hasPending());
}

TEST(ReassemblyBounds, UnframedMessageThatNeverPausesIsDroppedAt30s) {
    TBufferRecepcao buffer;
    std::vector<Out> outs;
    // A byte every 20 ms never leaves the 30 ms of quiet that would end the message, so only its
    // age can. The sweep halfway between bytes is what finds it too old: at 30000 it is exactly at
    // the limit, at 30010 past it.
    for (qint64 t = 0; t <= 30020; t += 20) {
        collect(buffer.append("A", t), t, outs);
        collect(buffer.takeReady(t + 10), t + 10, outs);
    }
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].what, QByteArray("drop:old"));
    EXPECT_EQ(outs[0].atMs, 30010);
    EXPECT_EQ(outs[0].data, QByteArray(1501, 'A'));  // 0..30000 every 20 ms

    // 30 ms after that byte, so it comes out by its own pause.
    collect(buffer.takeReady(30050), 30050, outs);  // the byte of 30020 began a new message
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[1].data, "A");
}

TEST(ReassemblyBounds, PauseEndingAtTheAgeBoundDeliversEvenIfTheSweepIsLate) {
    ReassemblyLimits limits;
    limits.maxAgeMs = 100;
    // The gaps before the last byte are 25, 25 and 20 or 21 ms, all under the pause, so the four
    // letters are one message.
    for (const qint64 lastByteMs : {70, 71}) {  // quiet from then on: the pause ends at 100 or at 101
        TBufferRecepcao buffer(limits);
        buffer.append("a", 0);
        buffer.append("b", 25);
        buffer.append("c", 50);
        buffer.append("d", lastByteMs);
        // Far later than both limits. The outcome must go by when the pause ended, not by when the
        // sweep came: 70 + 30 = 100 is within the age limit and delivers, 71 + 30 = 101 is past it
        // and drops.
        const auto r = buffer.takeReady(500);
        if (lastByteMs == 70) {
            ASSERT_EQ(r.messages.size(), 1);
            EXPECT_EQ(r.messages[0].bytes, "abcd");
        } else {
            ASSERT_EQ(r.dropped.size(), 1);
            EXPECT_EQ(r.dropped[0].reason, DropReason::TooOld);
        }
    }
}

// Bytes read late by a busy reader may have come long before: a '%' or 0xAC
// message is ended before them only when its pause had passed by their
// earliest arrival; the next pause counts from the read. Other messages are
// judged at the read.
TEST(ReassemblyBounds, ABusyReaderMakesNoPauseInAMessageOfBlocks) {
    TBufferRecepcao buffer;
    EXPECT_TRUE(buffer.append("%", 0).messages.isEmpty());
    EXPECT_TRUE(buffer.append("%", 3000, 999).messages.isEmpty());  // read at 3000, arrived after 999
    // The new pause counts from the read at 3000, not from the arrival, so the message is held
    // until 4000.
    EXPECT_TRUE(buffer.takeReady(3999).messages.isEmpty());
    EXPECT_EQ(buffer.takeReady(4000).messages.value(0).bytes, "%%");

    // Here the earliest arrival is 6000, a full second after the first byte, so the message ends
    // before the "@" is added.
    buffer.append("\xAC", 5000);
    EXPECT_EQ(buffer.append("@", 7000, 6000).messages.value(0).bytes, "\xAC") << "the line did pause a second";

    // Takes out the waiting "@" so that it plays no part in the next check.
    buffer.takeReady(8000);
    buffer.append("AB", 9000);
    // By arrival only 10 ms had passed, which would have joined "C" to "AB"; by the read it is 100
    // ms, and that is what counts for this kind.
    EXPECT_EQ(buffer.append("C", 9100, 9010).messages.value(0).bytes, "AB");
}

TEST(ReassemblyBounds, SettingsChangeThePauseAndTheBounds) {
    // In order: a pause of 50 ms, an age limit of 1000 ms and a size bound of 8 bytes.
    TBufferRecepcao buffer({50, 1000, 8});
    buffer.append("@", 0);
    EXPECT_TRUE(buffer.takeReady(49).messages.isEmpty());
    EXPECT_EQ(buffer.takeReady(50).messages.size(), 1);

    // Six bytes stay under the size bound, so age alone drops them: at 1100 they are exactly 1000
    // ms old and kept, at 1101 they go.
    buffer.append(kEventFrame.left(6), 100);
    EXPECT_TRUE(buffer.takeReady(1100).dropped.isEmpty());
    EXPECT_EQ(buffer.takeReady(1101).dropped.value(0).reason, DropReason::TooOld);

    // Nine bytes against a bound of eight: the append itself reports the drop, without waiting for
    // a sweep.
    EXPECT_EQ(buffer.append("123456789", 2000).dropped.value(0).reason, DropReason::TooLarge);
}

// 19,000 connections are held at once: an idle one must stay small.
static_assert(sizeof(TBufferRecepcao) <= 64);

}  // namespace
