// The transmitter program end to end: the built ServicoVeltracomTX2 on a copy
// of the database, its COM port mapped to a pseudo-terminal at whose other end
// a simulated monitoring software reads the frames and answers them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "data/TAcessoBD.h"
#include "platform/EnvironmentVariables.h"
#include "platform/IniFile.h"
#include "platform/MessageBus.h"
#include "support/ChildProcess.h"
#include "support/TestDatabase.h"
#include "transmitter/ReceptorSimulado.h"

using namespace dados;
using namespace txtest;

namespace {

constexpr int kCom = 7;  // the COM number the settings name; config.ini maps it to the pseudo-terminal
const QByteArray ACK(1, '\x06');

struct Evento {
    int id;
    const char* conta;
    const char* evento;
    const char* usuario;
    const char* particao;
};

std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

class ServicoTx : public ::testing::Test {
protected:
    ServicoTx() {
        static int contador = 0;
        m_prefixo = QStringLiteral("txtest-%1-%2-").arg(getpid()).arg(++contador);
        qputenv(platform::env::kBusPrefix.name, m_prefixo.toLocal8Bit());  // so this process talks to that program
        m_db.useForAccessObject();
    }

    ~ServicoTx() override {
        if (m_programa.state() != QProcess::NotRunning) {
            m_programa.kill();
            m_programa.waitForFinished(5000);
        }
    }

    static void sql(const QString& texto, const QVariantList& parametros = {}) {
        TAcessoBD::getInstance().ExecutaSQL(texto, parametros);
    }

    static QString valor(const QString& texto, const QVariantList& parametros = {}) {
        const TClientDataSet dados = TAcessoBD::getInstance().ExecutaLeitura(texto, parametros);
        return dados.IsEmpty() ? QString() : dados.Texto(0, dados.Campos().first());
    }

    static void monitoramento(int protocolo, int freqHeartbeat, int aposFalha, int tentativas) {
        sql("update MONITORAMENTO set PORTA_SERIAL = ?, PROTOCOLO = ?, FREQ_HEARTBEAT = ?, "
            "FREQ_HEARTBEAT_APOS_FALHA = ?, NUM_TENTATIVAS_HEARTBEAT = ?",
            {kCom, protocolo, freqHeartbeat, aposFalha, tentativas});
    }

    // Stored together, as events that arrive together are.
    static void insereEventos(const QList<Evento>& eventos) {
        TAcessoBD::getInstance().EmTransacao([&] {
            for (const Evento& e : eventos)
                sql("insert into EVENTOS (ID, CONTA, EVENTO, USUARIO, PARTICAO) values (?, ?, ?, ?, ?)",
                    {e.id, e.conta, e.evento, e.usuario, e.particao});
        });
    }

    static QString enviado(int id) { return valor("select ENVIADO from EVENTOS where ID = ?", {id}); }
    static QString habEnviar(int id) { return valor("select HAB_ENVIAR from EVENTOS where ID = ?", {id}); }
    static QString falhaComunicacao() { return valor("select FALHA_COMUNICACAO from STATUS"); }

    // atrasoEnvioMs: how long after start sending is allowed; dispositivo:
    // the path config.ini gives the COM port, when not the receiver's own.
    void inicia(const ReceptorSimulado& receptor, int atrasoEnvioMs = 0, const QString& dispositivo = {}) {
        platform::IniFile ini(m_home.filePath("config.ini"));
        ini.writeString(QString::fromUtf8("CONFIGURAÇÕES"), "DB_IP", "");
        ini.writeString(QString::fromUtf8("CONFIGURAÇÕES"), "PATH_DB", m_db.folder());
        ini.writeString("PORTAS_SERIAIS", QStringLiteral("COM%1").arg(kCom),
                        dispositivo.isEmpty() ? receptor.dispositivo() : dispositivo);
        ini.save();

        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(platform::env::kHome.name, m_home.path());
        ambiente.insert(platform::env::kBusPrefix.name, m_prefixo);
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        ambiente.insert(platform::env::kTxAtrasoEnvioMs.name, QString::number(atrasoEnvioMs));
        m_programa.setProcessEnvironment(ambiente);
        m_programa.setProcessChannelMode(QProcess::ForwardedChannels);
        testsupport::endWithTest(m_programa);
        m_programa.start(SERVICO_TX, {});
        ASSERT_TRUE(m_programa.waitForStarted());
    }

    // The first heartbeat, answered: from then on events go out.
    static void respondePrimeiroHeartBeat(ReceptorSimulado& receptor) {
        const std::optional<QByteArray> quadro = receptor.proximoQuadro();
        ASSERT_TRUE(quadro.has_value());
        ASSERT_TRUE(receptor.ehHeartBeat(*quadro)) << hex(*quadro);
        receptor.responde(ACK);
    }

