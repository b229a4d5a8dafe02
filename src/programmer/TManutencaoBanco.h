#pragma once

#include <QString>
#include <functional>

#include "programmer/AtualizacoesProgramador.h"

namespace dados {
class TAcessoBD;
}
namespace enlace {
class TDM;
}

namespace programador {

// The schema upkeep and factory data of every start, on the program's
// connection before any window exists: the table SENSOR, the fifty columns,
// the factory default programmings and modem profiles missing by name, the
// products of default programmings saved without one. Each step is
// idempotent; each DDL statement is committed at once, so what was added
// stays added when a later step fails. A failure other than the SENSOR
// existence test is thrown (dados::EErroBancoDados).
class TManutencaoBanco {
public:
    using Registro = std::function<void(const QString& linha)>;

    TManutencaoBanco(dados::TAcessoBD& acesso, enlace::TDM& dm, Registro registra);

    void Executa();

    // Creates SENSOR when missing. A failed existence test is logged and
    // leaves the table alone.
    void CriaTabelaSensor();
    // True when the column was missing and was added.
    bool AdicionaCampoSeFaltar(const TColunaNova& coluna);
    void InsereModem(const TModemFabrica& modem);

private:
    dados::TAcessoBD& m_acesso;
    enlace::TDM& m_dm;
    Registro m_registra;
};

}  // namespace programador
