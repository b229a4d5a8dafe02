/*
 * Tests the internet link on a thread of its own and emits each outcome as Resultado. The loop in
 * run waits one interval, asks for the interface state, and lets Testa try the sites in order
 * until one accepts a connection. The interruption request is what ends the loop; it is polled
 * during the wait and between sites, so that the destructor is not held for a whole interval.
 */
#include "console/TVigiaInternet.h"

#include <QDeadlineTimer>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>

namespace console {

namespace {

constexpr int PassoDeEsperaMs = 50;  // how soon an ending is noticed while waiting

}  // namespace

bool TVigiaInternet::HaInterfaceDeRede() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    return std::any_of(interfaces.begin(), interfaces.end(), [](const QNetworkInterface& i) {
        const auto f = i.flags();
        return f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
               !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty();
    });
}

TVigiaInternet::TVigiaInternet(QStringList urls, TInterfaceAtiva interfaceAtiva, int intervaloMs, QObject* parent)
    : QThread(parent),
      m_urls(std::move(urls)),
      m_interfaceAtiva(std::move(interfaceAtiva)),
      m_intervaloMs(intervaloMs) {}

// The thread must have left run before the members go, since it reads them until then. A probe
// under way is not cut short and can hold this for about EsperaConexaoMs.
TVigiaInternet::~TVigiaInternet() {
    requestInterruption();
    wait();
}

bool TVigiaInternet::AlcancaSite(const QString& endereco) {
    // A bare host name gets the scheme http here, hence port 80; a text that resolves to a local
    // file has no host and is refused.
    const QUrl url = QUrl::fromUserInput(endereco.trimmed());
    if (!url.isValid() || url.host().isEmpty()) return false;
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(url.scheme() == "https" ? 443 : 80)));
    const bool conectou = socket.waitForConnected(EsperaConexaoMs);
    socket.abort();
    return conectou;
}

// The first site is never probed, as the list has always been used.
bool TVigiaInternet::Testa(const QStringList& urls, bool interfaceAtiva, const std::function<bool()>& interrompido) {
    if (!interfaceAtiva) return false;
    if (urls.size() <= 1) return true;
    for (qsizetype i = 1; i < urls.size(); ++i) {
        if (interrompido && interrompido()) break;
        if (AlcancaSite(urls[i])) return true;
    }
    return false;
}

void TVigiaInternet::run() {
    const auto interrompido = [this] { return isInterruptionRequested(); };
    while (!interrompido()) {
        const QDeadlineTimer espera(m_intervaloMs);
        while (!espera.hasExpired() && !interrompido())
            msleep(std::min<qint64>(PassoDeEsperaMs, espera.remainingTime()));
        if (interrompido()) break;
        const bool haInternet = Testa(m_urls, m_interfaceAtiva(), interrompido);
        // An interrupted Testa breaks out with false, which says nothing about the link, so it
        // must not be emitted.
        if (interrompido()) break;
        emit Resultado(haInternet);
    }
}

}  // namespace console
