#include <gtest/gtest.h>

#include "data/TAcessoBD.h"
#include "data/TDispositivoDao.h"
#include "support/TestDatabase.h"

using namespace dados;

// Two kinds of grouped writes of a device's row that share a column (STATUS:
// the supervision's save and the receiver's) are sent kind by kind; a row
// whose key waits in the other kind's group sends that group first, so the
// row ends as written last, as when each write went at once.
TEST(EscritasPorChave, ARowKeepsTheOrderOfItsWritesAcrossKinds) {
    testsupport::TestDatabase db;
    TAcessoBD acesso(db.open("grupos"));
    TDispositivoDao dispositivos(acesso);
    TDispositivo d = TDispositivo::ProtocoloNovo("SN00000077", "351234567890777", "?", "1.0", "T-520+", true);
    ASSERT_TRUE(dispositivos.LocalizaOuCria("SN00000077", d).criado);

    const QString sequencia[] = {"ON-LINE", "OFF-LINE", "ON-LINE"};
    acesso.EmTransacao(
        [&] {
            for (int i = 0; i < 3; ++i) {
                d.setStatus(sequencia[i]);
                EXPECT_EQ(i == 1 ? dispositivos.AtualizarEstadoEmGrupo(d) : dispositivos.AtualizarSupervisaoEmGrupo(d),
                          -1);
            }
        },
        true);
    const TClientDataSet linha =
        acesso.ExecutaLeitura("select STATUS from CLIENTE where ID_PRODUTO = ?", {d.ID_Produto()});
    EXPECT_EQ(linha.Texto(0, "STATUS"), "ON-LINE");
}
