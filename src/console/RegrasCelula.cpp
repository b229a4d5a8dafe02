/*
 * Maps a cell's text to what the painter draws, through fixed comparisons that keep no state.
 * Matches are exact and case-sensitive, so any other spelling falls to the default of its rule.
 */
#include "console/RegrasCelula.h"

#include <QStringList>

namespace console {

QString TextoExibido(const QString& texto) {
    if (texto == "T520NOVO") return "T520";
    if (texto == "DORVEX" || texto == "SELVURA") return "OUTRO";
    return texto;
}

bool TextoVermelho(const QString& texto) {
    static const QStringList vermelhos{"ABERTA", "ACIONADA", "ARMADA"};
    return vermelhos.contains(texto);
}

TIcone IconeDaCelula(const QString& campo, const QString& campoFlag, const QString& texto) {
    // Text in other columns never becomes an icon, even when it is "T".
    if (campo != campoFlag) return TIcone::Nenhum;
    if (campoFlag == "STATUS") return texto == "ON-LINE" ? TIcone::OnLine : TIcone::OffLine;
    return texto == "T" ? TIcone::Ok : TIcone::NaoOk;
}

std::optional<int> NivelSinal(const QString& texto) {
    if (texto.isEmpty()) return std::nullopt;
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok) return 0;
    struct Faixa {
        int ate, nivel;
    };
    // The limits must stay ascending because the first one that fits wins: 23 passes 22 and stops
    // at 36, giving 3. Negative values stop at the first limit, and 50 passes them all.
    for (const Faixa f : {Faixa{0, 0}, Faixa{8, 1}, Faixa{22, 2}, Faixa{36, 3}, Faixa{49, 4}})
        if (v <= f.ate) return f.nivel;
    return 0;
}

}  // namespace console
