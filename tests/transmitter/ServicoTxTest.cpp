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
#include <QTimer>
#include <functional>
#include <memory>

#include "data/TAcessoBD.h"
#include "platform/EnvironmentVariables.h"
#include "platform/IniFile.h"
#include "platform/MessageBus.h"
#include "support/ChildProcess.h"
#include "support/ServidorFirebird.h"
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
        testsupport::endWhatTheTestStarted();
        qputenv(platform::env::kBusPrefix.name, m_prefixo.toLocal8Bit());  // so this process talks to that program
        m_db.useForAccessObject();
    }

    ~ServicoTx() override {
        m_db.close();  // before the program is killed (see TestDatabase::close)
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
        const QString secao = QString::fromUtf8("CONFIGURAÇÕES");
        ini.writeString(secao, "DB_IP", m_servidor ? "127.0.0.1" : "");
        ini.writeString(secao, "PATH_DB", m_db.folder());
        if (m_servidor) {
            ini.writeString(secao, "DB_Porta", QString::number(m_servidor->porta()));
            ini.writeString(secao, "DB_SENHA", "test");
        }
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

    // Answers every frame atrasoMs after it came, for duracaoMs: the frames,
    // each with when it came (ms from the call).
    static QList<std::pair<qint64, QByteArray>> respondeComAtraso(ReceptorSimulado& receptor, int atrasoMs,
                                                                  int duracaoMs) {
        QList<std::pair<qint64, QByteArray>> quadros;
        QObject respostas;  // its end cancels the answers still to come
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < duracaoMs) {
            const std::optional<QByteArray> quadro = receptor.proximoQuadro(int(duracaoMs - relogio.elapsed()));
            if (!quadro) break;
            quadros.append({relogio.elapsed(), *quadro});
            QTimer::singleShot(atrasoMs, &respostas, [&receptor] { receptor.responde(ACK); });
        }
        return quadros;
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
    testsupport::ServidorFirebird* m_servidor = nullptr;  // the program's database through it, when set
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

    // No answer: its answer may still come late, so heartbeats come next
    // until three in a row are answered; their acknowledgements mark nothing...
    for (int i = 0; i < 3; ++i) {
        proximoHeartBeat(receptor);
        receptor.responde(ACK);
    }
    // ...and the third sends the event again.
    EXPECT_EQ(proximoEvento(receptor), evento30);
    EXPECT_EQ(enviado(30), "F");

    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(30) == "T"; }));
    EXPECT_EQ(proximoEvento(receptor), "5011 181234R13001001\x14");
    EXPECT_EQ(enviado(31), "F");
    receptor.responde("x*y");  // an acknowledgement character anywhere in the answer
    EXPECT_TRUE(esperaAte([] { return enviado(31) == "T"; }));
}

