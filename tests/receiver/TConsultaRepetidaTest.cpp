#include <gtest/gtest.h>

#include "receiver/TConsultaRepetida.h"

using namespace rx;

namespace {

const QByteArray kConsulta = QByteArray("\xB3,\xCD,999999,");
const QByteArray kOutra = QByteArray("\xB3,\xCD,123456,");

}  // namespace

// One raw record a minute for a query repeated ten times a second; the
// count comes at the next minute, at another message or at the end.
TEST(TConsultaRepetidaTest, UmRegistroPorMinutoComAContagem) {
    TConsultaRepetida r;
    EXPECT_TRUE(r.Registrar(kConsulta, true, 0).bruto);
    for (qint64 t = 100; t < 60000; t += 100) {
        const auto registro = r.Registrar(kConsulta, true, t);
        ASSERT_FALSE(registro.bruto) << t;
        ASSERT_FALSE(registro.repeticoes) << t;
    }
    const auto minuto = r.Registrar(kConsulta, true, 60000);
    EXPECT_TRUE(minuto.bruto);
    ASSERT_TRUE(minuto.repeticoes);
    EXPECT_EQ(minuto.repeticoes->vezes, 599);
    EXPECT_EQ(minuto.repeticoes->consulta, kConsulta);

    // Another query, or any other message, is written and reports the count first.
    r.Registrar(kConsulta, true, 60100);
    const auto outra = r.Registrar(kOutra, true, 60200);
    EXPECT_TRUE(outra.bruto);
    EXPECT_EQ(outra.repeticoes->vezes, 1);
    EXPECT_TRUE(r.Registrar("@", false, 60300).bruto);
    EXPECT_TRUE(r.Registrar("@", false, 60400).bruto) << "only queries are counted";

    // The connection ends: what was counted is reported once.
    r.Registrar(kOutra, true, 70000);
    r.Registrar(kOutra, true, 70100);
    EXPECT_EQ(r.Toma()->vezes, 1);
    EXPECT_FALSE(r.Toma());
}
