#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <vector>

#include "platform/Clock.h"
#include "receiver/TSaidaSoftware.h"
#include "support/Wait.h"

using namespace rx;

namespace {

using Escritas = std::vector<std::pair<quint64, QByteArray>>;

}  // namespace

// A round writes, per connection, the untagged messages before the "KRV"
// ones, each kind in its order.
TEST(TSaidaSoftware, ARoundWritesTheUntaggedMessagesFirstEachKindInItsOrder) {
    Escritas escritas;
    TSaidaSoftware saida(30, platform::Clock::system(),
                         [&](quint64 ordem, const QByteArray& texto) { escritas.emplace_back(ordem, texto); });
    for (const char* m : {"KRV1$a", "C", "KRV2$b", "{frame", "KRV1$c"}) saida.Envia(7, m);
    saida.Envia(3, "KRV9$x");
    saida.Envia(3, "L");
    EXPECT_TRUE(escritas.empty()) << "written before the turn was over";
    ASSERT_TRUE(testsupport::waitUntil([&] { return escritas.size() == 7; }));
    std::ranges::stable_sort(escritas, {}, &Escritas::value_type::first);
    const Escritas esperadas = {{3, "L"},      {3, "KRV9$x"}, {7, "C"},     {7, "{frame"},
                                {7, "KRV1$a"}, {7, "KRV2$b"}, {7, "KRV1$c"}};
    EXPECT_EQ(escritas, esperadas);
}

// A module's answer that comes just after a relayed report goes a pause
// later, in a round of its own; another connection does not wait for it.
TEST(TSaidaSoftware, ARoundFollowsTheOneBeforeOnlyAfterThePause) {
    constexpr int PausaMs = 100;
    std::vector<std::pair<QByteArray, qint64>> escritas;
    QElapsedTimer desde;
    TSaidaSoftware saida(PausaMs, platform::Clock::system(),
                         [&](quint64, const QByteArray& texto) { escritas.emplace_back(texto, desde.elapsed()); });
    desde.start();
    saida.Envia(7, "KRV1$a");
    ASSERT_TRUE(testsupport::waitUntil([&] { return escritas.size() == 1; }));
    saida.Envia(7, "C");
    saida.Envia(3, "L");
    ASSERT_TRUE(testsupport::waitUntil([&] { return escritas.size() == 3; }));
    EXPECT_EQ(escritas[1].first, "L");
    EXPECT_EQ(escritas[2].first, "C");
    EXPECT_GE(escritas[2].second - escritas[0].second, PausaMs - 1);
}
