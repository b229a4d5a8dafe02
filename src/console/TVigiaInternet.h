#pragma once

#include <QStringList>
#include <QThread>
#include <functional>

namespace console {

// The watch of the internet link: a thread that every 1.5 s tests the link
// against the list of sites (the URL rows in ID order, read by the main
// thread and handed over: the thread opens no database connection) and
// reports each result; the receiver of Resultado sets or clears the internet
// failure on the main thread.
//
// A test: with no network interface up but loopback, the link has failed.
// Otherwise the sites from the second on are probed, each by a TCP connection
// to its host and port (80, or 443 for https, unless the address names one)
// that may take at most EsperaConexaoMs; the link is up when one of them
// answers. With nothing to probe (no site or only one) the link counts as up
// while an interface is.
class TVigiaInternet : public QThread {
    Q_OBJECT

public:
    static constexpr int IntervaloMs = 1500;
    static constexpr int EsperaConexaoMs = 1000;

    using TInterfaceAtiva = std::function<bool()>;
    // A network interface other than loopback is up with an address.
    static bool HaInterfaceDeRede();

    explicit TVigiaInternet(QStringList urls, TInterfaceAtiva interfaceAtiva = HaInterfaceDeRede,
                            int intervaloMs = IntervaloMs, QObject* parent = nullptr);
    // Asks the thread to end and waits for it.
    ~TVigiaInternet() override;

    // One test; interrompido is asked between sites.
    static bool Testa(const QStringList& urls, bool interfaceAtiva, const std::function<bool()>& interrompido = {});
    static bool AlcancaSite(const QString& endereco);

signals:
    void Resultado(bool haInternet);

protected:
    void run() override;

private:
    const QStringList m_urls;
    const TInterfaceAtiva m_interfaceAtiva;
    const int m_intervaloMs;
};

}  // namespace console
