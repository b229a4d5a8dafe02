// Identifications handled many at once, away from the connection that reads
// the sockets: the devices' rows read ahead together, their writes with the
// batch's grouped rows committed by the store; a device that identifies
// again while its event is still being committed; and a device row another
// connection holds locked.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <atomic>

#include "data/TExecutorSQL.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "sim/MensagensAntigas.h"
#include "sim/QuadrosNovos.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using namespace dados;
using namespace rx;
using namespace sim;
using testsupport::waitUntil;

namespace {

constexpr int EsperaMs = 20000;

// The statements of the receiver's main connection, counted.
class ExecutorContado : public TExecutorSQL {
public:
    explicit ExecutorContado(std::atomic<int>& executadas) : m_executadas(executadas) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        ++m_executadas;
        return TExecutorSQL::executa(sql, roda);
    }

private:
    std::atomic<int>& m_executadas;
};

// What the store's connections run: each statement delayed by atrasoMs, and
// the writes held while retemEscritas (at most 20 s; reads go on).
struct RegistroDoArmazenamento {
    std::atomic<int> atrasoMs = 0;
    std::atomic<bool> retemEscritas = false;
    std::atomic<int> escritasRetidas = 0;  // writes waiting now
};

class ExecutorDoArmazenamento : public TExecutorSQL {
public:
    explicit ExecutorDoArmazenamento(RegistroDoArmazenamento& r) : m_r(r) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        if (m_r.atrasoMs > 0) QThread::msleep(m_r.atrasoMs);
        if (!sql.startsWith("select", Qt::CaseInsensitive)) retem();
        TExecutorSQL::executa(sql, roda);
    }

private:
    void retem() {
        QElapsedTimer esperou;
        esperou.start();
        ++m_r.escritasRetidas;
        while (m_r.retemEscritas && esperou.elapsed() < 20000) QThread::msleep(1);
        --m_r.escritasRetidas;
    }

    RegistroDoArmazenamento& m_r;
};

IdentificacaoPainelAntigo painelAntigo(int i) {
    IdentificacaoPainelAntigo id;
    id.imei = "3560000004" + QByteArray::number(10000 + i);
    id.modelo = 0x99;  // ZENTRA20, firmware 1.0: answered "+", no status request
    id.versao = 0x10;
    return id;
}

IdentificacaoNovoProtocolo painelNovo(int i) {
    IdentificacaoNovoProtocolo id;
    id.serie = "00000" + QByteArray::number(50000 + i);
    id.imei = "3570000004" + QByteArray::number(10000 + i);
    return id;
}

// The receiver's data module with the real engine, devices released on
// identification, its device port open at once.
class IdentificacaoEmLoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco = db.open("teste");
        ASSERT_TRUE(QSqlQuery(banco).exec(
            QString("update CONFIGURACAO set PORTA = %1, LIBERAR_DISP_AUTOMATICAMENTE = 'T'").arg(porta)));
    }
    void TearDown() override { desliga(); }

    void inicia() {
        TdmLocal::Tempos tempos;
        tempos.atrasoPortaDispositivosMs = 0;
        dm = std::make_unique<TdmLocal>(tempos, [](IContextoMotor& c) { return std::make_unique<TControle>(c); });
        dm->setPreparoDoArmazenamento([this](TAcessoBD& acesso) {
            acesso.setExecutor(std::make_unique<ExecutorDoArmazenamento>(armazenamento));
        });
        dm->inicia();
        ASSERT_TRUE(waitUntil([&] { return dm->portaDispositivosAberta(); }, EsperaMs));
    }
    // The receiver goes, and the devices' connections with it.
    void desliga() {
        for (auto* lista : {&antigos, &novos})
            for (auto& d : *lista) d->socket().disconnect(d.get());
        antigos.clear();
        novos.clear();
        dm.reset();
    }
    template <class Sim, class Id>
    Sim& conectado(std::vector<std::unique_ptr<SimConexao>>& lista, const Id& id) {
        auto sim = std::make_unique<Sim>(id);
        sim->conectar("127.0.0.1", porta);
        EXPECT_TRUE(sim->waitForConnected(EsperaMs));
        lista.push_back(std::move(sim));
        return static_cast<Sim&>(*lista.back());
    }
    // Every device connects, then every one identifies itself, none waiting
    // for another's answer; answers how many were answered as released.
    int identificaTodos(int porProtocolo) {
        std::vector<QByteArray> quadros;
        for (int i = 0; i < porProtocolo; ++i) {
            conectado<SimPainelAntigo>(antigos, painelAntigo(i));
            conectado<SimPainelNovo>(novos, painelNovo(i));
        }
        for (auto& a : antigos) static_cast<SimPainelAntigo&>(*a).identificar();
        for (auto& n : novos) quadros.push_back(static_cast<SimPainelNovo&>(*n).identificar());
        int liberados = 0;
        for (auto& a : antigos) liberados += a->waitForReply(EsperaMs).value_or("") == "+";
        for (size_t i = 0; i < novos.size(); ++i)
            liberados += isLiberacao(novos[i]->waitForReply(EsperaMs).value_or(""), quadros[i]);
        return liberados;
    }
    QByteArray logDeErros() {
        QFile f(dm->persistencia().arquivoDoDia());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int conta(const QString& sql) {
        QSqlQuery q(banco);
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    QSqlDatabase banco;
    const quint16 porta = testsupport::freePort();
    RegistroDoArmazenamento armazenamento;
    std::unique_ptr<TdmLocal> dm;
    std::vector<std::unique_ptr<SimConexao>> antigos, novos;
};

const QString kDosPaineis = "(IMEI starting with '3560000004' or IMEI starting with '3570000004')";

}  // namespace

