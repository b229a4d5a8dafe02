#pragma once

#include <QList>
#include <QString>

#include "programmer/JanelasMonitor.h"

namespace programador {

// What kind of widget a monitor control is.
enum class TTipoControle { Imagem, Rotulo, Botao, Caixa, Medidor, Barra };

struct TControleMonitor {
    QString nome;
    TTipoControle tipo;
};

// The named controls of a monitor window that its status painter and its
// commands reach, by the names the painter uses.
QList<TControleMonitor> ControlesMonitor(TJanelaMonitor janela);

}  // namespace programador
