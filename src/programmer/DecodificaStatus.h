#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "programmer/StatusPainel.h"
#include "programmer/StatusPainelV3.h"

namespace programador {

// The status replies (command 0x36) of the panels, each a whole frame from its
// tag "KRV" on, turned into new values of the status records. A reply that is
// shorter than its layout or is not a status reply gives nothing, and the
// record stays as it was.

// 70-block panels: 33 bytes. Products 30 and 43 have zones 13-20 always enabled.
std::optional<StatusPainel> DecodificaStatus(const QByteArray& resposta, const StatusPainel& atual, int produto);

// 147-block panels: 69 bytes, or 67 without the electric-fence bytes (a
// reply shorter than 69 leaves the fence fields as they were: the short
// reply's byte 66 is its check byte). Also the panel's echo of a date-and-time
// write, from its command byte on: 0xCA, 0xDB, then second, minute, hour, day,
// month and year in packed BCD, which sets the clock text only.
std::optional<StatusPainelV3> DecodificaStatusV3(const QByteArray& resposta, const StatusPainelV3& atual);

// The panel's clock as shown: "dd/mm/20yy hh:mm:ss", each BCD byte as two
// hexadecimal digits.
QString DataHoraPainel(quint8 dia, quint8 mes, quint8 ano, quint8 hora, quint8 minuto, quint8 segundo);

// The text of a connection-type code of an IP destination; none for a code
// without one (the shown text stays).
std::optional<QString> TextoTipoConexao(quint8 codigo);

}  // namespace programador
