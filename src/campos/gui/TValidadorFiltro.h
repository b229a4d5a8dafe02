#pragma once

#include <QValidator>

#include "campos/TCampo.h"

namespace campos {

// Judges an edit's whole text by the field's filter, so a pasted text meets
// the same rule as typed keys: a text with a refused character is refused
// whole; accounts are turned into upper case.
class TValidadorFiltro : public QValidator {
    Q_OBJECT
public:
    TValidadorFiltro(EFiltro filtro, QObject* parent);
    State validate(QString& texto, int& posicao) const override;

private:
    EFiltro m_filtro;
};

}  // namespace campos