// New devices all at once get a row each; after a restart they all come back
// at once and are all identified again, on their own rows, without a
// statement of the main connection per device.
TEST_F(IdentificacaoEmLoteTest, ARestartWithManyDevicesReconnectingAtOnceIdentifiesThemAll) {
    constexpr int PorProtocolo = 60;
    inicia();
    ASSERT_EQ(identificaTodos(PorProtocolo), 2 * PorProtocolo);
    EXPECT_EQ(conta("select count(*) from CLIENTE where " + kDosPaineis), 2 * PorProtocolo);

    desliga();
    inicia();
    ASSERT_EQ(conta("select count(*) from CLIENTE where STATUS = 'ON-LINE' and " + kDosPaineis), 0);
    std::atomic<int> principal = 0;
    dm->Acesso().setExecutor(std::make_unique<ExecutorContado>(principal));
    EXPECT_EQ(identificaTodos(PorProtocolo), 2 * PorProtocolo);

    EXPECT_EQ(conta("select count(*) from CLIENTE where " + kDosPaineis), 2 * PorProtocolo);
    EXPECT_TRUE(waitUntil(
        [&] {
            return conta("select count(*) from CLIENTE where STATUS = 'ON-LINE' and " + kDosPaineis) ==
                   2 * PorProtocolo;
        },
        EsperaMs));
    EXPECT_LT(principal, PorProtocolo / 4) << "the identifications' statements ran on the main connection";
}

// An identification waits for its device's row to be read and its writes to
// be committed; the event and the keep-alive sent right behind it on the same
// connection are answered after it, in their order, with the store slow.
TEST_F(IdentificacaoEmLoteTest, AnIdentificationIsAnsweredBeforeTheMessagesBehindIt) {
    inicia();
    armazenamento.atrasoMs = 40;
    SimPainelNovo& p = conectado<SimPainelNovo>(novos, painelNovo(0));
    const QByteArray id = montarQuadroIdentificacao(p.sequencia().proxima(), p.identificacao(), p.blocoStatus());
    const QByteArray evento = montarQuadroEvento(p.sequencia().proxima(), p.proximoEvento());
    const QByteArray keepAlive = montarQuadroKeepAlive(p.sequencia().proxima());
    p.enviar(id + evento + keepAlive);

    EXPECT_TRUE(isLiberacao(p.waitForReply(EsperaMs).value_or(""), id));
    EXPECT_TRUE(isAckForEvent(p.waitForReply(EsperaMs).value_or(""), evento));
    EXPECT_TRUE(isRespostaKeepAlive(p.waitForReply(EsperaMs).value_or(""), keepAlive));
    EXPECT_EQ(conta("select count(*) from EVENTOS where IMEI = '" + QString::fromLatin1(p.identificacao().imei) + "'"),
              1);
}

// A panel that gets a status request once released gets it after its "+",
// however long the store takes to commit the identification's row.
TEST_F(IdentificacaoEmLoteTest, AStatusRequestNeverOvertakesTheIdentificationsAnswer) {
    inicia();
    IdentificacaoPainelAntigo id = painelAntigo(0);
    id.modelo = 0xA1;  // ZENTRA20/ORVEL of firmware 1.10: asked for its status once released
    id.versao = 0x1A;
    id.flags = 0x05;
    SimPainelAntigo& p = conectado<SimPainelAntigo>(antigos, id);
    armazenamento.retemEscritas = true;
    p.identificar();
    ASSERT_TRUE(waitUntil([&] { return armazenamento.escritasRetidas > 0; }, EsperaMs));
    EXPECT_TRUE(p.semResposta(1500)) << "nothing before the row is committed";
    armazenamento.retemEscritas = false;

    EXPECT_EQ(p.waitForReply(EsperaMs).value_or("<nada>"), "+");
    EXPECT_TRUE(p.waitForReply(EsperaMs).value_or("").startsWith("\xB3\x93")) << "the status request follows";
}

