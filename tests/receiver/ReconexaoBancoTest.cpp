// End to end on a Firebird server of the test's own: the server stops and
// starts again while a device sends events, and the receiver comes back by
// itself.
#include <QSqlError>
#include <QTimer>
#include <algorithm>
#include <map>

#include "sim/MensagensAntigas.h"
#include "sim/QuadrosNovos.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "support/ReceptorEmExecucao.h"
#include "support/ServidorFirebird.h"

using namespace sim;

namespace {

// One device that sends its events one after another, as devices do: the
// current event again every ReenvioMs until it is acknowledged, then the next
// one at the next step. A reply that comes while no event awaits one (a late
// reply to a resend) is not taken for the next event's.
class Remetente {
public:
    static constexpr int ReenvioMs = 2000;
    using Montagem = std::function<QByteArray(int n)>;  // the message of event n
    using Confirmacao = std::function<bool(const QByteArray& resposta, const QByteArray& enviada)>;

    Remetente(SimConexao& conexao, QByteArray imei, Montagem monta, Confirmacao confirma)
        : m_conexao(conexao), m_imei(std::move(imei)), m_monta(std::move(monta)), m_confirma(std::move(confirma)) {
        m_ligacao = QObject::connect(&conexao, &SimConexao::respostaRecebida, [this](const QByteArray& r) {
            if (m_enviada.isEmpty() || !m_confirma(r, m_enviada)) return;
            ++m_confirmados;
            m_enviada.clear();
            m_desde.start();
        });
        m_desde.start();
    }
    ~Remetente() { QObject::disconnect(m_ligacao); }

    // Sends the next event (while enviando), or the current one again when
    // its acknowledgement is overdue.
    void passo(bool enviando) {
        if (m_enviada.isEmpty()) {
            if (!enviando) return;
            m_enviada = m_monta(m_confirmados + 1);
        } else if (m_desde.elapsed() < ReenvioMs) {
            return;
        }
        m_conexao.enviar(m_enviada);
        m_desde.start();
    }

    int confirmados() const { return m_confirmados; }  // events 1 to this were acknowledged
    bool aguardando() const { return !m_enviada.isEmpty(); }
    const QByteArray& imei() const { return m_imei; }
    bool conectado() const { return m_conexao.isConectado(); }

private:
    SimConexao& m_conexao;
    QByteArray m_imei;
    Montagem m_monta;
    Confirmacao m_confirma;
    QMetaObject::Connection m_ligacao;
    int m_confirmados = 0;
    QByteArray m_enviada;   // the event awaiting its acknowledgement; empty between events
    QElapsedTimer m_desde;  // since the last send, or since the acknowledgement
};

class ReconexaoBancoTest : public ReceptorEmExecucao {
protected:
    void SetUp() override {
        ReceptorEmExecucao::SetUp();
        banco.close();  // from now on the database is the server's alone
        servidor.inicia();
        servidor.escreveConfig(pasta.path(), db.folder());
        banco = servidor.abre(db.path(), "viaServidor");
    }

    // The event of zone n, sent again every second (as devices do) until it
    // is acknowledged or the time is up.
    static bool confirmado(SimPainelAntigo& p, int n) {
        EventoAntigo e;
        e.usuarioZona = QByteArray::number(n).rightJustified(3, '0');
        const QByteArray mensagem = montarBlocoEvento(e);
        QElapsedTimer tempo;
        tempo.start();
        while (tempo.elapsed() < EsperaMs) {
            p.enviar(mensagem);
            const auto resposta = p.waitForReply(1000);
            if (resposta && p.isAckFor(*resposta, mensagem)) return true;
        }
        return false;
    }

    // The connections the receiver holds on the server.
    int conexoesDoReceptor() {
        return conta(
            QString("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1").arg(programa.processId()));
    }
    bool noLog(const char* texto) { return logDoDia().contains(latin1(texto)); }
    // The sender of an old-protocol panel's events (event n: zone n).
    static std::unique_ptr<Remetente> remetenteAntigo(SimPainelAntigo& p, const QByteArray& imei) {
        auto bloco = [](int n) {
            EventoAntigo e;
            e.usuarioZona = QByteArray::number(n).rightJustified(3, '0');
            return montarBlocoEvento(e);
        };
        auto confirma = [&p](const QByteArray& r, const QByteArray& enviada) { return p.isAckFor(r, enviada); };
        return std::make_unique<Remetente>(p, imei, bloco, confirma);
    }

