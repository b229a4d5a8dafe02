#pragma once

#include <QString>

namespace enlace {

// The descriptions of the 147-block panels' events, indexed by the Contact ID
// qualifier times 1000 plus the event code (1130: an alarm of a zone, 3130 its
// restoral). An index without a description, or outside 0 to 9999, has the
// empty text.
QString TextoEvento(int indice);

// What an event without a description is stored as.
inline constexpr char kEventoNaoCadastrado[] = "Evento não Cadastrado";

}  // namespace enlace
