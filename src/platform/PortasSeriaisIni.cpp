/*
 * Looks up each number from 1 to kMaiorCom in the INI file; a missing or empty entry is left out
 * of the map.
 */
#include "platform/PortasSeriaisIni.h"

namespace platform {

MapaDePortas leMapaDePortas(const IniFile& ini) {
    MapaDePortas mapa;
    for (int numero = 1; numero <= kMaiorCom; ++numero) {
        const QString dispositivo = ini.readString(kSecaoPortasSeriais, nomeCom(numero), {});
        if (!dispositivo.isEmpty()) mapa.insert(numero, dispositivo);
    }
    return mapa;
}

}  // namespace platform
