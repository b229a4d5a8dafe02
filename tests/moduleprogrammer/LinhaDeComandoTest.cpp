/*
 * Checks how the start switches become the mode, model, port, host and client of the programmer.
 * Each switch is a marker such as -PKRV with its value attached, and the table pairs argument
 * lists with the expected result.
 */
#include <gtest/gtest.h>

#include "moduleprogrammer/LinhaDeComando.h"

using namespace t520;

namespace {

struct Caso {
    QStringList args;
    bool serial;
    bool nesko;
    bool versao13;
    quint16 porta;
};

TEST(LinhaDeComando, SwitchesChooseModeModelAndPort) {
    // Giving a port is what leaves the serial mode, even when it is unreadable and falls back to
    // 2034. The model name ignores case, but the version must be exactly "1.3".
    const Caso casos[] = {
        {{}, true, false, false, 2034},
        {{"-HKRV10.0.0.5"}, true, false, false, 2034},  // a host alone keeps the serial cable
        {{"-PKRV2035"}, false, false, false, 2035},
        {{"-PKRVabc"}, false, false, false, 2034},
        {{"-TKRVNesko", "-VKRV1.3"}, true, true, true, 2034},
        {{"-TKRVnesko"}, true, true, false, 2034},
        {{"-TKRV"}, true, false, false, 2034},
        {{"-VKRV1.30"}, true, false, false, 2034},
        {{"-TKRVnesko", "-TKRV"}, true, false, false, 2034},  // the later wins
        {{"-PKRV20-PKRV35"}, false, false, false, 2035},      // every occurrence goes: "2035"
    };
    for (const Caso& c : casos) {
        const TLinhaDeComando l = leLinhaDeComando(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(l.modoSerial, c.serial);
        EXPECT_EQ(l.nesko, c.nesko);
        EXPECT_EQ(l.versao13, c.versao13);
        EXPECT_EQ(l.portaDoReceptor(), c.porta);
    }
}

TEST(LinhaDeComando, TheConsolesStartOfADevice) {
    const TLinhaDeComando l =
        leLinhaDeComando({"-IKRV351234567890123", "-PKRV2034", "-NKRVJoão da Silva", "-TKRVnesko", "-VKRV2.0"});
    EXPECT_EQ(l.imei, "351234567890123");
    EXPECT_EQ(l.cliente, "João da Silva");
    EXPECT_FALSE(l.modoSerial);
    EXPECT_TRUE(l.nesko);
    EXPECT_EQ(l.hostDoReceptor(), "127.0.0.1");
    EXPECT_EQ(leLinhaDeComando({"-HKRV10.0.0.5"}).hostDoReceptor(), "10.0.0.5");
    // Without its switch the client is absent, which differs from an empty name.
    EXPECT_FALSE(leLinhaDeComando({}).cliente.has_value());
}

}  // namespace
