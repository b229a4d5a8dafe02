// Work that covers every connected device at once: the supervision pass,
// which stores the rows and internal events of all the devices it takes off
// line under one commit, and the console's settings notice, which reads the
// connected devices' rows many per statement.
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <map>

#include "data/TDispositivoDao.h"
#include "data/TExecutorSQL.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "sim/MensagensAntigas.h"
#include "sim/MensagensSoftware.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimSoftware.h"
#include "support/ReceptorEmExecucao.h"

using namespace dados;
using namespace rx;
using namespace sim;
using testsupport::waitUntil;

namespace {

constexpr int Dispositivos = 40;  // more than one statement's worth of grouped rows
constexpr int EsperaMs = 20000;

QByteArray imei(int i) { return QByteArray("356000000300") + QByteArray::number(100 + i); }

// How the grouped save of the supervision's columns goes: as it comes; failing,
// so each device of a pass is written on its own, as when they came one at a
// time; or, the first time, slower than a pass period, so the next pass runs
// while the devices the first took off line wait for their commit.
enum class Gravacao { EmLote, UmAUm, Lenta };

// Once ativo, counts the statements run (on any of the receiver's
// connections) and makes the grouped save of the supervision's columns go
// as asked.
class ExecutorDoPasse : public TExecutorSQL {
public:
    ExecutorDoPasse(Gravacao gravacao, int lentaMs, const std::atomic<bool>& ativo, std::atomic<int>& executadas)
        : m_gravacao(gravacao), m_lentaMs(lentaMs), m_ativo(ativo), m_executadas(executadas) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        if (!m_ativo) return TExecutorSQL::executa(sql, roda);
        ++m_executadas;
        const bool doPasse = sql.startsWith("execute block") && sql.contains("set STATUS = :P0_0");
        if (doPasse && m_gravacao == Gravacao::UmAUm)
            throw EErroBancoDados(QSqlError("driver", "falha de teste", QSqlError::StatementError));
        if (doPasse && m_gravacao == Gravacao::Lenta && !s_atrasou.exchange(true)) QThread::msleep(m_lentaMs);
        return TExecutorSQL::executa(sql, roda);
    }
    static inline std::atomic<bool> s_atrasou = false;

private:
    Gravacao m_gravacao;
    int m_lentaMs;
    const std::atomic<bool>& m_ativo;
    std::atomic<int>& m_executadas;
};

// A device's row and its internal events, in the order they were stored.
struct Resultado {
    QString status, falhaKeepAlive;
    QStringList eventos;
    bool operator==(const Resultado&) const = default;
};

void PrintTo(const Resultado& r, std::ostream* os) {
    *os << (r.status + ' ' + r.falhaKeepAlive + " [" + r.eventos.join(", ") + ']').toStdString();
}
using Resultados = std::map<QByteArray, Resultado>;

