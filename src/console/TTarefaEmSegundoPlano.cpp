/*
 * Runs the given work on a new thread, turns an exception into text and reports the end on the
 * owner's thread.
 */
#include "console/TTarefaEmSegundoPlano.h"

#include <QThread>
#include <exception>
#include <memory>

namespace console {

TTarefaEmSegundoPlano::TTarefaEmSegundoPlano(QObject* parent) : QObject(parent) {}

TTarefaEmSegundoPlano::~TTarefaEmSegundoPlano() {
    // The worker's lambda uses this object to emit progress, so it must end before the object
    // goes.
    Aguarda();
    delete m_thread;
}

void TTarefaEmSegundoPlano::Aguarda() {
    if (m_thread) m_thread->wait();
}

bool TTarefaEmSegundoPlano::Inicia(TTrabalho trabalho) {
    if (m_thread) return false;
    auto erro = std::make_shared<QString>();
    m_thread = QThread::create([this, erro, trabalho = std::move(trabalho)] {
        try {
            // Emitted on the worker: queued to this object's thread.
            trabalho([this](int feito, int total) { emit Avanco(feito, total); });
        } catch (const std::exception& e) {
            *erro = QString::fromUtf8(e.what());
        } catch (...) {
            *erro = "Erro desconhecido";
        }
    });
    connect(m_thread, &QThread::finished, this, [this, erro] {
        m_thread->deleteLater();
        // Cleared before Terminada, so a slot of that signal can already start the next work.
        m_thread = nullptr;
        emit Terminada(*erro);
    });
    m_thread->start();
    return true;
}

}  // namespace console
