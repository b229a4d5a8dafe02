#pragma once

#include <QChar>
#include <QString>
#include <array>

namespace programador {

// The date and number formats the panel programmer works with, whatever the
// system's locale says (Qt's Brazilian locale writes "janeiro", "jan.",
// "domingo"; the programmer writes "Janeiro", "Jan", "Domingo").
struct TFormatos {
    QChar separadorData;
    QString dataCurta;  // QDateTime format
    QString horaCurta;  // QDateTime format
    QChar separadorMilhar;
    QChar separadorDecimal;
    std::array<QString, 12> mesesCurtos;
    std::array<QString, 12> mesesLongos;
    std::array<QString, 7> diasLongos;  // Sunday first
    std::array<QString, 7> diasCurtos;  // Sunday first
};

const TFormatos& Formatos();

// Makes the formats the process's: Qt's Brazilian locale (',' decimal, '.'
// thousands) as the default locale. The names above are read from the table.
void AplicaFormatos();

}  // namespace programador
