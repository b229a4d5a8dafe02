/*
 * Chooses the programmer port from the ini text or the device port.
 */
#include "data/PortaProgramador.h"

namespace dados {

TPortaProgramador PortaProgramador(const TConfigArquivoIni& ini, const TConfiguracoes& config) {
    const auto portaSeguinte = static_cast<quint16>(config.Porta() + 1);
    if (ini.PortaProgramador.isEmpty()) return {portaSeguinte, false};
    bool ok = false;
    const uint porta = ini.PortaProgramador.toUInt(&ok);
    // The range is tested before narrowing, since 70000 would otherwise turn into port 4464.
    if (ok && porta >= 1 && porta <= 65535) return {static_cast<quint16>(porta), false};
    return {portaSeguinte, true};
}

}  // namespace dados
