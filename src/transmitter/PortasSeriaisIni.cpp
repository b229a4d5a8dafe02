/*
 * Builds the serial port map from the ini file by asking for COM1 to COM256 in turn and leaving
 * out numbers with no device.
 */
#include "transmitter/PortasSeriaisIni.h"

namespace tx {

namespace {
constexpr int kMaiorCom = 256;
}

platform::MapaDePortas leMapaDePortas(const platform::IniFile& ini) {
    platform::MapaDePortas mapa;
    for (int numero = 1; numero <= kMaiorCom; ++numero) {
        const QString dispositivo = ini.readString(kSecaoPortasSeriais, QStringLiteral("COM%1").arg(numero), {});
        if (!dispositivo.isEmpty())
            mapa.insert(numero, dispositivo);
    }
    return mapa;
}

}  // namespace tx
