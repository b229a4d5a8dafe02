#pragma once

#include <QString>
#include <optional>

#include "link/TPortaSerial.h"

namespace enlace {

// Why the phone connection could not open the modem's port, as the windows
// show it: with a panel editor, the serial dialog's red caption line and its
// text; with only the LK70 editor, one message.
struct TFalhaPortaModem {
    QString legenda;  // empty for the LK70's message
    QString texto;
};

// Opens the modem's port (CONFIG.PORTA_SERIAL, 300 baud); the failure's texts
// when it does not open. The dial-up purges it once the modem has settled.
std::optional<TFalhaPortaModem> ConectaPorTelefone(TPortaSerial& porta, int numero, bool editorPainel);

// The pressed button asks for a callback connection.
bool BotaoCallback(const QString& legenda);

}  // namespace enlace
