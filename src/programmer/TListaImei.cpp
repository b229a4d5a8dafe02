#include "programmer/TListaImei.h"

#include "data/TAcessoBD.h"

namespace programador {

namespace {

constexpr qsizetype kLarguraComImei = 18;  // KRV_PAINEL.COM_IMEI

}  // namespace

QStringList EntradasListaImei(const QString& resposta, const std::function<bool(const QString& imei)>& temCliente) {
    QStringList linhas{kImeiVazio};
    const QStringList pedacos = resposta.split(QLatin1Char('#'));
    // pedacos[0] is what precedes the first '#'.
    for (qsizetype i = 1; i < pedacos.size(); ++i) {
        const QString& entrada = pedacos[i];
        if (entrada.isEmpty()) continue;
        const qsizetype branco = entrada.indexOf(QLatin1Char(' '));
        const QString imei = branco < 0 ? entrada : entrada.left(branco);
        if (temCliente(imei)) continue;
        linhas << QString(entrada).replace(QLatin1Char(' '), QStringLiteral(" - "));
    }
    return linhas;
}

QStringList TListaImei::Preenche(const QString& resposta) {
    return EntradasListaImei(resposta, [this](const QString& imei) { return TemCliente(imei); });
}

bool TListaImei::TemCliente(const QString& imei) {
    // Longer than the column can hold: no client has it (and the server
    // would refuse the value).
    if (imei.size() > kLarguraComImei) return false;
    return !m_acesso.ExecutaLeitura("select first 1 ID_PAINEL from KRV_PAINEL where COM_IMEI = ?", {imei}).IsEmpty();
}

}  // namespace programador