TEST_F(ServicoTx, ASecondTransmitterEndsAtOnceHavingWrittenNothing) {
    monitoramento(0, 1, 1, 9);
    ReceptorSimulado receptor(0);
    inicia(receptor);
    respondePrimeiroHeartBeat(receptor);
    insereEventos({{40, "1234", "1130", "001", "01"}});
    proximoEvento(receptor);  // left unanswered: nobody may mark it

    const struct {
        const char* nome;
        QString prefixo;
    } casos[] = {{"same folder, another bus prefix", "outro-" + m_prefixo}, {"same bus", m_prefixo}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir outraPasta;
        QProcess segundo;
        QProcessEnvironment ambiente = m_programa.processEnvironment();
        ambiente.insert(platform::env::kBusPrefix.name, caso.prefixo);
        if (caso.prefixo == m_prefixo) ambiente.insert(platform::env::kHome.name, outraPasta.path());
        segundo.setProcessEnvironment(ambiente);
        testsupport::endWithTest(segundo);
        segundo.start(SERVICO_TX, {});
        ASSERT_TRUE(segundo.waitForFinished(10000));
        EXPECT_EQ(segundo.exitCode(), 1);
        EXPECT_TRUE(QString::fromLocal8Bit(segundo.readAllStandardError())
                        .contains(QString::fromUtf8("Outro transmissor já está em execução.")));
    }
    EXPECT_TRUE(logTx().contains(QString::fromUtf8("Outro transmissor já está em execução.").toLatin1()));
    EXPECT_EQ(enviado(40), "F");
    EXPECT_EQ(m_programa.state(), QProcess::Running);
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
    monitoramento(0, 5, 1, 1);  // every 5 s; a 1 s wait for an answer; failure past 1
    ReceptorSimulado receptor(0);
    inicia(receptor);
    QElapsedTimer relogio;

    proximoHeartBeat(receptor);  // unanswered: counted at the next tick
    relogio.start();
    EXPECT_EQ(falhaComunicacao(), "F");
    proximoHeartBeat(receptor);  // the second unanswered one is past the allowed attempt
    // Its 1 s wait and then twice that of a quiet line, not the normal interval.
    const qint64 aposFalha = relogio.restart();
    EXPECT_GE(aposFalha, 2900);
    EXPECT_LT(aposFalha, 4500);
    EXPECT_EQ(falhaComunicacao(), "T");

    receptor.responde(ACK);
    relogio.restart();
    EXPECT_TRUE(esperaAte([] { return falhaComunicacao() == "F"; }));
    for (int i = 0; i < 2; ++i) {
        proximoHeartBeat(receptor);  // answered: back to the normal interval
        EXPECT_GE(relogio.elapsed(), 4900) << i;
        receptor.responde(ACK);
        relogio.restart();
    }
    EXPECT_EQ(falhaComunicacao(), "F");
}

TEST_F(ServicoTx, WindowMessagesStopSendingAllowItAgainAndCloseTheProgram) {
    using namespace platform;
    monitoramento(0, 1, 5, 9);  // 5 s to answer: room for the messages sent while a heartbeat awaits
    sql("insert into EVENTOS_EXTERNOS (COD_EVENTO, DESCRICAO, ENVIAR) values ('1130', 'DISPARO DA ZONA', 'F')");
    insereEventos({{50, "0050", "1401", "001", "01"}});
    ReceptorSimulado receptor(0);
    inicia(receptor, 1500);
    ASSERT_TRUE(esperaAte([] { return windowExists(kJanelaTransmissor); }));

    // Stopped before the delay after start has passed: the end of the delay does not lift the stop.
    ASSERT_TRUE(sendMessage(kJanelaTransmissor, CMD_PARAR_ENVIAR_EVENTO).handled());
    for (int i = 0; i < 4; ++i) {  // heartbeats go on, answered, past the delay; nothing else is sent
        proximoHeartBeat(receptor);
        receptor.responde(ACK);
    }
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
    proximoHeartBeat(receptor);  // awaits its answer
    EXPECT_EQ(habEnviar(51), "T");
    EXPECT_EQ(enviado(52), "F");

    // Allowed again while a heartbeat awaits its answer: at the answer the
    // refused event is marked and the next one goes out in the same turn.
    ASSERT_TRUE(sendMessage(kJanelaTransmissor, CMD_REINICIAR_ENVIAR_EVENTO).handled());
    receptor.responde(ACK);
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

// ---------------------------------------------------------------------------
// Answers later than the wait for them

struct Atraso {
    const char* nome;
    int protocolo;
    int atrasoMs;
};

void PrintTo(const Atraso& a, std::ostream* os) { *os << a.nome; }

class RespostasAtrasadasTx : public ServicoTx, public ::testing::WithParamInterface<Atraso> {};

TEST_P(RespostasAtrasadasTx, NoEventIsMarkedWithoutItsOwnAnswer) {
    const Atraso& a = GetParam();
    monitoramento(a.protocolo, 1, 2, 1);  // a heartbeat every 1 s, 2 s to answer, failure past 1
    insereEventos({{60, "0472", "1401", "003", "01"}, {61, "0472", "3130", "005", "02"}});
    ReceptorSimulado receptor(a.protocolo);
    inicia(receptor);
    respondePrimeiroHeartBeat(receptor);  // promptly: the first event goes out

    const QList<std::pair<qint64, QByteArray>> quadros = respondeComAtraso(receptor, a.atrasoMs, 15000);
    ASSERT_GE(quadros.size(), 3);
    const QByteArray evento60 = quadros[0].second;
    EXPECT_FALSE(receptor.ehHeartBeat(evento60)) << hex(evento60);
    for (qsizetype i = 1; i < quadros.size(); ++i) {
        EXPECT_TRUE(receptor.ehHeartBeat(quadros[i].second)) << i << ": " << hex(quadros[i].second);
        // Answers that come within the quiet line are all dropped: each frame
        // has its 2 s wait, then twice that of a quiet line.
        if (a.atrasoMs < 6000) EXPECT_GE(quadros[i].first - quadros[i - 1].first, 5800) << i;
    }
    EXPECT_EQ(enviado(60), "F");
    EXPECT_EQ(enviado(61), "F");
    EXPECT_TRUE(esperaAte([] { return falhaComunicacao() == "T"; }));
    if (a.atrasoMs < 6000) {  // every answer came while the line was quiet
        EXPECT_TRUE(logTxContem("Resposta fora do prazo descartada: 06"));
        EXPECT_TRUE(logTxContem("respondeu fora do prazo: eventos retidos"));
    }

    // Prompt answers again (the frame that went last may still find its
    // answer late): after at least three heartbeats answered in time, each
    // event goes out and is marked by its own answer.
    int heartBeats = 0;
    std::optional<QByteArray> quadro;
    while ((quadro = receptor.proximoQuadro()) && receptor.ehHeartBeat(*quadro) && heartBeats < 10) {
        receptor.responde(ACK);
        ++heartBeats;
    }
    EXPECT_GE(heartBeats, 3);
    EXPECT_EQ(quadro.value_or(""), evento60);
    EXPECT_EQ(enviado(60), "F");
    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(60) == "T"; }));
    proximoEvento(receptor);
    EXPECT_EQ(enviado(61), "F");
    receptor.responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(61) == "T"; }));
    EXPECT_EQ(falhaComunicacao(), "F");
}