// Forty released panels, the first half of which close their connections and
// the rest fall silent, in the real engine: keep-alive limits of a minute,
// counted in seconds, and a pass every 3 s, so that the first pass finds
// them all due. Answers every device's row and events one pass after all are
// off line, and the statements run from the moment they were all identified
// until they were. With fechamNaEspera, the silent half close their
// connections while the first pass's write that took them off line waits
// (Gravacao::Lenta).
Resultados passaComDispositivos(Gravacao gravacao, int& instrucoes, bool fechamNaEspera = false) {
    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    QSqlDatabase banco = db.open("teste");
    const quint16 porta = testsupport::freePort();
    EXPECT_TRUE(
        QSqlQuery(banco).exec(QString("update CONFIGURACAO set PORTA = %1, TIMEOUT_KEEP_ALIVE_GPRS_DEFAULT = 1, "
                                      "TIMEOUT_KEEP_ALIVE_ETHE_DEFAULT = 1, TIMEOUT_DESCONECTAR_DEFAULT = 1, "
                                      "LIBERAR_DISP_AUTOMATICAMENTE = 'T'")
                                  .arg(porta)));
    TdmLocal::Tempos tempos;
    tempos.atrasoPortaDispositivosMs = 0;
    tempos.supervisaoMs = 3000;
    tempos.escalaTempoDispositivos = 60;
    tempos.gravacoesPorFatia = 16;  // a pass's writes go in three slices
    TdmLocal dm(tempos, [](IContextoMotor& c) { return std::make_unique<TControle>(c); });
    std::atomic<bool> ativo = false;
    std::atomic<int> executadas = 0;
    const int lentaMs = tempos.supervisaoMs + 1500;
    ExecutorDoPasse::s_atrasou = false;
    auto executor = [&] { return std::make_unique<ExecutorDoPasse>(gravacao, lentaMs, ativo, executadas); };
    dm.setPreparoDoArmazenamento([&](TAcessoBD& acesso) { acesso.setExecutor(executor()); });
    dm.inicia();
    EXPECT_TRUE(waitUntil([&] { return dm.portaDispositivosAberta(); }, EsperaMs));

    // All connect, then all identify at once: one at a time, on a busy
    // machine, the first would be due before the last was answered.
    std::vector<std::unique_ptr<SimPainelAntigo>> paineis;
    for (int i = 0; i < Dispositivos; ++i) {
        IdentificacaoPainelAntigo id;
        id.imei = imei(i);
        id.modelo = 0x99;
        id.versao = 0x10;
        auto p = std::make_unique<SimPainelAntigo>(id);
        p->conectar("127.0.0.1", porta);
        EXPECT_TRUE(p->waitForConnected(EsperaMs));
        paineis.push_back(std::move(p));
    }
    for (auto& p : paineis) p->identificar();
    for (auto& p : paineis) EXPECT_EQ(p->waitForReply(EsperaMs).value_or("<nada>"), "+");
    dm.Acesso().setExecutor(executor());
    ativo = true;
    for (int i = 0; i < Dispositivos / 2; ++i) paineis[i]->desconectar();
    if (fechamNaEspera) {
        EXPECT_TRUE(waitUntil([&] { return ExecutorDoPasse::s_atrasou.load(); }, EsperaMs));
        for (int i = Dispositivos / 2; i < Dispositivos; ++i) paineis[i]->desconectar();
    }

    auto conta = [&](const QString& sql) {
        QSqlQuery q(banco);
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            return conta(
                       "select count(*) from CLIENTE where STATUS = 'OFF-LINE' and IMEI starting with "
                       "'356000000300'") == Dispositivos &&
                   conta("select count(*) from EVENTOS where CONTROLE = 'I' and IMEI starting with '356000000300'") ==
                       2 * Dispositivos;
        },
        EsperaMs));
    instrucoes = executadas;
    // Another pass: the devices the first took off line left the
    // disconnection list together, so none is written a second time.
    testsupport::pause(tempos.supervisaoMs + 500);

    Resultados r;
    QSqlQuery q(banco);
    EXPECT_TRUE(q.exec("select IMEI, STATUS, FALHA_KEEP_ALIVE from CLIENTE where IMEI starting with '356000000300'"));
    while (q.next()) r[q.value(0).toByteArray()] = {q.value(1).toString(), q.value(2).toString(), {}};
    EXPECT_TRUE(
        q.exec("select IMEI, DESCRICAO from EVENTOS where CONTROLE = 'I' and IMEI starting with "
               "'356000000300' order by ID"));
    while (q.next()) r[q.value(0).toByteArray()].eventos << q.value(1).toString();
    q.finish();
    for (auto& p : paineis) p->socket().disconnect(p.get());
    return r;
}

}  // namespace

TEST(SupervisaoEmLote, APassOverManyDevicesStoresTheRowsAndEventsOfOneWriteEachInAFewStatements) {
    int emLote = 0, umAUm = 0;
    const Resultados lote = passaComDispositivos(Gravacao::EmLote, emLote);
    const Resultados cada = passaComDispositivos(Gravacao::UmAUm, umAUm);

    ASSERT_EQ(lote.size(), size_t(Dispositivos));
    for (const auto& [chave, resultado] : lote) {
        EXPECT_EQ(resultado.status, "OFF-LINE") << chave.constData();
        EXPECT_EQ(resultado.falhaKeepAlive, "T") << chave.constData();
        EXPECT_EQ(resultado.eventos, QStringList({"FALHA DE KEEP ALIVE", "CLIENTE DESCONECTADO PELO VELTRA COM"}))
            << chave.constData();
    }
    EXPECT_EQ(lote, cada) << "the same rows as when each device is written on its own";
    EXPECT_LT(emLote, Dispositivos) << "a few statements for all the devices";
    EXPECT_GT(umAUm, 2 * Dispositivos) << "a row and an event per device written on their own";
}

