#pragma once

#include <QString>

namespace programador {

// The windows (by class name) opened for a product: the editor, the live
// monitor created with it, and the Ethernet diagnosis window of direct work.
// An empty name: no such window.
struct TJanelasProduto {
    QString editor;
    QString monitor;
    QString diagnostico;

    bool operator==(const TJanelasProduto&) const = default;
};

// A listed client's windows ("Editar").
TJanelasProduto JanelasDaLista(int produto);
// A new client of the chosen model: the 147-block panels' own, any other
// model the 70-block editor's.
TJanelasProduto JanelasNovoCliente(int modelo);
// The first window of direct work: the editor (with the diagnosis window
// where there is one), or only the monitor in monitor work.
TJanelasProduto JanelasDiretas(int produto, quint8 versao, bool monitor);

}  // namespace programador
