#include "receiver/TRespostasDispositivo.h"

#include <algorithm>

#include "receiver/TComando.h"

namespace rx {

using namespace dados;

// "@" and, for the panels and the T520ORVEL and T520NOVO modules, the minutes
// the device may stay silent: its keep-alive interval for its link when it
// keeps alive by itself, else its timeout less 2; always within 1..255.
QByteArray TRespostasDispositivo::RespostaKeepAlive(const TDispositivo& d) {
    if (!d.IsZentraOrVorsanoFamily() && !d.IsT520Orvel() && !d.IsT520Novo()) return "@";
    const int minutos = !d.Habilita_Keep_Alive_Automatico() ? d.TimeOut_KeepAlive() - 2
                        : d.Via() == TDispositivo::GPRS     ? d.IntervaloKeepAliveGPRS()
                                                            : d.IntervaloKeepAliveEth();
    return "@" + QByteArray(1, char(std::clamp(minutos, 1, 255)));
}

QByteArray TRespostasDispositivo::RespostaKeepAliveNovoProtocolo(const TDispositivo& d, const QByteArray& quadro) {
    if (d.IsPendant()) return {};
    return TComando::montarComandoKeepAlive(quadro, d.IsLiberated(), d);
}

// "+" released, "-" blocked, nothing for a pending device.
QByteArray TRespostasDispositivo::RespostaLiberacao(const TDispositivo& d) {
    if (d.IsLiberated()) return "+";
    if (d.IsBlocked()) return "-";
    return {};
}

}  // namespace rx
