/*
 * Looks up a window's maker by class name, runs it and hooks the new window to the message bus;
 * MostraJanela shows the result.
 */
#include "programmer/gui/TFabricaJanelas.h"

#include <QDialog>

#include "platform/MessageWindow.h"

namespace programador {

QWidget* TFabricaJanelas::Cria(const QString& classe, QWidget* pai) const {
    if (classe.isEmpty()) return nullptr;
    const auto fabrica = m_fabricas.constFind(classe);
    if (fabrica == m_fabricas.cend()) {
        if (m_registra) m_registra("no window " + classe + " in this build: nothing opened");
        return nullptr;
    }
    // The maker must return a real window, since the next lines use it at once.
    QWidget* janela = (*fabrica)(pai);
    janela->setObjectName(classe);
    auto* barramento = new platform::MessageWindow(classe, janela);
    // showNormal comes first because raise alone leaves a minimized window minimized.
    barramento->onTrazerParaFrente([janela] {
        janela->showNormal();
        janela->raise();
        janela->activateWindow();
    });
    barramento->listen();
    return janela;
}

int MostraJanela(QWidget* janela) {
    if (auto* dialogo = qobject_cast<QDialog*>(janela)) return dialogo->exec();
    janela->show();
    return 0;
}

}  // namespace programador
