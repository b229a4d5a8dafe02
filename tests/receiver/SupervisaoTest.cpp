// The supervision of the devices: end to end against the receiver program,
// with the devices' keep-alive minutes counted in seconds and a fast pass;
// and the disconnect command in the data module itself.
#include "receiver/TdmLocal.h"
#include "sim/MensagensAntigas.h"
#include "sim/SimPainelAntigo.h"
#include "support/ReceptorEmExecucao.h"

using namespace dados;
using namespace rx;
using namespace sim;
using testsupport::waitUntil;

namespace {

// A test calls inicia first, then painel for each device; painel returns only once the receiver's
// answer, or its silence, has been checked. Outcomes are read back from the database through
// eventos and cliente, so a test sees what was stored, not what the receiver holds in memory.
class SupervisaoTest : public ReceptorEmExecucao {
protected:
    // Keep-alive limits of new devices, in minutes (a minute lasts a second here).
    void inicia(int keepAlive, int desconectar, bool liberarAutomaticamente = true) {
        // Written before the receiver starts, so that the devices it creates take these limits.
        // The marker %1 stands twice and both are replaced by keepAlive, so GPRS and Ethernet
        // share one limit; the third argument decides whether a new device is released or left
        // pending.
        executa(QString("update CONFIGURACAO set TIMEOUT_KEEP_ALIVE_GPRS_DEFAULT = %1, "
                        "TIMEOUT_KEEP_ALIVE_ETHE_DEFAULT = %1, TIMEOUT_DESCONECTAR_DEFAULT = %2, "
                        "LIBERAR_DISP_AUTOMATICAMENTE = '%3'")
                    .arg(keepAlive)
                    .arg(desconectar)
                    .arg(liberarAutomaticamente ? "T" : "F"));
        // The environment has to be set before the base class starts the receiver. With a scale of
        // 60, a limit of 1 minute passes in one second, and a pass every 100 ms makes a pause of
        // 400 ms cover several of them.
        qputenv("VELTRACOM_RX_ESCALA_TEMPO", "60");
        qputenv("VELTRACOM_RX_SUPERVISAO_MS", "100");
        ReceptorEmExecucao::inicia();
    }
    void TearDown() override {
        // These variables belong to the whole test process, so they would otherwise reach
        // receivers started by later tests.
        qunsetenv("VELTRACOM_RX_ESCALA_TEMPO");
        qunsetenv("VELTRACOM_RX_SUPERVISAO_MS");
        ReceptorEmExecucao::TearDown();
    }
    // A ZENTRA20 panel of firmware 1.0 (no status request), identified.
    SimPainelAntigo& painel(const QByteArray& imei, const QByteArray& respostaEsperada = "+") {
        IdentificacaoPainelAntigo id;
        id.imei = imei;
        id.modelo = 0x99;
        id.versao = 0x10;
        SimPainelAntigo& p = conectado<SimPainelAntigo>(id);
        p.identificar();
        // An empty expected answer means that silence is the right outcome, checked over 300 ms;
        // otherwise the answer must match byte for byte, and no answer shows up as "<nada>" in the
        // failure.
        if (respostaEsperada.isEmpty())
            EXPECT_TRUE(p.semResposta(300));
        else
            EXPECT_EQ(p.waitForReply(EsperaMs).value_or("<nada>"), respostaEsperada);
        return p;
    }
    // Counts by IMEI, not by connection, so two panels with one IMEI share their events. The
    // account and the description must match exactly; the description is read as UTF-8 because one
    // of them has accented letters.
    int eventos(const SimPainelAntigo& p, const char* descricao) {
        return conta(QString("select count(*) from EVENTOS where CONTROLE = 'I' and IMEI = '%1' and CONTA = '1234' "
                             "and DESCRICAO = '%2'")
                         .arg(QString::fromLatin1(p.identificacao().imei), QString::fromUtf8(descricao)));
    }
    // The column's name is put into the statement's text, since SQL parameters stand for values
    // and not for names. The row is found by the device's key.
    QString cliente(const SimPainelAntigo& p, const QString& coluna) {
        return le(
            QString("select %1 from CLIENTE where ID_PRODUTO = '%2'").arg(coluna, QString::fromLatin1(p.chave())));
    }
};

// These must equal the stored DESCRICAO letter for letter: a difference would make eventos answer
// 0, and the checks that expect 0 would then pass without proving anything.
constexpr const char* Falha = "FALHA DE KEEP ALIVE";
constexpr const char* Restauracao = "RESTAURAÇÃO DE KEEP ALIVE";
constexpr const char* Desconectado = "CLIENTE DESCONECTADO PELO VELTRA COM";

}  // namespace

