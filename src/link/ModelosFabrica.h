#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace enlace {

// The factory programmings, in the text form of an image (one byte per image
// byte). Their bytes are data files under db/programador/fabrica, built into
// the library.
enum class TModeloFabrica {
    Painel70V11,  // 70-block panels 1.1, 64 blocks
    Painel70V12,  // 70-block panels 1.2 to 1.9, 64 blocks
    Painel70V20,  // 70-block panels 2.0 to 2.9, 64 blocks
    Zentra8V10,   // Zentra 8 1.0 to 1.9, 64 blocks
    Zentra8V20,   // Zentra 8 2.0, 70 blocks
    Painel70V30,  // 70-block panels 3.0 to 3.9, 70 blocks
    Receptora,    // Zentra Vorta receiver, 64 blocks
    T520Eth,      // T520 Ethernet module, 64 blocks
};

QByteArray TextoModeloFabrica(TModeloFabrica modelo);

// The template of a factory row's product and version range; none for a pair
// that no template serves.
std::optional<TModeloFabrica> ModeloDaChave(int produto, const QString& chave);

// The factory rows of PROG_PADRAO, in the order they are inserted.
struct TProgPadraoFabrica {
    QString nome;
    QString padrao;
    QString chave;
    int produto;
};
const std::vector<TProgPadraoFabrica>& ProgPadraoFabrica();

}  // namespace enlace
