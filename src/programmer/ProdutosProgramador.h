#pragma once

#include <QString>
#include <span>

namespace programador {

// An item of the "Novo" button's model menu: its caption and the product
// code it chooses.
struct TModeloMenu {
    const char* titulo;
    int produto;
};
// In menu order.
std::span<const TModeloMenu> ModelosMenu();

// No model chosen in the menu yet.
inline constexpr int kNenhumModelo = 255;

// The model name the client list shows in place of the stored PRODUTO: 0
// counts as 4 on a row that has an ID_PAINEL; any other unknown number shows
// as itself.
QString NomeProduto(int produto, int idPainel);

// The cable speed of a product: 250000 for 43 and 160 to 163, else 19200.
int VelocidadeCabo(int produto);

// What "Novo" does for the chosen model.
enum class TAcaoNovo {
    EditorModulo,       // 2, 7, 8: the product's editor on a new row
    ListaDispositivos,  // a panel while the receiver accepts the relay: its device list first
    NovoCliente,        // a panel otherwise: a new client record
    EscolhaModelo,      // nothing chosen: the balloon asks for a model
};
TAcaoNovo AcaoNovo(int modelo, bool relayAceito);

// The balloon of "Novo" without a model.
QString TextoEscolhaModelo();
inline constexpr int kDuracaoBalaoModeloMs = 11000;

// The device identifier of a device-list entry: what comes before its first
// " - " (the whole entry when there is none).
QString IdentificadorDaEntrada(const QString& entrada);

}  // namespace programador