// A device row another connection holds locked (for up to 30 s) holds up
// that device alone: the other device's events, in the same batches as the
// locked device's resends, are stored and acknowledged while the lock is
// held; the locked device's event waits unacknowledged and, once the lock is
// gone, is stored once, without being sent again.
TEST_F(IdentificacaoEmLoteTest, ALockedDeviceRowHoldsUpThatDeviceAlone) {
    constexpr int Eventos = 5;
    constexpr int TravaMs = 30000;
    inicia();
    SimPainelNovo& travado = conectado<SimPainelNovo>(novos, painelNovo(1));
    ASSERT_TRUE(isLiberacao(travado.waitForReply(EsperaMs).value_or(""), travado.identificar()));
    SimPainelNovo& outro = conectado<SimPainelNovo>(novos, painelNovo(3));
    ASSERT_TRUE(isLiberacao(outro.waitForReply(EsperaMs).value_or(""), outro.identificar()));

    QSqlDatabase trava = db.open("trava");
    ASSERT_TRUE(trava.transaction());
    ASSERT_TRUE(QSqlQuery(trava).exec("update CLIENTE set NOME = NOME where ID_PRODUTO = '" +
                                      QString::fromLatin1(travado.chave()) + "'"));
    QElapsedTimer travada;
    travada.start();
    const QByteArray eventoTravado = montarQuadroEvento(travado.sequencia().proxima(), travado.proximoEvento());
    for (int i = 0; i < Eventos; ++i) {
        travado.enviar(eventoTravado);  // sent again with each of the other device's
        const QByteArray evento = outro.enviarEvento(outro.proximoEvento());
        const int resta = int(TravaMs - travada.elapsed());
        ASSERT_TRUE(resta > 0 && isAckForEvent(outro.waitForReply(resta).value_or(""), evento))
            << "event " << i << " of the other device not acknowledged while the lock was held";
    }
    EXPECT_TRUE(travado.respostas().isEmpty());
    ASSERT_TRUE(trava.commit());

    EXPECT_TRUE(isAckForEvent(travado.waitForReply(EsperaMs).value_or(""), eventoTravado));
    EXPECT_EQ(
        conta("select count(*) from EVENTOS where IMEI = '" + QString::fromLatin1(travado.identificacao().imei) + "'"),
        1);
    EXPECT_EQ(
        conta("select count(*) from EVENTOS where IMEI = '" + QString::fromLatin1(outro.identificacao().imei) + "'"),
        Eventos);
}

// A device whose event is handled but still being committed gives up, comes
// back on a new connection and sends the event again behind its
// identification: the resend is taken for the repeat it is (the row read for
// the identification cannot show the event yet), stored once, and
// acknowledged only once the event is committed.
TEST_F(IdentificacaoEmLoteTest, AnEventResentWhileItsCommitIsHeldIsStoredOnce) {
    inicia();
    SimPainelNovo& antes = conectado<SimPainelNovo>(novos, painelNovo(2));
    ASSERT_TRUE(isLiberacao(antes.waitForReply(EsperaMs).value_or(""), antes.identificar()));
    armazenamento.retemEscritas = true;
    const QByteArray evento = montarQuadroEvento(antes.sequencia().proxima(), antes.proximoEvento());
    antes.enviar(evento);
    ASSERT_TRUE(waitUntil([&] { return armazenamento.escritasRetidas > 0; }, EsperaMs));
    antes.socket().abort();

    SimPainelNovo& depois = conectado<SimPainelNovo>(novos, painelNovo(2));
    const QByteArray id =
        montarQuadroIdentificacao(depois.sequencia().proxima(), depois.identificacao(), depois.blocoStatus());
    depois.enviar(id + evento);
    ASSERT_TRUE(waitUntil([&] { return logDeErros().contains("evento foi descartado"); }, EsperaMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(depois.respostas().isEmpty()) << "answered before the event was committed";

    armazenamento.retemEscritas = false;
    EXPECT_TRUE(isLiberacao(depois.waitForReply(EsperaMs).value_or(""), id));
    EXPECT_TRUE(isAckForEvent(depois.waitForReply(EsperaMs).value_or(""), evento));
    EXPECT_EQ(
        conta("select count(*) from EVENTOS where IMEI = '" + QString::fromLatin1(depois.identificacao().imei) + "'"),
        1);
}
