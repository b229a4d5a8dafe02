/*
 * Takes the relay's port, mode and host from the second and third arguments, leaving unset what
 * they do not give.
 */
#include "link/ArgumentosRelay.h"

namespace enlace {

namespace {

const QString kSwitchPorta = QStringLiteral("-PKRV");
constexpr qsizetype kTamanhoSwitch = 5;
constexpr qsizetype kTamanhoPorta = 8;

}  // namespace

TArgumentosRelay LeArgumentosRelay(const QStringList& argumentos) {
    TArgumentosRelay r;
    // value() returns an empty string when the list is too short, so absent arguments need no
    // check.
    const QString segundo = argumentos.value(1);
    if (segundo.contains(kSwitchPorta)) {
        const QString texto = segundo.mid(segundo.indexOf(kSwitchPorta) + kTamanhoSwitch, kTamanhoPorta);
        if (texto == QLatin1String("FONE")) {
            r.modoFone = true;
        } else {
            // Any text other than "FONE", even an unusable port, switches telephone mode off.
            r.modoFone = false;
            bool numero = false;
            const uint porta = texto.toUInt(&numero);
            if (numero && porta > 0 && porta <= 65535) r.porta = quint16(porta);
        }
    }
    const QString terceiro = argumentos.value(2);
    if (terceiro.contains(QLatin1String("-H"))) r.host = terceiro.mid(kTamanhoSwitch);
    return r;
}

}  // namespace enlace
