#pragma once

#include "programmer/editors/gui/TFrmApreender.h"

namespace programador {

// The learn dialog of the wireless sensors.
class TFrmApreenderSensor : public TFrmApreender {
    Q_OBJECT
public:
    explicit TFrmApreenderSensor(TSemFioZentra32& semFio, QWidget* parent = nullptr)
        : TFrmApreender(semFio, enlace::TTipoDispositivo::Sensor, parent) {}
};

}  // namespace programador
