#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>

#include "data/TAcessoBD.h"
#include "data/TEventoDao.h"
#include "receiver/IContextoMotor.h"
#include "receiver/TdmLocal.h"
#include "support/ExecutorRetido.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using namespace dados;
using namespace rx;
using testsupport::ExecutorRetido;

using testsupport::waitUntil;

namespace {

// An engine whose messages "EV..." store an event named by the message (with
// the batch's grouped writes) and are answered "ACK" and the message, or
// "NAK" and the message when it could not be stored; every other message
// stores nothing and is answered "ACK" and the message. "ID" identifies.
class MotorDeEventos : public IMotorMensagens {
public:
    explicit MotorDeEventos(IContextoMotor& contexto) : m_eventos(contexto.Acesso()) {}

    void AtualizaIPOrigem(const QString&) override {}
    QByteArray CreateNewDevice(std::shared_ptr<TDispositivo>& d, const QByteArray& m, QByteArray&) override {
        if (!m.startsWith("ID")) return {};
        d = std::make_shared<TDispositivo>();
        d->setSituacao(TDispositivo::LIBERADO);
        return "OK";
    }
    QByteArray processaMensagem(std::shared_ptr<TDispositivo>&, const QByteArray& m, QByteArray&) override {
        recebidas << m;
        if (!m.startsWith("EV")) return "ACK" + m;
        TEvento e = TEvento::Interno("3253", QString::fromLatin1(m), "0000", "000", "00");
        e.setNome(QString::fromLatin1(m));
        try {
            m_eventos.criarComNovoID(e);
        } catch (const EErroBancoDados&) {
            return "NAK" + m;
        }
        return "ACK" + m;
    }
    void SetObserverDispositivo(IDispositivoListener*) override {}
    QByteArray processaMensagemNovoProtocolo(std::shared_ptr<TDispositivo>&, const QByteArray&, QByteArray&) override {
        return {};
    }
    QByteArray RespostaBloqueado(const TDispositivo&, const QByteArray&) override { return {}; }
    void MarcaOnLine(TDispositivo& d) override { d.setStatus(TDispositivo::ON_LINE); }
    bool GerarEventoInterno(TDescricaoEventosInternos, const QString&, const QString&, const QString&,
                            const QString&) override {
        return true;
    }
    quint16 PortaDispositivos() const override { return 0; }
    quint16 PortaProgramador() const override { return porta; }
    void RecarregaConfiguracoes() override {}
    void EventosExternosMudaram() override {}
    void EsqueceUltimosEventos() override {}
    void IniciaRecepcao() override {}

    quint16 porta = 0;
    QList<QByteArray> recebidas;  // the messages of identified connections, as cut

private:
    TEventoDao m_eventos;
};


// The receiver's data module on the programmer port, with the engine above
// and a store that can be held.
class ArmazenamentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TdmLocal::Tempos tempos;
        tempos.limites.pauseMs = 30;
        dm = std::make_unique<TdmLocal>(tempos, [this](IContextoMotor& contexto) {
            auto m = std::make_unique<MotorDeEventos>(contexto);
            m->porta = porta;
            motor = m.get();
            return m;
        });
        dm->setPreparoDoArmazenamento(
            [this](TAcessoBD& acesso) { acesso.setExecutor(std::make_unique<ExecutorRetido>(retido)); });
        QObject::connect(dm.get(), &TdmLocal::aviso, [this](const QString& m) { avisos << m; });
        dm->inicia();
    }
    void TearDown() override { retido = false; }

    std::unique_ptr<QTcpSocket> conecta() {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost("127.0.0.1", porta);
        EXPECT_TRUE(s->waitForConnected(5000));
        s->write("ID");
        EXPECT_TRUE(recebe(*s, "OK"));
        lido[s.get()].clear();
        return s;
    }
    // Waits until what the connection received contains esperado; answers
    // everything it received after its identification.
    bool recebe(QTcpSocket& s, const QByteArray& esperado, int ms = 5000) {
        return waitUntil(
            [&] {
                lido[&s] += s.readAll();
                return lido[&s].contains(esperado);
            },
            ms);
    }
    QByteArray recebido(QTcpSocket& s) {
        QCoreApplication::processEvents();
        return lido[&s] += s.readAll();
    }
    QStringList eventosGravados() {
        const TClientDataSet linhas =
            TAcessoBD(db.open("leitura"))
                .ExecutaLeitura("select NOME from EVENTOS where NOME starting with 'EV' order by NOME");
        QStringList nomes;
        for (int i = 0; i < linhas.RecordCount(); ++i) nomes << linhas.Texto(i, "NOME");
        return nomes;
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    quint16 porta = testsupport::freePort();
    std::atomic<bool> retido = false;
    MotorDeEventos* motor = nullptr;
    std::unique_ptr<TdmLocal> dm;
    QStringList avisos;
    QHash<QTcpSocket*, QByteArray> lido;
};

}  // namespace

