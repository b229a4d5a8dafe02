#pragma once

#include <QFlags>

namespace console {

// The failures the console indicates: a device waiting to be released, the
// internet access, the link to the receiver and the transmitter's link to the
// monitoring software.
enum class TFalha : unsigned {
    fDispPendente = 1,
    fInternet = 2,
    fServicoRx = 4,
    fSoftMonit = 8,
};
Q_DECLARE_FLAGS(TFalhas, TFalha)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFalhas)

}  // namespace console
