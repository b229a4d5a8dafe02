#pragma once

#include "programmer/editors/gui/TFrmApreender.h"

namespace programador {

// The learn dialog of the wireless keypads.
class TFrmApreenderTeclado : public TFrmApreender {
    Q_OBJECT
public:
    explicit TFrmApreenderTeclado(TSemFioZentra32& semFio, QWidget* parent = nullptr)
        : TFrmApreender(semFio, enlace::TTipoDispositivo::Teclado, parent) {}
};

}  // namespace programador
