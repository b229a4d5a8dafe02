#pragma once

#include <QHash>
#include <QString>

class QObject;

namespace console {

// Enables or disables every action and widget under raiz whose object name
// controles names, as controles says (see ControlesGuardados).
void AplicaDireitos(QObject& raiz, const QHash<QString, bool>& controles);

}  // namespace console
