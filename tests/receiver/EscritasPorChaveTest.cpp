#include <gtest/gtest.h>

#include "data/TAcessoBD.h"
#include "data/TDispositivoDao.h"
#include "data/TExecutorSQL.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

class ContaBlocos : public TExecutorSQL {
public:
    explicit ContaBlocos(int& blocos) : m_blocos(blocos) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        if (sql.startsWith("execute block")) ++m_blocos;
        roda();
    }

private:
    int& m_blocos;
};

}  // namespace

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

// Devices whose rows are written by two kinds in turn, each device's first by
// one kind and then by the other (as a device's first event after it
// identifies itself): each kind's rows still go together, one statement a
// kind, and each row ends as written last.
TEST(EscritasPorChave, KindsWrittenInTurnForDifferentDevicesStayGrouped) {
    testsupport::TestDatabase db;
    TAcessoBD acesso(db.open("turnos"));
    TDispositivoDao dispositivos(acesso);
    std::vector<TDispositivo> lista;
    for (int i = 0; i < 10; ++i) {
        const QString serie = QString("SN%1").arg(100 + i, 8, 10, QChar('0'));
        lista.push_back(TDispositivo::ProtocoloNovo(serie, "351234567890777", "?", "1.0", "T-520+", true));
        ASSERT_TRUE(dispositivos.LocalizaOuCria(serie, lista.back()).criado);
    }
    int blocos = 0;
    acesso.setExecutor(std::make_unique<ContaBlocos>(blocos));
    acesso.EmTransacao(
        [&] {
            for (TDispositivo& d : lista) {
                d.setStatus("OFF-LINE");
                dispositivos.AtualizarEstadoEmGrupo(d);
                d.setStatus("ON-LINE");
                dispositivos.AtualizarSupervisaoEmGrupo(d);
            }
        },
        true);
    EXPECT_EQ(blocos, 2);
    const TClientDataSet linhas = acesso.ExecutaLeitura("select STATUS from CLIENTE where ID_PRODUTO starting 'SN'");
    ASSERT_EQ(linhas.RecordCount(), 10);
    for (int i = 0; i < linhas.RecordCount(); ++i) EXPECT_EQ(linhas.Texto(i, "STATUS"), "ON-LINE");
}
