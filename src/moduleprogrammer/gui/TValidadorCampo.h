#pragma once

#include <QValidator>

#include "moduleprogrammer/TabelaCampos.h"

namespace t520 {

// Typed and pasted text of an edit through its field's key filter: the
// characters the filter drops are left out, account letters become upper case.
class TValidadorCampo : public QValidator {
public:
    TValidadorCampo(Filtro filtro, QObject* parent) : QValidator(parent), m_filtro(filtro) {}
    State validate(QString& input, int& pos) const override;

private:
    Filtro m_filtro;
};

}  // namespace t520
