#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QUuid>
#include <memory>
#include <vector>

#include "sim/RespostasEsperadas.h"
#include "sim/SimConexao.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "support/ChildProcess.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"
#include "support/Wait.h"

// The real receiver program on a folder and test database of its own, its
// device port open at once, and the simulated devices that talk to it.
class ReceptorEmExecucao : public ::testing::Test {
protected:
    static constexpr int EsperaMs = 20000;  // generous: a loaded two-core machine runs many of these at once

    void SetUp() override {
        testsupport::endWhatTheTestStarted();
        banco = db.open("teste");
        executa(QString("update CONFIGURACAO set PORTA = %1").arg(portaDispositivos));
        qputenv("VELTRACOM_BUS_PREFIX", QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1() + "-");
    }
    void TearDown() override {
        // A simulated peer destroyed with bytes still to cut would cut them
        // while half destroyed: its socket's signals go first.
        for (auto& simulado : simulados) simulado->socket().disconnect(simulado.get());
        simulados.clear();
        banco = QSqlDatabase();
        db.close();  // before the program is killed (see TestDatabase::close)
        if (programa.state() != QProcess::NotRunning) {
            programa.kill();
            programa.waitForFinished();
        }
        qunsetenv("VELTRACOM_BUS_PREFIX");
    }

    // Starts the program; with no delay, waits for its device port. With a
    // file limit, the program runs under that limit (soft and hard).
    void inicia(int atrasoPortaMs = 0, int limiteArquivos = 0) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRACOM_HOME", pasta.path());
        env.insert("VELTRACOM_RX_ATRASO_PORTA_MS", QString::number(atrasoPortaMs));
        programa.setProcessEnvironment(env);
        programa.setProcessChannelMode(QProcess::ForwardedChannels);
        testsupport::endWithTest(programa);
        const QString caminho = testsupport::programDir() + "/ServicoVeltracomRX2";
        if (limiteArquivos > 0)
            programa.start("/bin/sh", {"-c", QString("ulimit -n %1 && exec \"$0\"").arg(limiteArquivos), caminho});
        else
            programa.start(caminho);
        ASSERT_TRUE(programa.waitForStarted());
        if (atrasoPortaMs == 0) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return aceita(portaDispositivos); }, EsperaMs));
        }
    }
    static bool aceita(quint16 porta) {
        QTcpSocket s;
        s.connectToHost("127.0.0.1", porta);
        return s.waitForConnected(200);
    }

    void executa(const QString& sql) { ASSERT_TRUE(QSqlQuery(banco).exec(sql)) << sql.toStdString(); }
    // The first column of the first row, or "<nada>".
    QString le(const QString& sql) {
        QSqlQuery q(banco);
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString("<nada>");
    }
    int conta(const QString& sql) { return le(sql).toInt(); }

    // A simulated peer that lives until the end of the test.
    template <class Sim, class... Args>
    Sim& simulado(Args&&... args) {
        auto novo = std::make_unique<Sim>(std::forward<Args>(args)...);
        Sim& s = *novo;
        simulados.push_back(std::move(novo));
        return s;
    }
    // The same, connected to a port of the receiver (by default the device port).
    template <class Sim, class... Args>
    Sim& conectado(Args&&... args) {
        Sim& s = simulado<Sim>(std::forward<Args>(args)...);
        conecta(s);
        return s;
    }

    void conecta(sim::SimConexao& simulado, quint16 porta = 0) {
        simulado.conectar("127.0.0.1", porta ? porta : portaDispositivos);
        ASSERT_TRUE(simulado.waitForConnected(EsperaMs));
    }

    // An old-protocol panel connected and released: a ZENTRA20 of firmware
    // 1.0, which gets no status request after "+".
    sim::SimPainelAntigo& painelAntigoLiberado(const QByteArray& imei) {
        sim::IdentificacaoPainelAntigo id;
        id.imei = imei;
        id.modelo = 0x99;
        id.versao = 0x10;
        sim::SimPainelAntigo& p = conectado<sim::SimPainelAntigo>(id);
        p.identificar();
        EXPECT_EQ(p.waitForReply(EsperaMs).value_or("<nada>"), "+") << imei.constData();
        return p;
    }
    // A new-protocol panel connected and released (with its own IMEI where one is given).
    sim::SimPainelNovo& painelNovoLiberado(const QByteArray& serie, const QByteArray& imei = {}) {
        sim::IdentificacaoNovoProtocolo id;
        id.serie = serie;
        if (!imei.isEmpty()) id.imei = imei;
        sim::SimPainelNovo& p = conectado<sim::SimPainelNovo>(id);
        const QByteArray identificacao = p.identificar();
        const auto resposta = p.waitForReply(EsperaMs);
        EXPECT_TRUE(resposta && sim::isLiberacao(*resposta, identificacao)) << serie.constData();
        return p;
    }

    QByteArray logDoDia() {
        QFile f(pasta.path() + "LOGS/Relatorio" + QDate::currentDate().toString("ddMMyyyy") + ".txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray latin1(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }

    testsupport::TestDatabase db;
    testsupport::TestFolder pasta{db};
    QSqlDatabase banco;
    quint16 portaDispositivos = testsupport::freePort();
    QProcess programa;
    std::vector<std::unique_ptr<sim::SimConexao>> simulados;
};
