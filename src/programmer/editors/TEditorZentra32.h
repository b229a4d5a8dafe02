#pragma once

#include <QString>

#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TModeloEditor147.h"

namespace programador {

// The Zentra 32 editor without widgets: the shared 147-block model on this
// member's description and table, with its wireless rules.
class TEditorZentra32 : public TModeloEditor147 {
    Q_OBJECT
public:
    static const QString kMensagemSono;

    explicit TEditorZentra32(enlace::TEstadoProgramacao& estado, QObject* parent = nullptr);

protected:
    void exibeRegrasDoMembro(int pagina) override;

private:
    void aplicaSemFio();
};

}  // namespace programador
