#pragma once

#include <QString>
#include <optional>

#include "link/ModelosDispositivos.h"
#include "programmer/editors/RegistrosSemFio.h"

namespace programador {

// What the wireless page's logic asks of its window.
class IJanelaSemFio {
public:
    virtual ~IJanelaSemFio() = default;

    // A Yes/No question, No the default: true for Yes.
    virtual bool Pergunta(const QString& texto) = 0;
    virtual void Mensagem(const QString& texto) = 0;
    // Shows the kind's learn dialog for a new device, or showing `alterar`
    // (serial fixed) for a change of the selected row.
    virtual void AbreDialogo(enlace::TTipoDispositivo tipo, const std::optional<TEntradaAprender>& alterar) = 0;
    // The panel accepted the dialog's device: the dialog closes.
    virtual void FechaDialogo(enlace::TTipoDispositivo tipo) = 0;
};

}  // namespace programador