// The fault is due after one second and the disconnection only after thirty, so the device stays
// on line throughout and the fault and its restoration can be seen apart from a disconnection.
TEST_F(SupervisaoTest, ASilentDeviceRaisesItsKeepAliveFaultOnceAndItsRestorationWhenItSpeaksAgain) {
    inicia(1, 30);
    SimPainelAntigo& p = painel("356000000000101");

    ASSERT_TRUE(waitUntil([&] { return eventos(p, Falha) == 1; }, EsperaMs));
    EXPECT_EQ(cliente(p, "FALHA_KEEP_ALIVE"), "T") << "a restoration is due";
    testsupport::pause(400);  // several passes
    EXPECT_EQ(eventos(p, Falha), 1);
    EXPECT_EQ(eventos(p, Restauracao), 0);
    EXPECT_EQ(cliente(p, "STATUS"), "ON-LINE");

    // The answer is awaited but the restoration is then read at once: its event has to be in the
    // database by the time the panel gets its answer.
    p.enviarKeepAlive();
    ASSERT_TRUE(p.waitForReply(EsperaMs));
    EXPECT_EQ(eventos(p, Restauracao), 1);
    EXPECT_EQ(eventos(p, Falha), 1);
}

// Both limits are one second. One panel keeps its connection open and says nothing, the other
// closes it, and both must end with the same row and the same two events, each stored once.
TEST_F(SupervisaoTest, SilentAndClosedDevicesGoOffLineOnceTheirDisconnectionTimeHasPassed) {
    inicia(1, 1);
    SimPainelAntigo& silencioso = painel("356000000000102");
    SimPainelAntigo& fechado = painel("356000000000103");
    fechado.desconectar();
    // Long enough for about two passes, yet well short of the one second after which the device
    // may go off line.
    testsupport::pause(200);
    EXPECT_EQ(cliente(fechado, "STATUS"), "ON-LINE") << "a closed connection waits for its disconnection time";

    EXPECT_TRUE(silencioso.waitForDisconnected(EsperaMs)) << "the receiver closes the silent connection";
    ASSERT_TRUE(waitUntil([&] { return cliente(fechado, "STATUS") == "OFF-LINE"; }, EsperaMs));
    testsupport::pause(400);  // several passes
    for (SimPainelAntigo* p : {&silencioso, &fechado}) {
        EXPECT_EQ(cliente(*p, "STATUS"), "OFF-LINE");
        EXPECT_EQ(eventos(*p, Falha), 1);
        EXPECT_EQ(eventos(*p, Desconectado), 1);
    }
}

// The disconnection limit of thirty seconds is out of reach here, so if the first connection
// closes it is because the second one took its place.
TEST_F(SupervisaoTest, ADeviceThatReconnectsWhileItsSilentConnectionIsOpenReplacesItWithOneRestoration) {
    inicia(1, 30);
    SimPainelAntigo& primeira = painel("356000000000104");
    ASSERT_TRUE(waitUntil([&] { return eventos(primeira, Falha) == 1; }, EsperaMs));

    SimPainelAntigo& segunda = painel("356000000000104");
    EXPECT_TRUE(primeira.waitForDisconnected(EsperaMs));
    testsupport::pause(300);  // several passes
    // Both panels have the same IMEI, so these counts cover the two connections together: one
    // restoration in all, and no disconnection event from the closing of the older one.
    EXPECT_EQ(eventos(segunda, Restauracao), 1);
    EXPECT_EQ(eventos(segunda, Desconectado), 0);
    EXPECT_EQ(cliente(segunda, "STATUS"), "ON-LINE") << "the older connection does not take the device off line";
    EXPECT_EQ(cliente(segunda, "FALHA_KEEP_ALIVE"), "F");
}

// Automatic release is off, so the new device is stored as pending. The test then changes the row
// behind the receiver's back, and the save that takes the device off line must write the status
// without putting the old SITUACAO back.
TEST_F(SupervisaoTest, AReleaseMadeInTheDatabaseWhileThePendingDeviceIsConnectedSurvivesTheReceiversSave) {
    inicia(1, 1, false);
    SimPainelAntigo& p = painel("356000000000105", {});
    // A pending device gets no answer to wait for: its row is there once the receiver's batch is committed.
    ASSERT_TRUE(waitUntil([&] { return cliente(p, "SITUACAO") == "PENDENTE"; }, EsperaMs))
        << cliente(p, "SITUACAO").toStdString();
    executa(QString("update CLIENTE set SITUACAO = 'LIBERADO' where ID_PRODUTO = '%1'").arg(p.chave()));

    EXPECT_TRUE(p.waitForDisconnected(EsperaMs)) << "taken off line and saved by the receiver";
    // Read without waiting: the row must already be stored when the panel sees its connection
    // close.
    EXPECT_EQ(cliente(p, "SITUACAO"), "LIBERADO");
    EXPECT_EQ(cliente(p, "STATUS"), "OFF-LINE");
    EXPECT_EQ(eventos(p, Desconectado), 0) << "no event for a device the receiver holds as pending";
}