    testsupport::ServidorFirebird servidor;
};

}  // namespace

// Events acknowledged before the stop and after the start are each stored
// once; meanwhile nothing is acknowledged and the device keeps its
// connection; afterwards its 'K' closes its connection as before; the loss
// and the return are logged once each.
TEST_F(ReconexaoBancoTest, ServerStoppedAndStartedTheReceiverResumesByItself) {
    inicia();
    SimPainelAntigo& p = painelAntigoLiberado("356000000000091");
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(confirmado(p, n)) << n;

    servidor.para();
    EventoAntigo duranteAQueda;
    duranteAQueda.usuarioZona = "004";
    p.enviar(montarBlocoEvento(duranteAQueda));
    EXPECT_FALSE(p.waitForReply(2000).has_value()) << "acknowledged without a database";
    servidor.inicia();

    for (int n = 4; n <= 6; ++n) EXPECT_TRUE(confirmado(p, n)) << n;
    EXPECT_EQ(p.socket().state(), QAbstractSocket::ConnectedState);
    p.enviar("K");  // the panel leaves: the receiver closes its connection
    EXPECT_TRUE(p.waitForDisconnected(EsperaMs)) << "'K' after the restart left the connection open";

    banco.close();
    banco = servidor.abre(db.path(), "depoisDaVolta");
    const QString doPainel = "CONTA = '1234' and EVENTO = '1130'";
    EXPECT_EQ(conta("select count(*) from EVENTOS where " + doPainel), 6);
    EXPECT_EQ(conta("select count(distinct USUARIO) from EVENTOS where " + doPainel), 6);
    const QByteArray log = logDoDia();
    EXPECT_EQ(log.count(latin1("Sem conexão com o banco de dados")), 1) << log.toStdString();
    EXPECT_EQ(log.count(latin1("Conexão com o banco de dados restabelecida.")), 1);
}

// 50 devices, half of each protocol, send events without pause while the
// server stops for a few seconds and starts again: the receiver acknowledges
// nothing meanwhile, keeps every connection, resumes by itself, stores each
// acknowledged event exactly once and no event twice, and logs the loss and
// the return once each, and not each message it could not handle meanwhile.
TEST_F(ReconexaoBancoTest, UnderLoadEveryAcknowledgedEventIsStoredOnceAcrossTheRestart) {
    constexpr int PorProtocolo = 25;
    inicia();
    std::vector<std::unique_ptr<Remetente>> remetentes;
    for (int i = 0; i < PorProtocolo; ++i) {
        const QByteArray imei = "35600000000" + QByteArray::number(1000 + i);
        remetentes.push_back(remetenteAntigo(painelAntigoLiberado(imei), imei));
    }
    for (int i = 0; i < PorProtocolo; ++i) {
        const QByteArray imei = "35700000000" + QByteArray::number(1000 + i);
        SimPainelNovo& p = painelNovoLiberado(QByteArray::number(2000000000 + i), imei);
        auto quadro = [&p](int n) {
            EventoNovo e;
            e.numero = quint32(n);
            e.usuarioZona = QByteArray::number(n).rightJustified(3, '0');
            return montarQuadroEvento(p.sequencia().proxima(), e);
        };
        auto confirma = [](const QByteArray& r, const QByteArray& enviado) { return isAckForEvent(r, enviado); };
        remetentes.push_back(std::make_unique<Remetente>(p, imei, quadro, confirma));
    }
    bool enviando = true;
    QTimer passos;
    QObject::connect(&passos, &QTimer::timeout, [&] {
        for (auto& r : remetentes) r->passo(enviando);
    });
    passos.start(20);
    auto confirmados = [&] {
        std::vector<int> c;
        for (const auto& r : remetentes) c.push_back(r->confirmados());
        return c;
    };
    // Every device has had `mais` events acknowledged beyond `base`.
    auto alemDe = [&](const std::vector<int>& base, int mais) {
        for (size_t i = 0; i < remetentes.size(); ++i)
            if (remetentes[i]->confirmados() < base[i] + mais) return false;
        return true;
    };

    ASSERT_TRUE(testsupport::waitUntil([&] { return alemDe(std::vector<int>(remetentes.size()), 3); }, 2 * EsperaMs));
    servidor.para();
    testsupport::pause(1000);  // the replies to what was committed before the stop arrive
    const std::vector<int> naQueda = confirmados();
    testsupport::pause(3000);
    EXPECT_EQ(confirmados(), naQueda) << "acknowledged without a database";
    servidor.inicia();
    EXPECT_TRUE(testsupport::waitUntil([&] { return alemDe(naQueda, 5); }, 3 * EsperaMs))
        << "the receiver did not resume acknowledging every device";
    enviando = false;
    testsupport::pause(Remetente::ReenvioMs);  // what is on its way is handled
    passos.stop();

    banco.close();
    banco = servidor.abre(db.path(), "depoisDaVolta");
    for (const auto& r : remetentes) {
        EXPECT_TRUE(r->conectado()) << r->imei().constData();
        QSqlQuery q(banco);
        q.prepare("select USUARIO, count(*) from EVENTOS where IMEI = ? and EVENTO = '1130' group by USUARIO");
        q.addBindValue(QString::fromLatin1(r->imei()));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        std::map<int, int> vezes;  // event number: rows
        while (q.next()) vezes[q.value(0).toInt()] = q.value(1).toInt();
        for (int n = 1; n <= r->confirmados(); ++n)
            EXPECT_EQ(vezes[n], 1) << r->imei().constData() << ": acknowledged event " << n;
        for (const auto& [n, linhas] : vezes) EXPECT_LE(linhas, 1) << r->imei().constData() << ": event " << n;
    }
    const QByteArray log = logDoDia();
    EXPECT_EQ(log.count(latin1("Sem conexão com o banco de dados")), 1) << log.toStdString();
    EXPECT_EQ(log.count(latin1("Conexão com o banco de dados restabelecida.")), 1);
    // The messages that came meanwhile are dropped without a line each.
    EXPECT_EQ(log.count(latin1("Mensagem não tratada")), 0);
    EXPECT_LE(log.count(latin1("Falha ao gravar um lote de mensagens")), 1);
}

