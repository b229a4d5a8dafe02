#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>

#include "data/ConexaoBD.h"
#include "receiver/TdmLocal.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

using namespace dados;
using namespace rx;

using testsupport::waitUntil;

namespace {

// An engine that records what reaches it: "ID" identifies a connection as a
// panel, every later message is answered with "ACK" and the message.
class MotorGravador : public IMotorMensagens {
public:
    MotorGravador(quint16 dispositivos, quint16 programador)
        : m_dispositivos(dispositivos), m_programador(programador) {}

    void AtualizaIPOrigem(const QString&) override {}
    QByteArray CreateNewDevice(std::shared_ptr<TDispositivo>& d, const QByteArray& m, QByteArray&) override {
        recebidas << m;
        if (!m.startsWith("ID")) return {};
        d = std::make_shared<TDispositivo>();
        d->setSituacao(TDispositivo::LIBERADO);
        return "OK";
    }
    QByteArray processaMensagem(std::shared_ptr<TDispositivo>&, const QByteArray& m, QByteArray&) override {
        recebidas << m;
        deDispositivo << m;
        return "ACK" + m;
    }
    void SetObserverDispositivo(IDispositivoListener*) override {}
    QByteArray processaMensagemNovoProtocolo(std::shared_ptr<TDispositivo>&, const QByteArray& q,
                                             QByteArray&) override {
        recebidas << q;
        return {};
    }
    QByteArray RespostaBloqueado(const TDispositivo&, const QByteArray&) override { return {}; }
    void MarcaOnLine(TDispositivo& d) override { d.setStatus(TDispositivo::ON_LINE); }
    bool GerarEventoInterno(TDescricaoEventosInternos, const QString&, const QString&, const QString&,
                            const QString&) override {
        return true;
    }
    quint16 PortaDispositivos() const override { return m_dispositivos; }
    quint16 PortaProgramador() const override { return m_programador; }
    void RecarregaConfiguracoes() override {}
    void EventosExternosMudaram() override { ++eventosExternos; }
    void EsqueceUltimosEventos() override {}
    void IniciaRecepcao() override {}

    QList<QByteArray> recebidas;
    QList<QByteArray> deDispositivo;  // those handled as messages of an identified connection
    int eventosExternos = 0;

private:
    quint16 m_dispositivos, m_programador;
};

QByteArray quadro(const QByteArray& corpo) {
    QByteArray q = "{" + QByteArray(1, char(corpo.size() + 3)) + corpo;
    char x = 0;
    for (char c : q) x ^= c;
    return q + x;
}

class TdmLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        tempos.atrasoPortaDispositivosMs = 300;
        tempos.limites.maxAgeMs = 400;
    }
    void inicia() {
        dm = std::make_unique<TdmLocal>(tempos, [this](IContextoMotor&) {
            auto m = std::make_unique<MotorGravador>(portaDispositivos, portaProgramador);
            motor = m.get();
            return m;
        });
        dm->inicia();
    }
    // A connection to a port of the receiver, identified as a panel.
    std::unique_ptr<QTcpSocket> conecta(quint16 porta, bool identifica = true) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost("127.0.0.1", porta);
        EXPECT_TRUE(s->waitForConnected(5000));
        if (identifica) {
            s->write("ID");
            EXPECT_TRUE(recebe(*s, "OK"));
        }
        return s;
    }
    static bool recebe(QTcpSocket& s, const QByteArray& esperado) {
        QByteArray lido;
        const bool ok = waitUntil([&] {
            lido += s.readAll();
            return lido.contains(esperado);
        });
        return ok;
    }

    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    TdmLocal::Tempos tempos;
    quint16 portaDispositivos = testsupport::freePort();
    quint16 portaProgramador = testsupport::freePort();
    MotorGravador* motor = nullptr;
    std::unique_ptr<TdmLocal> dm;
};

}  // namespace

TEST_F(TdmLocalTest, ProgrammerPortOpensAtOnceAndDevicePortAfterTheDelay) {
    inicia();
    EXPECT_TRUE(dm->portaProgramadorAberta());
    EXPECT_FALSE(dm->portaDispositivosAberta());
    conecta(portaProgramador);
    EXPECT_TRUE(waitUntil([&] { return dm->portaDispositivosAberta(); }, 5000));
    conecta(portaDispositivos);
}

TEST_F(TdmLocalTest, MessagesReachTheEngineWholeWhateverTheReads) {
    inicia();
    auto s = conecta(portaProgramador);
    for (char c : quadro("1A")) {  // one byte a write
        s->write(&c, 1);
        s->flush();
        QCoreApplication::processEvents();
    }
    s->write(quadro("2B") + quadro("3C"));  // two frames in one write
    s->write("!123456 keep alive");
    ASSERT_TRUE(recebe(*s, "ACK!123456 keep alive"));
    EXPECT_EQ(motor->recebidas.mid(1),
              (QList<QByteArray>{quadro("1A"), quadro("2B"), quadro("3C"), "!123456 keep alive"}));
}

TEST_F(TdmLocalTest, PartialMessageIsDroppedAfterItsBoundAndTheConnectionGoesOn) {
    inicia();
    auto s = conecta(portaProgramador);
    s->write(quadro("12345678").left(5));  // a frame that never completes
    testsupport::pause(tempos.limites.maxAgeMs + 100);
    EXPECT_EQ(motor->recebidas.size(), 1);  // only the identification
    s->write("#next");
    EXPECT_TRUE(recebe(*s, "ACK#next"));
}

