#pragma once

#include <QWidget>

#include "programmer/TEstadoControle.h"

namespace programador {

// Applies the status display to a monitor window's controls, found by name
// among the window's children; names the window lacks are passed over.
// Made with the window, it adds what the painting needs: beside every bypass
// box ("ChkBoxInbZona..") the mark of a zone that may not be bypassed
// ("img" + the box's name, from the window's imgProibidoInibir), and over
// every zone picture ("imgzona..", any case) the "Zona Desabilitada" panel
// ("pnl" + the picture's name, like the window's pnlZonaDesabilitada); both
// start hidden.
class TPintorStatus {
public:
    explicit TPintorStatus(QWidget& janela);

    // A picture is loaded only when its name differs from the one the control
    // shows.
    void Aplica(const TEstadoJanela& estado);

    // The state picture of a name (any case); a null pixmap for an unknown one.
    static QPixmap Figura(const QString& nome);
    // The picture name a control shows; empty when none was applied.
    static QString FiguraDe(const QWidget& controle);

private:
    void criaMarcas();
    void criaPaineis();
    void aplica(QWidget& controle, const TEstadoControle& estado);

    QWidget& m_janela;
};

}  // namespace programador
