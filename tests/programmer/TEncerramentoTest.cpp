/*
 * Checks the order in which the program's shutdown steps run. Steps are registered with
 * TEncerramento and write to one shared list as Executa() reaches them, so the list records the
 * order of execution. A second Executa() must add nothing, and a thread destroyed after its
 * registration must be passed over.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "programmer/TEncerramento.h"

using namespace programador;

namespace {

// A stand-in link thread: works until asked to stop, then takes a moment.
class ThreadEnlace : public QThread {
public:
    QStringList* ordem = nullptr;
    std::atomic<bool> rodando{false};

protected:
    void run() override {
        rodando = true;
        while (!isInterruptionRequested()) msleep(5);
        // Without this delay an Executa() that didn't wait for the thread could still pass; with
        // it, "CONFIG posted" would land ahead of "thread ended".
        msleep(50);
        ordem->append("thread ended");
    }
};

TEST(TEncerramento, ThreadsEndBeforeTheDatabaseClosesAndItRunsOnce) {
    QStringList ordem;
    ThreadEnlace thread;
    thread.ordem = &ordem;
    thread.start();
    while (!thread.rodando) QThread::msleep(1);

    TEncerramento encerramento;
    // Registered in the reverse of the expected order, so running the steps as they were
    // registered would fail.
    encerramento.FechaBanco([&] { ordem << "database closed"; });
    encerramento.GravaConfig([&] { ordem << "CONFIG posted"; });
    // Nothing in the test interrupts the thread, so Executa() has to request it or run() would
    // loop on.
    encerramento.AguardaThread(&thread);
    encerramento.ParaEnlaces([&] { ordem << "link stopped"; });
    encerramento.ParaRelay([&] { ordem << "relay stopped"; });
    encerramento.Executa();
    encerramento.Executa();

    EXPECT_EQ(ordem,
              (QStringList{"relay stopped", "link stopped", "thread ended", "CONFIG posted", "database closed"}));
    EXPECT_TRUE(thread.isFinished());
}

TEST(TEncerramento, AThreadAlreadyGoneIsSkipped) {
    QStringList ordem;
    TEncerramento encerramento;
    {
        QThread thread;
        encerramento.AguardaThread(&thread);
    }
    encerramento.FechaBanco([&] { ordem << "database closed"; });
    encerramento.Executa();
    EXPECT_EQ(ordem, QStringList{"database closed"});
}

}  // namespace
