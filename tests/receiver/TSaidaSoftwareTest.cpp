#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "receiver/TSaidaSoftware.h"

using namespace rx;

// Nothing is written before the turn is over; then, per connection, the
// untagged messages go before the "KRV" ones, each kind in its order; a
// later turn starts afresh.
TEST(TSaidaSoftware, WithinATurnUntaggedMessagesGoFirstEachKindInItsOrder) {
    std::vector<std::pair<quint64, QByteArray>> escritas;
    TSaidaSoftware saida([&](quint64 ordem, const QByteArray& texto) { escritas.emplace_back(ordem, texto); });
    for (const char* m : {"KRV1$a", "C", "KRV2$b", "{frame", "KRV1$c"}) saida.Envia(7, m);
    saida.Envia(3, "KRV9$x");
    saida.Envia(3, "L");
    EXPECT_TRUE(escritas.empty());
    QCoreApplication::processEvents();
    const std::vector<std::pair<quint64, QByteArray>> esperadas = {
        {3, "L"}, {3, "KRV9$x"}, {7, "C"}, {7, "{frame"}, {7, "KRV1$a"}, {7, "KRV2$b"}, {7, "KRV1$c"}};
    EXPECT_EQ(escritas, esperadas);

    escritas.clear();
    saida.Envia(7, "KRV1$d");
    QCoreApplication::processEvents();
    saida.Envia(7, "O");
    QCoreApplication::processEvents();
    EXPECT_EQ(escritas, (std::vector<std::pair<quint64, QByteArray>>{{7, "KRV1$d"}, {7, "O"}}));
}
