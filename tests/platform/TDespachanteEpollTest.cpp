#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/TDespachanteEpoll.h"
#include "platform/TThreadEpoll.h"

using namespace platform;

namespace {

// A connected pair of local stream sockets, closed at the end.
struct ParDeSockets {
    int a = -1, b = -1;
    ParDeSockets() {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) == 0) a = fds[0], b = fds[1];
    }
    ~ParDeSockets() {
        if (a >= 0) ::close(a);
        if (b >= 0) ::close(b);
    }
    static void escreve(int fd, const char* texto) { ASSERT_GT(::write(fd, texto, strlen(texto)), 0); }
    static QByteArray le(int fd) {
        char buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        return n > 0 ? QByteArray(buf, n) : QByteArray();
    }
};

// Runs an event loop on the thread until the loop is quit (0) or 5 s pass
// (1): a loop that stays asleep shows a lost notification or wake-up.
int rodaLoop(TThreadEpoll& thread, const std::function<void(QEventLoop&)>& prepara) {
    int resultado = -1;
    thread.executa([&] {
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
        prepara(loop);
        resultado = loop.exec();
    });
    return resultado;
}

class TDespachanteEpollTest : public ::testing::Test {
protected:
    TThreadEpoll thread{"teste"};
};

TEST_F(TDespachanteEpollTest, IsTheThreadsDispatcher) {
    EXPECT_NE(qobject_cast<TDespachanteEpoll*>(thread.thread().eventDispatcher()), nullptr);
}

// Read and write notifiers on one descriptor, each switched off and on inside
// its own activation: a ping goes from a to b, a pong back, then a's write
// notifier, enabled again, fires once more.
TEST_F(TDespachanteEpollTest, ReadAndWriteNotifiersOfOneDescriptor) {
    ParDeSockets par;
    QByteArray recebidoEmB, recebidoEmA;
    int escritasEmA = 0;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  auto* escritaA = new QSocketNotifier(par.a, QSocketNotifier::Write, &loop);
                  auto* leituraA = new QSocketNotifier(par.a, QSocketNotifier::Read, &loop);
                  auto* leituraB = new QSocketNotifier(par.b, QSocketNotifier::Read, &loop);
                  QObject::connect(escritaA, &QSocketNotifier::activated, [&, escritaA] {
                      escritaA->setEnabled(false);
                      if (++escritasEmA == 1)
                          ParDeSockets::escreve(par.a, "ping");
                      else
                          loop.quit();
                  });
                  QObject::connect(leituraB, &QSocketNotifier::activated, [&] {
                      recebidoEmB += ParDeSockets::le(par.b);
                      ParDeSockets::escreve(par.b, "pong");
                  });
                  QObject::connect(leituraA, &QSocketNotifier::activated, [&, escritaA] {
                      recebidoEmA += ParDeSockets::le(par.a);
                      escritaA->setEnabled(true);
                  });
              }));
    EXPECT_EQ(recebidoEmB, "ping");
    EXPECT_EQ(recebidoEmA, "pong");
    EXPECT_EQ(escritasEmA, 2);
}

// A notifier whose descriptor is left readable fires again at the next turn,
// as with poll(): level-triggered, not edge-triggered.
TEST_F(TDespachanteEpollTest, ReadNotifierFiresWhileDataIsLeft) {
    ParDeSockets par;
    int ativacoes = 0;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  auto* leitura = new QSocketNotifier(par.a, QSocketNotifier::Read, &loop);
                  QObject::connect(leitura, &QSocketNotifier::activated, [&] {
                      if (++ativacoes == 3) loop.quit();
                  });
                  ParDeSockets::escreve(par.b, "x");
              }));
    EXPECT_EQ(ativacoes, 3);
}

// Two descriptors ready in the same turn; whichever fires first deletes both
// notifiers: the other is not activated.
TEST_F(TDespachanteEpollTest, NotifierDeletedInsideAnActivation) {
    ParDeSockets par1, par2;
    int ativacoes = 0;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  auto* n1 = new QSocketNotifier(par1.a, QSocketNotifier::Read);
                  auto* n2 = new QSocketNotifier(par2.a, QSocketNotifier::Read);
                  auto apagaAmbos = [&, n1, n2] {
                      ++ativacoes;
                      delete n1;
                      delete n2;
                      QTimer::singleShot(50, &loop, &QEventLoop::quit);
                  };
                  QObject::connect(n1, &QSocketNotifier::activated, apagaAmbos);
                  QObject::connect(n2, &QSocketNotifier::activated, apagaAmbos);
                  ParDeSockets::escreve(par1.b, "x");
                  ParDeSockets::escreve(par2.b, "x");
              }));
    EXPECT_EQ(ativacoes, 1);
}

