/*
 * Turns the configured port into a device path and then asks the access check about it, stopping
 * at the first step that fails. An empty string means no problem throughout, so each early return
 * either ends in silence or carries the one cause to show. The check is passed in, which lets a
 * caller replace the real device test.
 */
#include "console/ProblemaPortaSerial.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace console {

QString AcessoDeLeituraEEscrita(const QString& dispositivo) {
    const QByteArray caminho = dispositivo.toLocal8Bit();
    // access() tests the real user's rights without opening the port.
    if (::access(caminho.constData(), R_OK | W_OK) == 0) return {};
    // Saved at once, since later calls may overwrite errno.
    const int erro = errno;
    QString causa = QString::fromLocal8Bit(std::strerror(erro));
    struct stat dados {};
    // Only a refused permission can be explained by the group; when the group has no name entry,
    // the plain system text stands.
    if (erro == EACCES && ::stat(caminho.constData(), &dados) == 0)
        if (const group* grupo = ::getgrgid(dados.st_gid))
            causa +=
                QString(" (o usuário não está no grupo %1 do dispositivo)").arg(QString::fromLocal8Bit(grupo->gr_name));
    return causa;
}

QString ProblemaPortaSerial(const dados::TMonitoramento& monitoramento, const platform::MapaDePortas& mapa,
                            const AcessoDispositivo& acesso) {
    if (!monitoramento.Comunicacao_Ativada()) return {};
    QString nome = platform::nomeCom(monitoramento.Porta_Serial());
    if (platform::portaAutomatica(monitoramento.Porta_Serial())) {
        // The automatic setting has no port name of its own, so the chosen one replaces it here
        // and in the messages below.
        const std::optional<QString> escolhida = platform::escolhaAutomatica(mapa);
        if (!escolhida) return QStringLiteral("nenhuma porta serial encontrada");
        nome = *escolhida;
    }
    const platform::PortaSerial porta = platform::dispositivoDaPorta(nome, mapa);
    if (!porta.ok()) return QString("%1: %2").arg(nome, porta.erro);
    const QString causa = acesso(porta.dispositivo);
    return causa.isEmpty() ? causa : QString("%1 (%2): %3").arg(nome, porta.dispositivo, causa);
}

}  // namespace console