// Answered at once, the heartbeats keep their schedule: one every normal
// interval, counted from the previous one.
TEST_F(ServicoTx, PromptAnswersKeepTheHeartbeatSchedule) {
    monitoramento(0, 1, 2, 9);
    ReceptorSimulado receptor(0);
    inicia(receptor);
    respondePrimeiroHeartBeat(receptor);  // the first one finds no answer since start; from its answer on:
    QElapsedTimer relogio, total;
    relogio.start();
    total.start();
    for (int i = 0; i < 5; ++i) {
        proximoHeartBeat(receptor);
        const qint64 intervalo = relogio.restart();
        receptor.responde(ACK);
        // One normal interval (1 s), not the after-failure wait (2 s) nor the
        // quiet line after it; the room above 1 s is for a loaded machine.
        EXPECT_LT(intervalo, 1900) << i;
    }
    // None came early: a frame seen late by a loaded test makes the next
    // interval look short, but the five together take five intervals, less
    // the lateness of the first one seen.
    EXPECT_GE(total.elapsed(), 4500);
}

INSTANTIATE_TEST_SUITE_P(Atrasos, RespostasAtrasadasTx,
                         ::testing::Values(Atraso{"SurGard2500ms", 0, 2500}, Atraso{"SurGard4000ms", 0, 4000},
                                           Atraso{"Ademco685_2500ms", 1, 2500}, Atraso{"Ademco685_4000ms", 1, 4000},
                                           Atraso{"SurGard7500ms", 0, 7500}),
                         [](const auto& info) { return std::string(info.param.nome); });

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