    // The next frame, which must be an event.
    static QByteArray proximoEvento(ReceptorSimulado& receptor) {
        const std::optional<QByteArray> quadro = receptor.proximoQuadro();
        EXPECT_TRUE(quadro.has_value());
        EXPECT_FALSE(quadro && receptor.ehHeartBeat(*quadro)) << hex(quadro.value_or(""));
        return quadro.value_or("");
    }

    // The next frame, which must be a heartbeat.
    static void proximoHeartBeat(ReceptorSimulado& receptor) {
        const std::optional<QByteArray> quadro = receptor.proximoQuadro();
        ASSERT_TRUE(quadro.has_value());
        EXPECT_TRUE(receptor.ehHeartBeat(*quadro)) << hex(*quadro);
    }

    QByteArray logTx() const {
        QByteArray tudo;
        const QDir pasta(m_home.filePath("LOGSTX"));
        for (const QString& nome : pasta.entryList(QDir::Files)) {
            QFile arq(pasta.filePath(nome));
            if (arq.open(QIODevice::ReadOnly)) tudo += arq.readAll();
        }
        return tudo;
    }

    bool logTxContem(const QByteArray& texto) const {
        return esperaAte([&] { return logTx().contains(texto); });
    }

    testsupport::TestDatabase m_db;
    QTemporaryDir m_home;
    QString m_prefixo;
    QProcess m_programa;
};

// ---------------------------------------------------------------------------
// The four receiver formats

struct Formato {
    const char* nome;
    int protocolo;
    QByteArray heartBeat;
    QByteArray eventos[3];  // events 10, 11, 12 below
    int prefixoHora;        // MCDI starts with "hh:nn  dd/mm  "
};

const Formato kFormatos[] = {
    {"SurGard",
     0,
     "1011           @    \x14",
     {"5011 180472E40101003\x14", "5011 189ABCE13003017\x14", "5011 180472R13002005\x14"},
     0},
    {"Ademco685",
     1,
     "\n11 OKAY @\r",
     {"\n11 0472 18 E401 01 U003  \r", "\n11 9ABC 18 E130 03 C017  \r", "\n11 0472 18 R130 02 C005  \r"},
     0},
    {"MCDI",
     2,
     "\n11 OKAY @\r",
     {"11 0472 18 E401 01 003\r", "11 9ABC 18 E130 03 017\r", "11 0472 18 R130 02 005\r"},
     14},
    {"CMPlus",
     3,
     "'$50000181602000000000C",
     {QByteArray("$5047218140101003\0\0\0\0\x0B", 22), QByteArray("$59ABC18113003017\0\0\0\0\x73", 22),
      QByteArray("$5047218313002005\0\0\0\0\x0B", 22)},
     0},
};

void PrintTo(const Formato& f, std::ostream* os) { *os << f.nome; }

class FormatosTx : public ServicoTx, public ::testing::WithParamInterface<Formato> {};

TEST_P(FormatosTx, PendingEventsGoOutInIdOrderEachMarkedSentByItsAcknowledgement) {
    const Formato& f = GetParam();
    monitoramento(f.protocolo, 2, 1, 9);
    insereEventos({{12, "0472", "3130", "5", "2"}, {10, "0472", "1401", "003", "01"}, {11, "9ABC", "1130", "17", "3"}});
    ReceptorSimulado receptor(f.protocolo);
    inicia(receptor);

    // Nothing goes out before the monitoring software has answered a heartbeat.
    const std::optional<QByteArray> heartBeat = receptor.proximoQuadro();
    ASSERT_TRUE(heartBeat.has_value());
    EXPECT_EQ(*heartBeat, f.heartBeat) << hex(*heartBeat);
    EXPECT_EQ(enviado(10), "F");
    receptor.responde(ACK);

    const int ids[] = {10, 11, 12};
    const QRegularExpression horaEData("^\\d\\d:\\d\\d  \\d\\d/\\d\\d  $");
    for (int i = 0; i < 3; ++i) {
        const QByteArray quadro = proximoEvento(receptor);
        if (f.prefixoHora) {
            EXPECT_TRUE(horaEData.match(QString::fromLatin1(quadro.left(f.prefixoHora))).hasMatch()) << hex(quadro);
        }
        EXPECT_EQ(quadro.mid(f.prefixoHora), f.eventos[i]) << "event " << ids[i] << ": " << hex(quadro);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(enviado(ids[j]), j < i ? "T" : "F") << "event " << ids[j] << " while " << ids[i] << " awaits";
        receptor.responde(ACK);
        EXPECT_TRUE(esperaAte([&] { return enviado(ids[i]) == "T"; })) << ids[i];
        EXPECT_TRUE(logTxContem("Dados: " + quadro + "\r\n")) << "raw record of event " << ids[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Formatos, FormatosTx, ::testing::ValuesIn(kFormatos),
                         [](const ::testing::TestParamInfo<Formato>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Acknowledgements, permissions, heartbeat, window messages, settings

TEST_F(ServicoTx, EventLeftUnacknowledgedIsTheNextFrameAfterTheNextAcknowledgement) {
    monitoramento(0, 1, 1, 9);
    ReceptorSimulado receptor(0);
    inicia(receptor);
    respondePrimeiroHeartBeat(receptor);

    insereEventos({{30, "1234", "1130", "001", "01"}, {31, "1234", "3130", "001", "01"}});
    const QByteArray evento30 = proximoEvento(receptor);
    EXPECT_EQ(evento30, "5011 181234E13001001\x14");

    // No answer: the heartbeat comes next; its acknowledgement marks nothing...
    proximoHeartBeat(receptor);
    receptor.responde(ACK);
    // ...and sends the event again.
    EXPECT_EQ(proximoEvento(receptor), evento30);
    EXPECT_EQ(enviado(30), "F");

    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(30) == "T"; }));
    EXPECT_EQ(proximoEvento(receptor), "5011 181234R13001001\x14");
    EXPECT_EQ(enviado(31), "F");
    receptor.responde("x*y");  // an acknowledgement character anywhere in the answer
    EXPECT_TRUE(esperaAte([] { return enviado(31) == "T"; }));
}

TEST_F(ServicoTx, RefusedEventsAreMarkedNeverToBeSentAndSkipped) {
    monitoramento(0, 2, 1, 9);
    sql("insert into EVENTOS_EXTERNOS (COD_EVENTO, DESCRICAO, ENVIAR) values ('1130', 'DISPARO DA ZONA', 'F')");
    ReceptorSimulado receptor(0);
    inicia(receptor);
    respondePrimeiroHeartBeat(receptor);

    // Permissions are read at each decision: this one changes while the program runs.
    sql("update EVENTOS_INTERNOS set PERMISSAO_FALHA_PC = 'F'");
    insereEventos({{40, "0001", "1130", "004", "01"},  // refused: EVENTOS_EXTERNOS
                   {41, "0001", "1401", "002", "01"},
                   {42, "0002", "1255", "000", "00"},  // refused: the FALHA_PC code
                   {43, "0001", "3130", "004", "01"}});

    // The database event of the new events starts the send.
    EXPECT_EQ(proximoEvento(receptor), "5011 180001E40101002\x14");
    receptor.responde(ACK);
    EXPECT_EQ(proximoEvento(receptor), "5011 180001R13001004\x14");
    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(43) == "T"; }));

    EXPECT_EQ(enviado(41), "T");
    for (int recusado : {40, 42}) {
        EXPECT_EQ(habEnviar(recusado), "F") << recusado;
        EXPECT_EQ(enviado(recusado), "F") << recusado;
    }
}

