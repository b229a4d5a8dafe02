#pragma once

#include <QList>
#include <QPointer>
#include <QThread>
#include <functional>

namespace programador {

// The one shut-down every way of closing the program runs, in this order:
// the relay stopped, the links stopped, the worker threads stopped and
// waited for (each at most kEsperaThreadMs), the settings row posted, the
// database closed last, so that no thread still uses it. It runs once; a
// second call does nothing.
class TEncerramento {
public:
    static constexpr int kEsperaThreadMs = 5000;
    using Passo = std::function<void()>;
    using Registro = std::function<void(const QString& linha)>;

    explicit TEncerramento(Registro registra = {}) : m_registra(std::move(registra)) {}

    void ParaRelay(Passo passo) { m_paraRelay = std::move(passo); }
    void ParaEnlaces(Passo passo) { m_paraEnlaces << std::move(passo); }
    // A worker thread: asked to stop (interruption and its event loop's end).
    void AguardaThread(QThread* thread) { m_threads << thread; }
    void GravaConfig(Passo passo) { m_gravaConfig = std::move(passo); }
    void FechaBanco(Passo passo) { m_fechaBanco = std::move(passo); }

    void Executa();
    bool Executado() const { return m_executado; }

private:
    static void executa(const Passo& passo) {
        if (passo) passo();
    }

    Registro m_registra;
    Passo m_paraRelay;
    QList<Passo> m_paraEnlaces;
    QList<QPointer<QThread>> m_threads;
    Passo m_gravaConfig;
    Passo m_fechaBanco;
    bool m_executado = false;
};

}  // namespace programador
