/*
 * Runs the engine on a test database and checks how a replica's confirmation changes the
 * REPLICACAO text of an event. The fixture starts TdmLocal and keeps a pointer to the TControle
 * its factory builds; the test then calls that object directly and reads the outcome back from the
 * table and the day's log.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QSqlQuery>

#include "data/TAcessoBD.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using namespace dados;
using namespace rx;

namespace {

// The real engine in this process, on a test database.
class TControleTest : public ::testing::Test {
protected:
    // The port must be in CONFIGURACAO before the engine starts, so that it can take a free one.
    void SetUp() override {
        QSqlQuery(db.open("preparo")).exec(QString("update CONFIGURACAO set PORTA = %1").arg(testsupport::freePort()));
        TdmLocal::Tempos tempos;
        tempos.atrasoPortaDispositivosMs = 600000;
        dm = std::make_unique<TdmLocal>(tempos, [this](IContextoMotor& d) {
            auto c = std::make_unique<TControle>(d);
            // The pointer is taken before ownership passes to the caller; it only observes and is
            // valid no longer than the engine's object.
            controle = c.get();
            return c;
        });
        dm->inicia();
    }
    // Gives the first column of the first row; "<nada>" tells a query without rows from an empty
    // value.
    QString le(const QString& sql) {
        const TClientDataSet linhas = dm->Acesso().ExecutaLeitura(sql);
        return linhas.IsEmpty() ? QString("<nada>") : linhas.Texto(0, linhas.Campos().first());
    }
    QByteArray logDoDia() {
        QFile f(pasta.path() + "LOGS/Relatorio" + QDate::currentDate().toString("ddMMyyyy") + ".txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so the engine goes before the folder and the
    // database it works on.
    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    std::unique_ptr<TdmLocal> dm;
    TControle* controle = nullptr;
};

}  // namespace

TEST_F(TControleTest, AReplicaConfirmationMarksOnlyItsQuotaAndQuotasWithoutAMarkChangeNothing) {
    dm->Acesso().ExecutaSQL("insert into EVENTOS (ID, CONTA, REPLICACAO) values (900, '1234', ?)", {QString(20, 'F')});
    // The cases share one row and build on each other: quota 3 turns the third F into T, quota 20
    // the last, and the T of quota 3 must still be there afterwards.
    struct Caso {
        int cota;
        QString id;
        QString replicacao;  // after the confirmation
    } casos[] = {
        {3, "900", "FFTFFFFFFFFFFFFFFFFF"},  {20, "900", "FFTFFFFFFFFFFFFFFFFT"}, {0, "900", "FFTFFFFFFFFFFFFFFFFT"},
        {21, "900", "FFTFFFFFFFFFFFFFFFFT"}, {1, "901", "FFTFFFFFFFFFFFFFFFFT"},  // no such event
        {1, "9x", "FFTFFFFFFFFFFFFFFFFT"},                                        // no number
    };
    TDispositivo replica = TDispositivo::Software("VELTRACOMNESKO");
    for (const Caso& c : casos) {
        replica.setCota(c.cota);
        controle->ConfirmaReplicacao(replica, c.id);
        EXPECT_EQ(le("select REPLICACAO from EVENTOS where ID = 900"), c.replicacao)
            << c.cota << " " << c.id.toStdString();
    }
    // Confirming an unknown event must not create it.
    EXPECT_EQ(le("select count(*) from EVENTOS where ID = 901"), "0");
    EXPECT_TRUE(logDoDia().contains("cota 21 fora de 1 a 20"));
    EXPECT_TRUE(logDoDia().contains("cota 0 fora de 1 a 20"));
    EXPECT_TRUE(logDoDia().contains("\"9x\""));
}
