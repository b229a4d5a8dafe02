/*
 * Turns single status bytes and letters into the picture names and captions that status windows
 * show. Unknown zone codes give no name, while the signal functions answer for every byte value.
 */
#include "programmer/FigurasStatus.h"

#include "link/Conversoes.h"

namespace programador {

namespace {

constexpr quint8 kSemLeitura = 0x99;

// Upper bound of each signal step, step 1 first; 0 and anything above the
// last are step 0.
constexpr int kDegrausSinal[] = {8, 22, 36, 49};

}  // namespace

std::optional<QString> FiguraZona70(QChar letra) {
    switch (letra.unicode()) {
        case u'A': return QStringLiteral("ZONA_ABERTA");
        case u'F': return QStringLiteral("ZONA_FECHADA");
        case u'I': return QStringLiteral("ZONA_INIBIDA");
        default: return std::nullopt;
    }
}

std::optional<QString> FiguraZonaV3(quint8 estado) {
    static const char* const kFiguras[] = {
        "ZONA_DESABILITADA",  "ZONA_INIBIDA",          "ZONA_DISPARADA", "ZONA_CURTO",   "ZONA_TAMPER_ABERTO",
        "ZONA_BATERIA_FRACA", "ZONA_PROB_COMUNICACAO", "ZONA_ABERTA",    "ZONA_FECHADA",
    };
    // Bit 7 is dropped before the lookup, so 0x87 and 0x07 both give code 7, ZONA_ABERTA; codes
    // from 9 up have no entry.
    const int codigo = estado & 0x7F;
    if (codigo >= int(std::size(kFiguras))) return std::nullopt;
    return QString::fromLatin1(kFiguras[codigo]);
}

QString TextoSinal(quint8 nivel) { return nivel == kSemLeitura ? QStringLiteral("00") : enlace::Hex2(nivel); }

QString FiguraSinal(quint8 nivel) {
    int degrau = 0;
    // The first bound not below the level wins: 8 gives step 1, 9 gives step 2. The no-reading
    // byte 0x99 (153) exceeds the last bound and stays at step 0.
    if (nivel > 0)
        for (int i = 0; i < int(std::size(kDegrausSinal)); ++i)
            if (nivel <= kDegrausSinal[i]) {
                degrau = i + 1;
                break;
            }
    return "nivelgprs_" + QString::number(degrau);
}

}  // namespace programador