// A descriptor closed while its notifier was still registered, and its number
// taken by another socket: the new socket's notifier works, before and after
// the old notifier is deleted.
TEST_F(TDespachanteEpollTest, NotifierOfAClosedDescriptor) {
    auto velho = std::make_unique<ParDeSockets>();
    const int numero = velho->a;
    QPointer<QSocketNotifier> notificadorVelho;
    thread.executa([&] {
        notificadorVelho = new QSocketNotifier(numero, QSocketNotifier::Read);
        QCoreApplication::processEvents();
    });
    velho.reset();
    ParDeSockets novo;
    ASSERT_EQ(::dup2(novo.a, numero), numero);
    int ativacoes = 0;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  auto* leitura = new QSocketNotifier(numero, QSocketNotifier::Read, &loop);
                  QObject::connect(leitura, &QSocketNotifier::activated, [&] {
                      ParDeSockets::le(numero);
                      if (++ativacoes == 1) {
                          delete notificadorVelho;
                          ParDeSockets::escreve(novo.b, "y");
                      } else {
                          loop.quit();
                      }
                  });
                  ParDeSockets::escreve(novo.b, "x");
              }));
    EXPECT_EQ(ativacoes, 2);
    ::close(numero);
}

// With the notifiers excluded a readable descriptor waits, even when the call
// waits for a timer; the next ordinary turn activates it.
TEST_F(TDespachanteEpollTest, ExcludedSocketNotifiersWait) {
    ParDeSockets par;
    int ativacoes = 0, excluidas = -1, temporizador = 0;
    thread.executa([&] {
        QSocketNotifier leitura(par.a, QSocketNotifier::Read);
        QObject::connect(&leitura, &QSocketNotifier::activated, [&] { ++ativacoes; });
        QTimer::singleShot(20, [&] { ++temporizador; });
        ParDeSockets::escreve(par.b, "x");
        QElapsedTimer decorrido;
        decorrido.start();
        while (temporizador == 0 && decorrido.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::WaitForMoreEvents);
        excluidas = ativacoes;
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(temporizador, 1);
    EXPECT_EQ(excluidas, 0);
    EXPECT_EQ(ativacoes, 1);
}

// Many peers gone at once and a few sockets with data, all ready in one turn:
// the data is handled in that turn, the ends spread over the next ones, each
// end activated until its owner switches its notifier off, none lost.
TEST_F(TDespachanteEpollTest, EndsOfManyPeersWaitBehindTheDataOfTheOthers) {
    constexpr int kFins = 2 * TDespachanteEpoll::kFinsPorVolta + 1, kComDados = 5;
    std::vector<std::unique_ptr<ParDeSockets>> fins(kFins), comDados(kComDados);
    for (auto& par : fins) par = std::make_unique<ParDeSockets>();
    for (auto& par : comDados) par = std::make_unique<ParDeSockets>();
    int dados = 0, finsVistos = 0, dadosNaPrimeira = -1, finsNaPrimeira = -1, voltas = 1;
    thread.executa([&] {
        std::vector<std::unique_ptr<QSocketNotifier>> notificadores;
        for (auto& par : fins) {
            auto& n = notificadores.emplace_back(std::make_unique<QSocketNotifier>(par->a, QSocketNotifier::Read));
            QObject::connect(n.get(), &QSocketNotifier::activated, [&, n = n.get()] {
                n->setEnabled(false);
                ++finsVistos;
            });
            ::close(std::exchange(par->b, -1));
        }
        for (auto& par : comDados) {
            auto& n = notificadores.emplace_back(std::make_unique<QSocketNotifier>(par->a, QSocketNotifier::Read));
            QObject::connect(n.get(), &QSocketNotifier::activated, [&, fd = par->a] {
                ParDeSockets::le(fd);
                ++dados;
            });
            ParDeSockets::escreve(par->b, "x");
        }
        QCoreApplication::processEvents();
        dadosNaPrimeira = dados;
        finsNaPrimeira = finsVistos;
        while (finsVistos < kFins && voltas < 100) {
            QCoreApplication::processEvents();
            ++voltas;
        }
    });
    EXPECT_EQ(dadosNaPrimeira, kComDados);
    EXPECT_EQ(finsNaPrimeira, TDespachanteEpoll::kFinsPorVolta);
    EXPECT_EQ(finsVistos, kFins);
    EXPECT_EQ(voltas, 3);
}

// A server and fifty clients on the thread, each client sending a line that
// the server echoes: Qt's sockets switch their notifiers on and off as they go.
TEST_F(TDespachanteEpollTest, TcpServerAndClients) {
    constexpr int kClientes = 50;
    int ecos = 0;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  auto* servidor = new QTcpServer(&loop);
                  ASSERT_TRUE(servidor->listen(QHostAddress::LocalHost));
                  QObject::connect(servidor, &QTcpServer::newConnection, [servidor] {
                      while (QTcpSocket* s = servidor->nextPendingConnection())
                          QObject::connect(s, &QTcpSocket::readyRead, [s] { s->write(s->readAll()); });
                  });
                  for (int i = 0; i < kClientes; ++i) {
                      auto* cliente = new QTcpSocket(&loop);
                      const QByteArray linha = QByteArray::number(i) + "\n";
                      QObject::connect(cliente, &QTcpSocket::connected, [cliente, linha] { cliente->write(linha); });
                      QObject::connect(cliente, &QTcpSocket::readyRead, [&, cliente, linha] {
                          if (!cliente->canReadLine()) return;
                          EXPECT_EQ(cliente->readLine(), linha);
                          cliente->disconnectFromHost();
                          if (++ecos == kClientes) loop.quit();
                      });
                      cliente->connectToHost(QHostAddress::LocalHost, servidor->serverPort());
                  }
              }));
    EXPECT_EQ(ecos, kClientes);
}