// The device behind the port goes away (the other end of the line closed) and
// a new one appears at the same path: the port is reopened by itself and the
// event left without an answer is the first frame on it.
TEST_F(ServicoTx, PortWhoseDeviceGoesAwayIsReopenedAndTheUnansweredEventGoesFirst) {
    monitoramento(0, 1, 2, 9);
    const QString caminho = m_home.filePath("com7");
    auto receptor = std::make_unique<ReceptorSimulado>(0);
    ASSERT_TRUE(QFile::link(receptor->dispositivo(), caminho));
    inicia(*receptor, 0, caminho);
    respondePrimeiroHeartBeat(*receptor);
    insereEventos({{10, "0472", "1401", "003", "01"}});
    EXPECT_EQ(proximoEvento(*receptor), kEvento10);

    receptor.reset();  // unanswered: the line goes away
    ASSERT_TRUE(logTxContem("porta serial configurada"));
    receptor = std::make_unique<ReceptorSimulado>(0);
    ASSERT_TRUE(QFile::remove(caminho));
    ASSERT_TRUE(QFile::link(receptor->dispositivo(), caminho));
    ASSERT_TRUE(logTxContem("aberta novamente."));

    EXPECT_EQ(proximoEvento(*receptor), kEvento10);
    EXPECT_EQ(enviado(10), "F");
    receptor->responde(ACK);
    EXPECT_TRUE(esperaAte([] { return enviado(10) == "T"; }));
    EXPECT_EQ(m_programa.state(), QProcess::Running);
}

// The database server stops and starts again while events go out: each event
// is delivered once, also the one acknowledged while its mark could not be
// written, and all are marked in the end.
TEST_F(ServicoTx, ServerStoppedAndStartedUnderLoadNoEventIsDeliveredTwice) {
    constexpr int kEventos = 200;
    monitoramento(0, 1, 20, 99);  // a long wait for answers: the test stalls while the server stops and starts
    QList<Evento> eventos;
    QList<QByteArray> usuarios;
    for (int i = 0; i < kEventos; ++i) usuarios << QByteArray::number(i).rightJustified(3, '0');
    for (int i = 0; i < kEventos; ++i) eventos.append({1000 + i, "0472", "1401", usuarios[i].constData(), "01"});
    insereEventos(eventos);
    QSqlDatabase::database("access", false).close();  // from now on the database is the server's alone

    testsupport::ServidorFirebird servidor;
    servidor.inicia();
    m_servidor = &servidor;
    const auto conectaAoServidor = [&](const QString& nome) {
        TAcessoBD::getInstance().setComponenteDataBase(servidor.abre(m_db.path(), nome));
    };
    conectaAoServidor("viaServidor");
    ReceptorSimulado receptor(0);
    inicia(receptor);

    QMap<QByteArray, int> entregas;  // each event frame, answered
    const auto respondeAte = [&](const std::function<bool()>& fim, int limiteMs) {
        QElapsedTimer relogio;
        relogio.start();
        while (!fim() && relogio.elapsed() < limiteMs) {
            const std::optional<QByteArray> quadro = receptor.proximoQuadro(200);
            if (!quadro) continue;
            if (!receptor.ehHeartBeat(*quadro)) ++entregas[*quadro];
            receptor.responde(ACK);
        }
    };
    respondeAte([&] { return entregas.size() >= 20; }, 30000);
    servidor.para();
    respondeAte([] { return false; }, 3000);
    servidor.inicia();
    conectaAoServidor("depoisDaVolta");
    respondeAte([&] { return entregas.size() == kEventos; }, 60000);
    respondeAte([] { return false; }, 1500);  // nothing is sent again

    EXPECT_EQ(entregas.size(), kEventos);
    for (auto it = entregas.cbegin(); it != entregas.cend(); ++it) EXPECT_EQ(it.value(), 1) << hex(it.key());
    EXPECT_EQ(valor("select count(*) from EVENTOS where ENVIADO = 'T'"), QString::number(kEventos));
    EXPECT_EQ(logTx().count("Sem conex\xE3o com o banco de dados"), 1);
    EXPECT_EQ(logTx().count("banco de dados restabelecida."), 1);
    m_programa.kill();
    m_programa.waitForFinished(5000);
}