// While an event waits for the store's commit, a keep-alive of another
// connection is answered at once, and one of the event's own connection
// waits behind the event's answer: each connection's answers keep the order
// of its messages.
TEST_F(ArmazenamentoTest, AKeepAliveWaitsOnlyForAnEventOfItsOwnConnection) {
    auto comEvento = conecta();
    auto outra = conecta();
    retido = true;
    comEvento->write("EV1");
    ASSERT_TRUE(waitUntil([&] { return motor->recebidas.contains("EV1"); }));
    testsupport::pause(60);
    comEvento->write("#ka1");
    outra->write("#ka2");

    EXPECT_TRUE(recebe(*outra, "ACK#ka2"));
    ASSERT_TRUE(waitUntil([&] { return motor->recebidas.contains("#ka1"); }));
    testsupport::pause(100);
    EXPECT_EQ(recebido(*comEvento), "");  // neither the event's answer nor the keep-alive's yet

    retido = false;
    ASSERT_TRUE(recebe(*comEvento, "ACK#ka1"));
    EXPECT_EQ(recebido(*comEvento), "ACKEV1ACK#ka1");
    EXPECT_EQ(eventosGravados(), QStringList{"EV1"});
}

// Reading goes on while the store commits: two messages without a length of
// their own, sent with a pause between them, are two messages.
TEST_F(ArmazenamentoTest, APauseCutsTwoMessagesWhileTheStoreIsBusy) {
    auto s = conecta();
    retido = true;
    s->write("EV1");
    ASSERT_TRUE(waitUntil([&] { return motor->recebidas.contains("EV1"); }));
    s->write("#um");
    ASSERT_TRUE(s->waitForBytesWritten(2000));
    testsupport::pause(150);
    s->write("#dois");
    ASSERT_TRUE(waitUntil([&] { return motor->recebidas.contains("#dois"); }));

    EXPECT_EQ(motor->recebidas, (QList<QByteArray>{"EV1", "#um", "#dois"}));
    retido = false;
    EXPECT_TRUE(recebe(*s, "ACKEV1ACK#umACK#dois"));
}

// The events gathered while the store was busy go to it together; one that
// cannot be stored fails their group, and the others are stored and
// acknowledged all the same, the bad one answered as when stored alone.
TEST_F(ArmazenamentoTest, AGroupWithOneUnstorableEventStoresAndAcknowledgesTheOthers) {
    {
        TAcessoBD acesso(db.open("gatilho"));
        acesso.ExecutaSQL("create exception E_EVENTO 'evento recusado'");
        acesso.ExecutaSQL(
            "create trigger EVENTO_RECUSADO for EVENTOS before insert position 10 as begin "
            "if (new.NOME = 'EV3') then exception E_EVENTO; end");
    }
    std::vector<std::unique_ptr<QTcpSocket>> conexoes;
    for (int i = 0; i < 5; ++i) conexoes.push_back(conecta());
    retido = true;
    conexoes[0]->write("EV0");  // held by the store: the others gather behind it
    ASSERT_TRUE(waitUntil([&] { return motor->recebidas.contains("EV0"); }));
    for (int i = 1; i < 5; ++i) conexoes[size_t(i)]->write("EV" + QByteArray::number(i));
    ASSERT_TRUE(waitUntil([&] { return motor->recebidas.size() == 5; }));
    retido = false;

    for (int i = 0; i < 5; ++i) {
        const QByteArray esperado = (i == 3 ? "NAKEV" : "ACKEV") + QByteArray::number(i);
        EXPECT_TRUE(recebe(*conexoes[size_t(i)], esperado)) << i;
        EXPECT_EQ(recebido(*conexoes[size_t(i)]), esperado) << i;
    }
    EXPECT_EQ(eventosGravados(), (QStringList{"EV0", "EV1", "EV2", "EV4"}));
    EXPECT_EQ(avisos.filter("Falha ao gravar um lote de mensagens").size(), 1);
}