TEST_F(ServicoTx, UnansweredHeartbeatsRaiseTheLinkFailureAndTheFirstAnswerClearsIt) {
    monitoramento(0, 3, 1, 1);  // every 3 s, every 1 s after one went unanswered; failure past 1
    ReceptorSimulado receptor(0);
    inicia(receptor);
    QElapsedTimer relogio;

    proximoHeartBeat(receptor);  // unanswered: counted at the next tick
    relogio.start();
    EXPECT_EQ(falhaComunicacao(), "F");
    proximoHeartBeat(receptor);  // the second unanswered one is past the allowed attempt
    const qint64 aposFalha = relogio.restart();
    EXPECT_GE(aposFalha, 900);
    EXPECT_LT(aposFalha, 2500);  // the after-failure interval, not the normal one
    EXPECT_EQ(falhaComunicacao(), "T");

    receptor.responde(ACK);
    relogio.restart();
    EXPECT_TRUE(esperaAte([] { return falhaComunicacao() == "F"; }));
    for (int i = 0; i < 2; ++i) {
        proximoHeartBeat(receptor);  // answered: back to the normal interval
        EXPECT_GE(relogio.elapsed(), 2900) << i;
        receptor.responde(ACK);
        relogio.restart();
    }
    EXPECT_EQ(falhaComunicacao(), "F");
}

