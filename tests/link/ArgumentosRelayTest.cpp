/*
 * Checks how LeArgumentosRelay turns command-line switches into an optional port, phone mode and
 * host.
 */
#include <gtest/gtest.h>

#include "link/ArgumentosRelay.h"

using namespace enlace;

TEST(ArgumentosRelayTest, PortaFoneEHost) {
    struct Caso {
        QStringList argumentos;
        // Empty means not given, which differs from false: "-PKRV2040" sets fone to false,
        // "-PKRVabc" does too but leaves the port empty, and the unrelated "-IKRVx" leaves all
        // three empty.
        std::optional<quint16> porta;
        std::optional<bool> fone;
        std::optional<QString> host;
    } casos[] = {
        {{"prog", "-PKRVFONE"}, std::nullopt, true, std::nullopt},
        {{"prog", "-PKRV2040", "-HKRV10.0.0.5"}, 2040, false, "10.0.0.5"},
        {{"prog", "-PKRVabc"}, std::nullopt, false, std::nullopt},  // not a number: the CONFIG row's port
        {{"prog", "-IKRVx"}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        const TArgumentosRelay a = LeArgumentosRelay(c.argumentos);
        EXPECT_EQ(a.porta, c.porta) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(a.modoFone, c.fone) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(a.host, c.host) << c.argumentos.join(' ').toStdString();
    }
}