TEST_F(TdmLocalTest, StopReceivingDropsDevicePortDataOnly) {
    tempos.atrasoPortaDispositivosMs = 0;
    inicia();
    ASSERT_TRUE(waitUntil([&] { return dm->portaDispositivosAberta(); }));
    auto dispositivo = conecta(portaDispositivos);
    auto programador = conecta(portaProgramador);
    dm->pararDeReceber();
    dispositivo->write("#evento");
    programador->write("#ainda");
    ASSERT_TRUE(recebe(*programador, "ACK#ainda"));
    EXPECT_FALSE(motor->recebidas.contains("#evento"));
    EXPECT_EQ(dispositivo->bytesAvailable(), 0);
}

TEST_F(TdmLocalTest, AnUnwritableLogFolderDoesNotStopReception) {
    QFile bloqueio(pasta.path() + "LOGS");  // a file where the folder should be
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    QStringList avisos;
    inicia();
    QObject::connect(dm.get(), &TdmLocal::aviso, [&](const QString& m) { avisos << m; });
    auto s = conecta(portaProgramador);
    s->write("#evento");
    EXPECT_TRUE(recebe(*s, "ACK#evento"));
    EXPECT_FALSE(avisos.isEmpty());
}

// A device port already taken is reported as taken by another program, unless
// the receiver's own programmer port holds it.
TEST_F(TdmLocalTest, ADevicePortInUseNamesWhoHoldsIt) {
    QTcpServer outro;
    ASSERT_TRUE(outro.listen(QHostAddress::Any, portaDispositivos));
    struct Caso {
        const char* nome;
        quint16 programador;
        const char* esperado;
    } casos[] = {
        {"another program", portaProgramador, "outro software"},
        {"the programmer port", portaDispositivos, "por este receptor"},
    };
    tempos.atrasoPortaDispositivosMs = 0;
    for (const Caso& c : casos) {
        if (c.programador == portaDispositivos) outro.close();
        portaProgramador = c.programador;
        QStringList avisos;
        inicia();
        QObject::connect(dm.get(), &TdmLocal::aviso, [&](const QString& m) { avisos << m; });
        EXPECT_TRUE(waitUntil([&] { return avisos.filter(QString::number(portaDispositivos)).size() > 0; }, 5000))
            << c.nome;
        EXPECT_TRUE(avisos.join('\n').contains(c.esperado)) << c.nome << ": " << avisos.join('\n').toStdString();
        dm.reset();
    }
}

// A message without a length of its own, cut by the end of the connection, is
// handled as its identified device's, at once, while other connections go on.
TEST_F(TdmLocalTest, TheLastMessageOfAClosedConnectionIsHandledAsItsDevices) {
    inicia();
    auto outra = conecta(portaProgramador);
    auto s = conecta(portaProgramador);
    s->write("#ultima");
    s->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return motor->deDispositivo.contains("#ultima"); }));
    outra->write("#depois");
    EXPECT_TRUE(recebe(*outra, "ACK#depois"));
}

// The event loop kept busy between two pieces of a message of event blocks
// makes no pause: what the line sent without pausing is one message.
TEST_F(TdmLocalTest, ALoopKeptBusyDoesNotCutAMessageOfBlocksInTwo) {
    tempos.limites.longPauseMs = 100;
    inicia();
    auto s = conecta(portaProgramador);
    s->write("%um");
    ASSERT_TRUE(s->waitForBytesWritten(2000));
    testsupport::pause(10);  // read, and waiting for its pause
    s->write(" dois");
    ASSERT_TRUE(s->waitForBytesWritten(2000));
    QThread::msleep(150);  // busy: the loop reads " dois" only now
    ASSERT_TRUE(recebe(*s, "ACK%um dois"));
    EXPECT_FALSE(motor->deDispositivo.contains("%um"));
}

// The data module closes its connection (as it does when the connection is
// lost and opened again, and at exit) and opens it again while another
// connection posts the events it listens to without a pause: ending the
// subscription against a delivery neither hangs nor crashes, and after the
// reopenings the events arrive again.
TEST_F(TdmLocalTest, ClosedAndReopenedWhileAnotherConnectionPostsEvents) {
    std::atomic<bool> parar = false;
    std::atomic<int> postados = 0;
    std::unique_ptr<QThread> postador(QThread::create([&] {
        {
            QSqlDatabase banco = AbreBancoCompartilhado(db.config(), {"SYSDBA", "test"}, "postador");
            TAcessoBD acesso(banco);
            while (!parar) {
                acesso.ExecutaSQL("execute block as begin post_event 'EVENTOS_EXTERNOS'; end");
                ++postados;
            }
        }
        QSqlDatabase::removeDatabase("postador");
    }));
    postador->start();
    ASSERT_TRUE(waitUntil([&] { return postados > 10; }));
    for (int ciclo = 0; ciclo < 60; ++ciclo) {
        inicia();
        // Half the ends come right after the subscription, during its first delivery.
        if (ciclo % 2 == 0) {
            ASSERT_TRUE(waitUntil([&] { return motor->eventosExternos > 0; })) << "cycle " << ciclo;
        }
        dm.reset();
    }
    parar = true;
    postador->wait();
}
