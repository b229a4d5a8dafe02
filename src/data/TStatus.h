#pragma once

#include <QString>

#include "data/EntidadeChain.h"
#include "data/TTextoFixo.h"
#include "data/TabelaStatus.h"

namespace dados {

// The one row of STATUS: the failure flags of the serial link to the
// monitoring software (the transmitter's) and of the console's internet
// link, "T" failed and "F" working, as stored.
class TStatus {
public:
    QString Falha_Comunicacao() const { return m_falhaComunicacao.valor(); }
    void setFalha_Comunicacao(const QString& valor) { m_falhaComunicacao.define(valor); }
    QString Falha_Internet() const { return m_falhaInternet.valor(); }
    void setFalha_Internet(const QString& valor) { m_falhaInternet.define(valor); }

private:
    TTextoFixo<1> m_falhaComunicacao;
    TTextoFixo<1> m_falhaInternet;
};

// Access to the one row of STATUS; each program writes only its own flag
// (atualizarColunas).
using TStatusDao = TDaoDaTabela<TabelaStatus>;

}  // namespace dados
