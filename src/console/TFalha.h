#pragma once

#include <QFlags>

namespace console {

// The failures the console indicates: a device waiting to be released, the
// internet access, the link to the receiver, the transmitter's link to the
// monitoring software and the console's own connection to the database.
enum class TFalha : unsigned {
    fDispPendente = 1,
    fInternet = 2,
    fServicoRx = 4,
    fSoftMonit = 8,
    fBancoDados = 16,
};
Q_DECLARE_FLAGS(TFalhas, TFalha)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFalhas)

}  // namespace console
