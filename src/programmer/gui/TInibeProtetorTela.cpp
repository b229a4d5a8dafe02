/*
 * Asks the desktop to inhibit its screen saver at construction and gives the inhibition back at
 * destruction, using the cookie from the reply. The request is asynchronous, so construction does
 * not wait for it.
 */
#include "programmer/gui/TInibeProtetorTela.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace programador {

namespace {

const QString kServico = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kCaminho = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage chamada(const QString& metodo) {
    return QDBusMessage::createMethodCall(kServico, kCaminho, kServico, metodo);
}

}  // namespace

TInibeProtetorTela::TInibeProtetorTela(QObject* parent) : QObject(parent) {
    QDBusConnection sessao = QDBusConnection::sessionBus();
    if (!sessao.isConnected()) return;
    QDBusMessage inibe = chamada("Inhibit");
    inibe << QStringLiteral("ProgramadorZen20") << QStringLiteral("programming panels");
    // As a child of this object the watcher dies with it, so the reply handler cannot run
    // afterwards.
    auto* espera = new QDBusPendingCallWatcher(sessao.asyncCall(inibe), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* e) {
        const QDBusPendingReply<uint> resposta = *e;
        // An error reply leaves m_cookie empty, and the destructor then sends nothing.
        if (resposta.isValid()) m_cookie = resposta.value();
        e->deleteLater();
    });
}

TInibeProtetorTela::~TInibeProtetorTela() {
    if (!m_cookie) return;
    QDBusMessage libera = chamada("UnInhibit");
    libera << *m_cookie;
    QDBusConnection::sessionBus().send(libera);
}

}  // namespace programador
