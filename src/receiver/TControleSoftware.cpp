// The old protocol's keep-alive reply: the engine answers it to an older
// device's keep-alive, and the console's settings push sends it to tell such a
// device its new keep-alive time.
#include <algorithm>

#include "receiver/TControle.h"

QByteArray TControle::RespostaKeepAlive(const TDispositivo& d) {
    if (!d.IsZentraOrVorsanoFamily() && !d.IsT520Orvel() && !d.IsT520Novo()) return "@";
    const int minutos = !d.Habilita_Keep_Alive_Automatico() ? d.TimeOut_KeepAlive() - 2
                        : d.Via() == TDispositivo::GPRS     ? d.IntervaloKeepAliveGPRS()
                                                            : d.IntervaloKeepAliveEth();
    return "@" + QByteArray(1, char(std::clamp(minutos, 1, 255)));
}
