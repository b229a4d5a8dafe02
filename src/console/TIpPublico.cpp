/*
 * Asks a web host for the machine's public address and reports the outcome through Resposta.
 * Atualiza either emits the failure text itself or starts a request whose finished handler emits
 * later.
 */
#include "console/TIpPublico.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace console {

const QString TIpPublico::TextoFalha = "Não foi possível obter o ip.";
const QString TIpPublico::TextoInicial = "___.___.___.___";

TIpPublico::TIpPublico(QString host, std::function<bool()> falhaInternet, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_falhaInternet(std::move(falhaInternet)) {}

void TIpPublico::Atualiza() {
    if (m_host.isEmpty() || m_falhaInternet()) {
        // Emitted inside the call, so a receiver must be connected before Atualiza.
        emit Resposta(TextoFalha);
        return;
    }
    QNetworkRequest pedido(QUrl("http://" + m_host + "/ip.php"));
    pedido.setRawHeader("Accept", "text/html, */*");
    pedido.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    pedido.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A host that stays silent ends as an error in finished, so Resposta still comes, with
    // TextoFalha.
    pedido.setTransferTimeout(EsperaMs);
    QNetworkReply* resposta = m_rede.get(pedido);
    connect(resposta, &QNetworkReply::finished, this, [this, resposta] {
        // The reply is still emitting finished here; deleteLater keeps it alive for the reads
        // below.
        resposta->deleteLater();
        const bool ok = resposta->error() == QNetworkReply::NoError;
        emit Resposta(ok ? QString::fromLatin1(resposta->readAll()).trimmed() : TextoFalha);
    });
}

}  // namespace console
