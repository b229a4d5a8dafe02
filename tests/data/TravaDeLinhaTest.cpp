// Two connections writing one shared row: each writes only its own columns,
// a writer that meets the other's lock waits a bounded time, and neither
// change is lost.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>

#include "data/ConexaoBD.h"
#include "data/TDispositivoDao.h"
#include "data/TEventoDao.h"
#include "support/TestDatabase.h"

using namespace dados;

using testsupport::TestDatabase;

namespace {

constexpr int CotaDaReplica = 3;

class TravaDeLinhaTest : public ::testing::Test {
protected:
    TravaDeLinhaTest() : acesso(abre("aqui")), eventos(acesso), dispositivos(acesso) {}
    ~TravaDeLinhaTest() override {
        acesso.setComponenteDataBase(QSqlDatabase());
        QSqlDatabase::removeDatabase("aqui");
    }

    QSqlDatabase abre(const QString& nome) { return AbreBancoCompartilhado(db.config(), {"SYSDBA", "test"}, nome); }

    // Another program's transaction on its own connection and thread: it
    // runs trabalho, then holds its locks for seguraMs (or until solta is
    // set) before it commits. Answers once the locks are taken; the thread
    // is joined by the caller.
    std::thread outraConexao(std::function<void(TAcessoBD&)> trabalho, int seguraMs) {
        auto travado = std::make_shared<std::latch>(1);
        std::thread t([this, trabalho, seguraMs, travado] {
            {
                TAcessoBD outro(abre("outra"));
                outro.EmTransacao([&] {
                    trabalho(outro);
                    travado->count_down();
                    for (int ms = 0; ms < seguraMs && !solta; ms += 10)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                });
                outro.ComponenteDataBase().close();
            }
            QSqlDatabase::removeDatabase("outra");
        });
        travado->wait();
        return t;
    }

    int novoEvento() {
        TEvento e = TEvento::Interno("1250", "FALHA DE KEEP ALIVE", "1234", "001", "01");
        eventos->criarComNovoID(e);
        return e.ID();
    }
    QString coluna(const QString& tabela, const QString& col, const QString& chave, const QVariant& valor) {
        return acesso.ExecutaLeitura(QString("select %1 from %2 where %3 = ?").arg(col, tabela, chave), {valor})
            .Texto(0, col);
    }

    // The receiver's confirmation of a replica: the event read, its quota
    // marked, REPLICACAO alone written.
    void confirmaReplicacao(int id) {
        acesso.EmTransacao([&] {
            std::optional<TEvento> e = eventos.lerPorId(QString::number(id));
            ASSERT_TRUE(e && e->MarcaReplicacao(CotaDaReplica));
            eventos->AtualizarReplicacao(*e);
        });
    }
    // The transmitter's mark: ENVIADO alone.
    static void marcaEnviado(TAcessoBD& outro, int id) {
        TEvento e;
        e.setID(id);
        e.setEnviado(true);
        TEventoDao(outro).atualizarColunas(e, {TColEventos::ENVIADO});
    }

    TestDatabase db;
    std::atomic<bool> solta = false;
    TAcessoBD acesso;
    TEventoAction eventos;
    TDispositivoAction dispositivos;
};

}  // namespace

// The transmitter marks an event sent while the receiver confirms its
// replica: the receiver waits for the mark's commit, runs again and keeps
// both the mark and the confirmation.
TEST_F(TravaDeLinhaTest, ReplicaConfirmationRacingATransmitterMarkKeepsBoth) {
    const int id = novoEvento();
    std::thread transmissor = outraConexao([id](TAcessoBD& outro) { marcaEnviado(outro, id); }, 300);
    confirmaReplicacao(id);
    transmissor.join();

    EXPECT_EQ(coluna("EVENTOS", "ENVIADO", "ID", id), "T");
    EXPECT_EQ(coluna("EVENTOS", "REPLICACAO", "ID", id).mid(CotaDaReplica - 1, 1), "T");
    EXPECT_EQ(coluna("EVENTOS", "HAB_ENVIAR", "ID", id), "T");
}

// The console renames a device while the receiver saves what the device
// reported: the name is the console's, the status the receiver's.
TEST_F(TravaDeLinhaTest, ReceiverSaveRacingAConsoleEditKeepsBoth) {
    TDispositivo d;
    d.setTipoProduto("MODULO");
    d.setIMEI("351234567890123");
    d.setMacAddress("00AABBCCDDEE");
    d.setNomeCliente("Antes");
    dispositivos.criar(d);
    const QString chave = d.ID_Produto();

    std::thread console = outraConexao(
        [chave](TAcessoBD& outro) {
            outro.ExecutaSQL("update CLIENTE set NOME = 'Pelo console' where ID_PRODUTO = ?", {chave});
        },
        300);
    d.setStatus("ON-LINE");
    acesso.EmTransacao([&] { dispositivos->AtualizarEstado(d); });
    console.join();

    EXPECT_EQ(coluna("CLIENTE", "NOME", "ID_PRODUTO", chave), "Pelo console");
    EXPECT_EQ(coluna("CLIENTE", "STATUS", "ID_PRODUTO", chave), "ON-LINE");
}

// A lock that another connection keeps past the lock timeout fails the
// statement after a bounded number of waits, instead of freezing the caller.
TEST_F(TravaDeLinhaTest, ALockHeldByAnotherConnectionEndsInABoundedWait) {
    const int id = novoEvento();
    const int limiteMs = (TAcessoBD::MaxEsperasPorTrava + 2) * EsperaPorTrava() * 1000;
    std::thread transmissor = outraConexao([id](TAcessoBD& outro) { marcaEnviado(outro, id); }, 2 * limiteMs);
    QElapsedTimer relogio;
    relogio.start();
    bool esgotada = false;
    try {
        confirmaReplicacao(id);
    } catch (const EErroBancoDados& e) {
        esgotada = e.ehDeadlock();
    }
    const qint64 esperouMs = relogio.elapsed();
    solta = true;
    transmissor.join();

    EXPECT_TRUE(esgotada);
    EXPECT_GE(esperouMs, EsperaPorTrava() * 1000 - 100);
    EXPECT_LT(esperouMs, limiteMs);
    EXPECT_EQ(coluna("EVENTOS", "ENVIADO", "ID", id), "T");  // the holder's change stands
}