// A pass that runs while the devices the one before took off line still wait
// for their commit leaves them alone: each gets its events once.
TEST(SupervisaoEmLote, APassWhileTheLastOnesWritesWaitForTheirCommitTakesNoDeviceOffLineTwice) {
    int instrucoes = 0, emLote = 0;
    const Resultados lenta = passaComDispositivos(Gravacao::Lenta, instrucoes);
    const Resultados lote = passaComDispositivos(Gravacao::EmLote, emLote);
    ASSERT_EQ(lenta.size(), size_t(Dispositivos));
    EXPECT_EQ(lenta, lote);
}

// Devices taken off line by a pass that close their connections before that
// is stored get their events once.
TEST(SupervisaoEmLote, ADeviceThatClosesWhileItsLeavingIsStoredLeavesOnce) {
    int instrucoes = 0;
    const Resultados r = passaComDispositivos(Gravacao::Lenta, instrucoes, true);
    ASSERT_EQ(r.size(), size_t(Dispositivos));
    for (const auto& [chave, resultado] : r)
        EXPECT_EQ(resultado.eventos, QStringList({"FALHA DE KEEP ALIVE", "CLIENTE DESCONECTADO PELO VELTRA COM"}))
            << chave.constData();
}

namespace {

class AvisoDeConfiguracoesTest : public ReceptorEmExecucao {};

}  // namespace

// Each connected device gets its own row's keep-alive time; one whose row did
// not change gets nothing; the console gets "{".
TEST_F(AvisoDeConfiguracoesTest, TheSettingsNoticeSendsEachConnectedDeviceTheTimeOfItsOwnRow) {
    pasta.addConfigLine("ENDERECOS_SOFTWARE=127.0.0.1");
    inicia();
    std::vector<SimPainelAntigo*> paineis;
    for (int i = 0; i < Dispositivos; ++i) paineis.push_back(&painelAntigoLiberado(imei(i)));
    for (int i = 1; i < Dispositivos; ++i)
        executa(QString("update CLIENTE set TIMEOUT_KEEP_ALIVE_GPRS = %1, TIMEOUT_KEEP_ALIVE_ETHERNET = %1, "
                        "HAB_KEEP_ALIVE_AUT = 0 where ID_PRODUTO = '%2'")
                    .arg(10 + i)
                    .arg(QString::fromLatin1(paineis[i]->chave())));
    SimSoftware& console = conectado<SimSoftware>(TipoSoftware::Console);
    console.anunciar();
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains("Id: VELTRACOM20"); }, EsperaMs));

    console.enviarComando(paineis[0]->chave(), "M");
    EXPECT_EQ(console.waitForReply(EsperaMs), QByteArray("{"));
    for (int i = 1; i < Dispositivos; ++i)
        EXPECT_EQ(paineis[i]->waitForReply(EsperaMs), montarRespostaKeepAliveAntigo(quint8(10 + i - 2))) << i;
    EXPECT_TRUE(paineis[0]->semResposta(400));
}

// Keys beyond one statement's worth are read too, each row under its key.
TEST(LeituraPorChaves, ReadsTheRowsOfManyKeysAndLeavesOutKeysWithoutARow) {
    testsupport::TestDatabase db;
    QSqlDatabase banco = db.open("teste");
    ASSERT_TRUE(QSqlQuery(banco).exec(
        "execute block as declare i integer = 0; begin while (i < 1200) do begin "
        "insert into CLIENTE (ID_PRODUTO, IMEI, TIMEOUT_KEEP_ALIVE_GPRS) values ('K' || :i, :i, mod(:i, 200) + 1); "
        "i = i + 1; end end"));
    QStringList chaves;
    for (int i = 0; i < 1300; i += 3) chaves << "K" + QString::number(i);
    TAcessoBD acesso(banco);
    const QHash<QString, TDispositivo> lidos = TDispositivoDao(acesso).LerPorChaves(chaves);
    EXPECT_EQ(lidos.size(), 400);
    for (int i = 0; i < 1300; i += 3) {
        const QString chave = "K" + QString::number(i);
        ASSERT_EQ(lidos.contains(chave), i < 1200) << i;
        if (i < 1200) {
            EXPECT_EQ(lidos[chave].TimeOut_KeepAlive_GPRS(), i % 200 + 1) << i;
        }
    }
}
