/*
 * Opens the modem's serial port and, on failure, picks the texts by whether a panel editor is
 * open; a caption test tells whether a button asks for callback.
 */
#include "link/ConectaPorTelefone.h"

namespace enlace {

std::optional<TFalhaPortaModem> ConectaPorTelefone(TPortaSerial& porta, int numero, bool editorPainel) {
    if (porta.Abre(numero, kVelocidadeModem)) return std::nullopt;
    if (!editorPainel)
        return TFalhaPortaModem{
            {}, QStringLiteral("Porta serial configurada inválida!\rConfigure uma nova porta serial para conectar.")};
    return TFalhaPortaModem{QStringLiteral("Porta serial inválida!"),
                            QStringLiteral("Verifique se o Veltracom ou outro software esta usando a mesma COM serial "
                                           "do programador. O modem também pode ter sido removido!")};
}

// Upper-casing first lets "Callback" match too.
bool BotaoCallback(const QString& legenda) { return legenda.toUpper().contains(QStringLiteral("CALLBACK")); }

}  // namespace enlace
