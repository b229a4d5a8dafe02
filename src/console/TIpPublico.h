#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <functional>

namespace console {

// The machine's public address as a public echo service sees it: an HTTP GET
// of "/ip.php" on the host of config.ini (HOST_IP_PUBLICO) answers it as plain
// text. While the internet failure is indicated, or with no host set, nothing
// is asked and the failure text is given at once.
class TIpPublico : public QObject {
    Q_OBJECT

public:
    static const QString TextoFalha;  // "Não foi possível obter o ip."
    static const QString TextoInicial;
    static constexpr int EsperaMs = 10000;

    TIpPublico(QString host, std::function<bool()> falhaInternet, QObject* parent = nullptr);

    // Resposta follows, at once or when the answer came.
    void Atualiza();

signals:
    void Resposta(const QString& texto);

private:
    QString m_host;
    std::function<bool()> m_falhaInternet;
    QNetworkAccessManager m_rede;
};

}  // namespace console