// Single-shot, repeating and zero-interval timers together: the zero-interval
// one fires at every turn without holding the others back.
TEST_F(TDespachanteEpollTest, TimersOfEachKind) {
    int unico = 0, repetido = 0, zero = 0;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  QTimer::singleShot(20, &loop, [&] { ++unico; });
                  auto* repete = new QTimer(&loop);
                  QObject::connect(repete, &QTimer::timeout, [&] {
                      if (++repetido == 4) QTimer::singleShot(30, &loop, &QEventLoop::quit);
                  });
                  repete->start(10);
                  auto* sempre = new QTimer(&loop);
                  QObject::connect(sempre, &QTimer::timeout, [&] { ++zero; });
                  sempre->start(0);
              }));
    EXPECT_EQ(unico, 1);
    EXPECT_GE(repetido, 4);
    EXPECT_GT(zero, repetido);
}

TEST_F(TDespachanteEpollTest, RemainingTime) {
    int restante = -2, desconhecido = -2, parado = -2;
    thread.executa([&] {
        QTimer t;
        t.start(10000);
        restante = t.remainingTime();
        desconhecido = QAbstractEventDispatcher::instance()->remainingTime(t.timerId() + 1000);
        t.stop();
        parado = t.remainingTime();
    });
    EXPECT_GT(restante, 9000);
    EXPECT_LE(restante, 10000);
    EXPECT_EQ(desconhecido, -1);
    EXPECT_EQ(parado, -1);
}

// Two timers due in the same turn: the first stops itself and the second
// (which must then not fire), and one started again inside its own timeout
// fires at its new time, once.
TEST_F(TDespachanteEpollTest, TimersStoppedOrRestartedInsideATimeout) {
    int primeiro = 0, segundo = 0, reiniciado = 0;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  auto* a = new QTimer(&loop);
                  auto* b = new QTimer(&loop);
                  auto* c = new QTimer(&loop);
                  QObject::connect(a, &QTimer::timeout, [&, a, b] {
                      ++primeiro;
                      a->stop();
                      b->stop();
                  });
                  QObject::connect(b, &QTimer::timeout, [&] { ++segundo; });
                  c->setSingleShot(true);
                  QObject::connect(c, &QTimer::timeout, [&, c] {
                      if (++reiniciado == 1) c->start(30);
                  });
                  a->start(5);
                  b->start(5);
                  c->start(5);
                  QThread::msleep(20);  // all three due at the first turn
                  QTimer::singleShot(150, &loop, &QEventLoop::quit);
              }));
    EXPECT_EQ(primeiro, 1);
    EXPECT_EQ(segundo, 0);
    EXPECT_EQ(reiniciado, 2);
}

// A call queued from another thread wakes a loop that has nothing else to
// wait for; QThread::quit from another thread ends the loop (the fixture's
// destructor).
TEST_F(TDespachanteEpollTest, WakeUpFromAnotherThread) {
    QObject* contexto = nullptr;
    thread.executa([&] { contexto = new QObject; });
    QEventLoop* loopEmCurso = nullptr;
    int chamadas = 0;
    std::unique_ptr<QThread> outra(QThread::create([&] {
        QThread::msleep(50);
        QMetaObject::invokeMethod(contexto, [&] {
            ++chamadas;
            loopEmCurso->quit();
        });
    }));
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  loopEmCurso = &loop;
                  outra->start();
              }));
    outra->wait();
    EXPECT_EQ(chamadas, 1);
    thread.executa([&] { delete contexto; });
}

// Nested loops, and an object deleted later by the outer loop.
TEST_F(TDespachanteEpollTest, NestedLoopsAndDeleteLater) {
    bool internoSaiu = false;
    QPointer<QObject> apagado;
    EXPECT_EQ(0, rodaLoop(thread, [&](QEventLoop& loop) {
                  QTimer::singleShot(0, &loop, [&] {
                      QEventLoop interno;
                      QTimer::singleShot(10, &interno, &QEventLoop::quit);
                      internoSaiu = interno.exec() == 0;
                      apagado = new QObject;
                      QObject::connect(apagado, &QObject::destroyed, &loop, &QEventLoop::quit);
                      apagado->deleteLater();
                  });
              }));
    EXPECT_TRUE(internoSaiu);
    EXPECT_TRUE(apagado.isNull());
}

TEST_F(TDespachanteEpollTest, ExecutaCarriesExceptions) {
    EXPECT_THROW(thread.executa([] { throw std::runtime_error("falha"); }), std::runtime_error);
}

}  // namespace
