#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <span>

namespace dados {
class TAcessoBD;
}

namespace programador {

// A column of EMPRESA as the report header window edits it: its label, the
// characters it takes besides backspace (empty: any) and its width.
struct TCampoEmpresa {
    const char* coluna;
    const char* rotulo;
    const char* permitidos;  // a regular-expression character class, or ""
    int largura;
};
// The edited columns in the window's order; ESTADO is chosen from
// EstadosEmpresa() and is not among them.
std::span<const TCampoEmpresa> CamposEmpresa();
// The 27 state abbreviations in list order.
const QStringList& EstadosEmpresa();

// The row's texts by column (null reads as empty); ESTADO present only when
// a state is stored or chosen.
using TDadosEmpresa = QMap<QString, QString>;

// The one row of EMPRESA in KRV2.fdb, which heads the events-buffer report:
// read for the window and saved as one row, inserted when the table is
// empty. Values are bound.
class TCadastroEmpresa {
public:
    explicit TCadastroEmpresa(dados::TAcessoBD& acesso) : m_acesso(acesso) {}

    // The row's edited columns and ESTADO; empty texts when the table is empty.
    TDadosEmpresa Le();
    // Writes every edited column of `dados` (a missing one as empty) and
    // ESTADO only when `dados` holds one, in one transaction.
    void Grava(const TDadosEmpresa& dados);

private:
    dados::TAcessoBD& m_acesso;
};

}  // namespace programador
