/*
 * Builds the port choices of the settings dialog by turning the platform's available ports into
 * "COM n" items, and loads the COM map they depend on.
 */
#include "moduleprogrammer/ListaPortasSeriais.h"

#include "platform/IniFile.h"
#include "platform/PortasSeriaisIni.h"

namespace t520 {

namespace {
constexpr int kMaiorComListada = 255;
}

QStringList listaPortasSeriais(const platform::MapaDePortas& mapa, const QStringList& daMaquina,
                               const std::function<bool(const QString&)>& existe) {
    QStringList itens;
    for (const QString& porta : platform::portasDisponiveis(mapa, daMaquina, existe)) {
        const std::optional<int> numero = platform::numeroDaCom(porta);
        // A port without a COM number, or above 255, is skipped, not renumbered.
        if (numero && *numero <= kMaiorComListada) itens << QStringLiteral("COM %1").arg(*numero);
    }
    return itens;
}

platform::MapaDePortas mapaDePortasDoPrograma(const QString& pasta) {
    // The name is appended without a separator, so pasta must end in one.
    return platform::leMapaDePortas(platform::IniFile(pasta + QStringLiteral("config.ini")));
}

}  // namespace t520
