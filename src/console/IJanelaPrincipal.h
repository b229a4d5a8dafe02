#pragma once

#include <QString>

#include "console/VisaoDeDados.h"
#include "data/TClientDataSet.h"

namespace console {

// The labels of the main window that the data hub writes.
enum class TRotuloPrincipal { TotalClientes, OnLine, OffLine, EventosRecebidos };

// The main window as the data hub sees it: the window implements this and
// only shows what it is given; tests record it.
class IJanelaPrincipal {
public:
    virtual ~IJanelaPrincipal() = default;
    // The number of newest events the events grid shows (the operator's choice).
    virtual int QtdeEventosExibir() const = 0;
    // The newest events, newest first.
    virtual void MostraEventos(const dados::TClientDataSet& eventos) = 0;
    // The device list read again; the grid keeps its current row and the
    // row's place among the visible ones.
    virtual void MostraDispositivos(const dados::TClientDataSet& dispositivos, const TLeituraVisaoDeDados& leitura) = 0;
    virtual void MostraRotulo(TRotuloPrincipal rotulo, const QString& texto) = 0;
};

}  // namespace console