// Connections the receiver opened before the server stopped and did not use
// while it was away are as dead as those it did: once the server is back,
// none of them may cost the messages handed to it. Twenty panels load both
// stores before the stop; afterwards they leave one after another with 'K'
// (a message no device sends again) while the stores take their batches:
// every connection closes, and the outage is logged once.
TEST_F(ReconexaoBancoTest, AfterTheReturnEveryPanelsKClosesItsConnection) {
    constexpr int Paineis = 20;
    inicia();
    std::vector<SimPainelAntigo*> paineis;
    std::vector<std::unique_ptr<Remetente>> remetentes;
    for (int i = 0; i < Paineis; ++i) {
        const QByteArray imei = "35800000000" + QByteArray::number(1000 + i);
        paineis.push_back(&painelAntigoLiberado(imei));
        remetentes.push_back(remetenteAntigo(*paineis.back(), imei));
    }
    bool enviando = true;
    QTimer passos;
    QObject::connect(&passos, &QTimer::timeout, [&] {
        for (auto& r : remetentes) r->passo(enviando);
    });
    passos.start(5);
    // Its own, the reader's and both stores'.
    ASSERT_TRUE(testsupport::waitUntil([&] { return conexoesDoReceptor() >= 4; }, 3 * EsperaMs));
    enviando = false;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return std::ranges::none_of(remetentes, [](const auto& r) { return r->aguardando(); }); }, EsperaMs));
    passos.stop();

    servidor.para();
    EventoAntigo duranteAQueda;
    duranteAQueda.usuarioZona = "999";
    paineis[0]->enviar(montarBlocoEvento(duranteAQueda));
    ASSERT_TRUE(testsupport::waitUntil([&] { return noLog("Sem conexão com o banco de dados"); }, EsperaMs));
    servidor.inicia();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return noLog("Conexão com o banco de dados restabelecida."); }, 3 * EsperaMs));

    for (SimPainelAntigo* p : paineis) {
        p->enviar("K");
        testsupport::pause(10);  // a few at a time: the batches go to both stores
    }
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return std::ranges::none_of(paineis, [](const SimPainelAntigo* p) { return p->isConectado(); }); },
        EsperaMs));
    for (size_t i = 0; i < paineis.size(); ++i)
        EXPECT_FALSE(paineis[i]->isConectado()) << "panel " << i << ": 'K' after the restart left it connected";
    const QByteArray log = logDoDia();
    EXPECT_EQ(log.count(latin1("Sem conexão com o banco de dados")), 1) << log.toStdString();
}
