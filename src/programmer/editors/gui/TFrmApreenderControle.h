#pragma once

#include "programmer/editors/gui/TFrmApreender.h"

namespace programador {

// The learn dialog of the remote controls.
class TFrmApreenderControle : public TFrmApreender {
    Q_OBJECT
public:
    explicit TFrmApreenderControle(TSemFioZentra32& semFio, QWidget* parent = nullptr)
        : TFrmApreender(semFio, enlace::TTipoDispositivo::Controle, parent) {}
};

}  // namespace programador