namespace {

// An engine that identifies "<" as the console and "ID" followed by six
// characters as a module of that identifier.
class MotorDeTeste : public IMotorMensagens {
public:
    // The second port is chosen here too, so that the listener the test does not use cannot meet a
    // port already taken.
    explicit MotorDeTeste(quint16 porta) : m_porta(porta), m_portaProgramador(testsupport::freePort()) {}
    void AtualizaIPOrigem(const QString&) override {}
    // For other bytes the device is left as it came. The answer is empty in each case, so the "L"
    // the console reads later cannot come from here.
    QByteArray CreateNewDevice(std::shared_ptr<TDispositivo>& d, const QByteArray& m, QByteArray&) override {
        if (m == "<") d = std::make_shared<TDispositivo>(TDispositivo::Software("VELTRACOM20"));
        if (m.startsWith("ID")) d = std::make_shared<TDispositivo>(TDispositivo::Modulo(m.mid(2), true));
        return {};
    }
    QByteArray processaMensagem(std::shared_ptr<TDispositivo>&, const QByteArray&, QByteArray&) override { return {}; }
    void SetObserverDispositivo(IDispositivoListener*) override {}
    QByteArray processaMensagemNovoProtocolo(std::shared_ptr<TDispositivo>&, const QByteArray&, QByteArray&) override {
        return {};
    }
    QByteArray RespostaBloqueado(const TDispositivo&, const QByteArray&) override { return {}; }
    void MarcaOnLine(TDispositivo& d) override { d.setStatus(TDispositivo::ON_LINE); }
    bool GerarEventoInterno(TDescricaoEventosInternos tipo, const QString&, const QString&, const QString&,
                            const QString&) override {
        // Keeps the types in the order they were asked for and stores nothing in a database; the
        // test compares the whole list.
        gerados << tipo;
        return true;
    }
    quint16 PortaDispositivos() const override { return m_porta; }
    quint16 PortaProgramador() const override { return m_portaProgramador; }
    void RecarregaConfiguracoes() override {}
    void EventosExternosMudaram() override {}
    void EsqueceUltimosEventos() override {}
    void IniciaRecepcao() override {}

    QList<TDescricaoEventosInternos> gerados;

private:
    quint16 m_porta, m_portaProgramador;
};

}  // namespace

TEST(ComandoDesconectar, DisconnectsTheNamedDeviceAfterTheAskingHandlerAndAnswersL) {
    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    const quint16 porta = testsupport::freePort();
    TdmLocal::Tempos tempos;
    tempos.atrasoPortaDispositivosMs = 0;
    // The engine belongs to dm; this plain pointer only lets the test read gerados, and is good
    // while dm lives.
    MotorDeTeste* motor = nullptr;
    TdmLocal dm(tempos, [&](IContextoMotor&) {
        auto m = std::make_unique<MotorDeTeste>(porta);
        motor = m.get();
        return m;
    });
    dm.inicia();
    ASSERT_TRUE(waitUntil([&] { return dm.portaDispositivosAberta(); }));
    auto conecta = [&](const QByteArray& identificacao) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost("127.0.0.1", porta);
        EXPECT_TRUE(s->waitForConnected(5000));
        s->write(identificacao);
        return s;
    };
    auto console = conecta("<");
    auto modulo = conecta("ID123456");
    quint64 ordemConsole = 0;
    ASSERT_TRUE(waitUntil([&] {
        int identificadas = 0;
        // Returning false lets the walk go on to the next connection, which the count of 2 depends
        // on. The console is later named by its ordem, not by a pointer to its connection.
        dm.Conexoes().ParaCadaConexao([&](TConexao& c) {
            ++identificadas;
            if (c.dispositivo->IsVeltracom()) ordemConsole = c.ordem;
            return false;
        });
        return identificadas == 2;
    }));

    bool executou = false;
    // The unknown device is asked for first, so an answer to that request would come ahead of the
    // "L" and make the exact comparison below fail.
    dm.Supervisao().ExecutaComando([&] {
        executou = true;
        dm.Supervisao().ExecutaMudancaDeDispositivo("654321", ordemConsole);  // no such device: no answer
        dm.Supervisao().ExecutaMudancaDeDispositivo("123456", ordemConsole);
    });
    // Must be checked before the next waitUntil, which gives the queued command its chance to run.
    EXPECT_FALSE(executou) << "the command runs after the handler that asked for it";
    ASSERT_TRUE(waitUntil([&] { return modulo->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(waitUntil([&] { return console->bytesAvailable() > 0; }));
    EXPECT_EQ(console->readAll(), "L");
    // One event for the whole test: neither the unknown device nor the console produces another.
    EXPECT_EQ(motor->gerados, QList{TDescricaoEventosInternos::intCliente_Desconectado_Servidor});
}