TEST_F(ServicoTx, WindowMessagesStopSendingAllowItAgainAndCloseTheProgram) {
    using namespace platform;
    monitoramento(0, 1, 1, 9);
    sql("insert into EVENTOS_EXTERNOS (COD_EVENTO, DESCRICAO, ENVIAR) values ('1130', 'DISPARO DA ZONA', 'F')");
    insereEventos({{50, "0050", "1401", "001", "01"}});
    ReceptorSimulado receptor(0);
    inicia(receptor, 1500);
    ASSERT_TRUE(esperaAte([] { return windowExists(kJanelaTransmissor); }));

    // Stopped before the delay after start has passed: the end of the delay does not lift the stop.
    ASSERT_TRUE(sendMessage(kJanelaTransmissor, CMD_PARAR_ENVIAR_EVENTO).handled());
    for (int i = 0; i < 3; ++i) {  // heartbeats go on, answered, past the delay; nothing else is sent
        proximoHeartBeat(receptor);
        receptor.responde(ACK);
    }
    proximoHeartBeat(receptor);
    EXPECT_EQ(enviado(50), "F");

    ASSERT_TRUE(sendMessage(kJanelaTransmissor, CMD_REINICIAR_ENVIAR_EVENTO).handled());
    EXPECT_EQ(proximoEvento(receptor), "5011 180050E40101001\x14");  // at once, ahead of the next heartbeat

    // An event sent before the stop is still marked by its acknowledgement.
    ASSERT_TRUE(sendMessage(kJanelaTransmissor, CMD_PARAR_ENVIAR_EVENTO).handled());
    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(50) == "T"; }));

    insereEventos({{51, "0051", "1130", "002", "01"}, {52, "0052", "1401", "001", "01"}});
    proximoHeartBeat(receptor);
    receptor.responde(ACK);
    proximoHeartBeat(receptor);  // left unanswered
    EXPECT_EQ(habEnviar(51), "T");
    EXPECT_EQ(enviado(52), "F");

    // Allowed again while a heartbeat awaits its answer: the refused event is
    // marked and the next one goes out in the same turn.
    ASSERT_TRUE(sendMessage(kJanelaTransmissor, CMD_REINICIAR_ENVIAR_EVENTO).handled());
    EXPECT_EQ(proximoEvento(receptor), "5011 180052E40101001\x14");
    EXPECT_EQ(habEnviar(51), "F");
    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(52) == "T"; }));

    ASSERT_TRUE(sendMessage(kJanelaTransmissor, CMD_FECHAR_TX_EVENTOS).handled());
    EXPECT_TRUE(esperaAte([&] { return m_programa.state() == QProcess::NotRunning; }));
    EXPECT_EQ(m_programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_programa.exitCode(), 0);
}

TEST_F(ServicoTx, SettingsTheLinkCannotUseKeepThePortClosedWithALogLineUntilTheyChange) {
    monitoramento(0, 1, 1, 0);  // failure at the first unanswered heartbeat
    sql("update MONITORAMENTO set COMUNICACAO_ATIVADA = 'S'");
    ReceptorSimulado receptor(0);
    inicia(receptor);
    EXPECT_TRUE(logTxContem("comunica\xE7\xE3o ativada com valor \"S\" desconhecido"));

    // The console changes the settings: reloaded at once.
    sql("update MONITORAMENTO set COMUNICACAO_ATIVADA = 'T', STOPBIT = 1");
    EXPECT_TRUE(logTxContem("1,5 bits de parada n\xE3o s\xE3o suportados"));
    sql("update MONITORAMENTO set STOPBIT = 0, PROTOCOLO = 7");
    EXPECT_TRUE(logTxContem("protocolo 7 desconhecido"));

    // Heartbeats went unanswered all along, though none was written.
    EXPECT_TRUE(esperaAte([] { return falhaComunicacao() == "T"; }));
    EXPECT_TRUE(receptor.semDados());

    sql("update MONITORAMENTO set PROTOCOLO = 0");
    proximoHeartBeat(receptor);
    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return falhaComunicacao() == "F"; }));
}

}  // namespace

// ---------------------------------------------------------------------------
// Lost links

const QByteArray kEvento10 = "5011 180472E40101003\x14";

// Started without its database, the program stays up, sends nothing, and
// once the database is there goes on by itself.
TEST_F(ServicoTx, StartedWithTheDatabaseAbsentItWaitsAndSendsOnceItIsThere) {
    monitoramento(0, 2, 1, 9);
    insereEventos({{10, "0472", "1401", "003", "01"}});
    const QString fora = m_db.path() + ".ausente";
    ASSERT_TRUE(QFile::rename(m_db.path(), fora));
    ReceptorSimulado receptor(0);
    inicia(receptor);
    ASSERT_TRUE(logTxContem("banco de dados ("));
    EXPECT_TRUE(receptor.semDados());

    ASSERT_TRUE(QFile::rename(fora, m_db.path()));
    ASSERT_TRUE(logTxContem("banco de dados restabelecida."));
    respondePrimeiroHeartBeat(receptor);
    EXPECT_EQ(proximoEvento(receptor), kEvento10);
    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(10) == "T"; }));
    EXPECT_EQ(m_programa.state(), QProcess::Running);
}
